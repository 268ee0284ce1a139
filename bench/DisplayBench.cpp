// The display at the design size of 1920 x 1024 on the headless host: one frame of 2,000 cached
// text labels over 5,000 rectangles, and the cost of a text-cache miss (rasterise and upload one
// label). Run under callgrind for stable instruction counts:
//   valgrind --tool=callgrind build/release/bench/DisplayBench --benchmark_filter=Frame
// (build the release tree with tests on to get this program optimised).

#include "Plinth/display/DisplaySurface.h"
#include "Plinth/display/FreeTypeFontRasterizer.h"
#include "Plinth/display/glesDisplay.h"
#include "tests/support/HeadlessGL.h"

#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1024;
constexpr int kLabels = 2000;
constexpr int kRectangles = 5000;

class Surface : public DisplaySurface {
public:
    void GetClientSize(int& width, int& height) const override
    {
        width = kWidth;
        height = kHeight;
    }
};

std::string Label(int i)
{
    static const char* const names[] = { "台積電", "鴻海", "聯發科", "富邦金", "國泰金", "中華電", "台達電", "日月光" };
    char text[64];
    std::snprintf(text, sizeof text, "%04d %s %d.%02d", 1101 + i, names[i % 8], 10 + i % 900, i % 100);
    return text;
}

struct Host {
    Host(int cacheLimit)
    {
        gl = testsupport::HeadlessGL::Create(kWidth, kHeight);
        if (!gl)
            return;
        Surface surface;
        display.Init(surface);
        display.AddFont(CreateFreeTypeFontRasterizer());
        display.Init(256, 256, cacheLimit);
        display.SetFont("Noto Sans CJK TC", 12, 0);
    }
    std::unique_ptr<testsupport::HeadlessGL> gl;
    glesDisplay display;
};

void DrawLabels(glesDisplay& display)
{
    for (int i = 0; i < kLabels; ++i) {
        display.SetTextColors(i % 3 == 0 ? 0xFF4A4AE8 : (i % 3 == 1 ? 0xFF6BB223 : 0xFFEEE8E6), 0xFF000000);
        display.DrawText(Label(i), (i % 10) * 192, (i / 10) * 5);
    }
}

// Rendering every label once, before the measured frames.
void FillCache(glesDisplay& display)
{
    display.BeginFrame();
    DrawLabels(display);
    display.EndFrame();
    glFinish();
}

// Kept out of line so that callgrind can count it alone.
[[gnu::noinline]] void DrawFrame(glesDisplay& display)
{
    display.Clear(0xFF181210);
    display.BeginFrame();
    for (int i = 0; i < kRectangles; ++i) {
        display.SetColor(0xFF000000u | (0x222632u + static_cast<std::uint32_t>(i % 64) * 0x010101u));
        display.FillRect((i * 37) % (kWidth - 60), (i * 53) % (kHeight - 20), 60, 20);
    }
    DrawLabels(display);
    display.EndFrame();
}

// Labels are all in the cache (a limit above the label count); the frame is what our code
// issues; glFinish then waits for the software rasteriser, counted separately.
void BM_Frame(benchmark::State& state)
{
    Host host(2048);
    if (!host.gl) {
        state.SkipWithError("no headless GL");
        return;
    }
    FillCache(host.display);
    for (auto _ : state) {
        DrawFrame(host.display);
        if (state.range(0))
            glFinish();
    }
    state.counters["labels"] = kLabels;
    state.counters["cached"] = host.display.GetTextCacheCount();
}
BENCHMARK(BM_Frame)->Arg(0)->Arg(1)->ArgNames({ "finish" })->Unit(benchmark::kMillisecond);

[[gnu::noinline]] void DrawNewLabel(glesDisplay& display, int i)
{
    display.DrawText(Label(i % 100000) + " x" + std::to_string(i), 10, 10);
}

// One label that misses the cache: rendered by FreeType, cut into strips and uploaded; the cache
// keeps its usual limit of 200, so each miss also evicts one entry.
void BM_TextCacheMiss(benchmark::State& state)
{
    Host host(200);
    if (!host.gl) {
        state.SkipWithError("no headless GL");
        return;
    }
    host.display.BeginFrame();
    // Warm the glyphs, the face look-ups and the driver's programs outside the measured calls.
    for (int k = 0; k < 300; ++k)
        host.display.DrawText(Label(k) + " w", 10, 10);
    int i = 0;
    for (auto _ : state) {
        DrawNewLabel(host.display, i++);
    }
    glFinish();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TextCacheMiss)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// The rasteriser alone, without the texture upload.
void BM_RasteriseLabel(benchmark::State& state)
{
    FreeTypeFontRasterizer font;
    font.SetCanvasSize(256, 256);
    font.SetFont("Noto Sans CJK TC", 12, static_cast<int>(state.range(0)));
    font.SetColors("x", static_cast<int>(state.range(0)), 0xFFFFFFFF, 0xFF000000);
    int i = 0;
    for (auto _ : state) {
        int w = 0, h = 0;
        font.PrepareText(Label(i++ % 2000), w, h);
        font.RenderText(0);
        font.EndText();
        benchmark::DoNotOptimize(font.GetPixels());
    }
}
BENCHMARK(BM_RasteriseLabel)->Arg(0)->Arg(ShapeFont::StyleOutline)->ArgNames({ "style" })->Unit(benchmark::kMicrosecond);

} // namespace
