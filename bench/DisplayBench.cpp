// The display at the design size of 1920 x 1024 on the headless host: one frame of 2,000 cached
// text labels over 5,000 rectangles, drawn by the display (recorded, then submitted in batches) and,
// as its peer, issued one GL call a quad with the state switches and queries each draw made before
// the display batched; the same frame again unchanged (recorded and compared, nothing submitted);
// and the cost of a text-cache miss (rasterise and upload one label). Run under callgrind for
// stable instruction counts:
//   valgrind --tool=callgrind --toggle-collect='*DrawFrame*' build/bench/bench/DisplayBench --benchmark_filter=Frame
// (scripts/bench.sh builds this program optimised).

#include "Plinth/display/DisplaySurface.h"
#include "Plinth/display/FreeTypeFontRasterizer.h"
#include "Plinth/display/glesDisplay.h"
#include "Plinth/display/glesTexture.h"
#include "tests/support/HeadlessGL.h"

#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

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

// Kept out of line so that callgrind can count it alone. The last label moves by a pixel from one
// frame to the next, so the frame always differs from the one before, as late as it can.
[[gnu::noinline]] void DrawFrame(glesDisplay& display, int step)
{
    display.Clear(0xFF181210);
    display.BeginFrame();
    for (int i = 0; i < kRectangles; ++i) {
        display.SetColor(0xFF000000u | (0x222632u + static_cast<std::uint32_t>(i % 64) * 0x010101u));
        display.FillRect((i * 37) % (kWidth - 60), (i * 53) % (kHeight - 20), 60, 20);
    }
    DrawLabels(display);
    display.SetTextColors(0xFFEEE8E6, 0xFF000000);
    display.DrawText(Label(0), 10 + step % 2, kHeight - 40);
    display.EndFrame();
}

// The changing frame, drawn while the benchmark runs; with finish, glFinish then waits for the
// software rasteriser.
void RunChangingFrames(benchmark::State& state, glesDisplay& display)
{
    FillCache(display);
    int step = 0;
    // The driver compiles its code for each new state on first use: not part of a frame.
    for (int warm = 0; warm < 3; ++warm)
        DrawFrame(display, step++);
    glFinish();
    for (auto _ : state) {
        DrawFrame(display, step++);
        if (state.range(0))
            glFinish();
    }
}

// Labels are all in the cache (a limit above the label count); the frame is what our code
// issues.
void BM_Frame(benchmark::State& state)
{
    Host host(2048);
    if (!host.gl) {
        state.SkipWithError("no headless GL");
        return;
    }
    RunChangingFrames(state, host.display);
    state.counters["labels"] = kLabels;
    state.counters["cached"] = host.display.GetTextCacheCount();
    state.counters["calls"] = host.display.LastFrameBatches();
}
BENCHMARK(BM_Frame)->Arg(0)->Arg(1)->ArgNames({ "finish" })->Unit(benchmark::kMillisecond);

// The same changing frame on a surface that keeps its pixels, as the client's window does: only the
// boxes where the frame differs from the last are drawn (here, the label that moves).
void BM_FrameOnAKeptSurface(benchmark::State& state)
{
    Host host(2048);
    if (!host.gl) {
        state.SkipWithError("no headless GL");
        return;
    }
    host.display.SetPartialRedraw(true);
    RunChangingFrames(state, host.display);
    state.counters["drawn_pixels"] = static_cast<double>(AreaOf(host.display.LastFrameDamage()));
}
BENCHMARK(BM_FrameOnAKeptSurface)->Arg(0)->Arg(1)->ArgNames({ "finish" })->Unit(benchmark::kMillisecond);

// The same frame every time, as an idle screen draws it: recorded and compared, never submitted.
void BM_FrameUnchanged(benchmark::State& state)
{
    Host host(2048);
    if (!host.gl) {
        state.SkipWithError("no headless GL");
        return;
    }
    FillCache(host.display);
    int drawn = 0;
    for (auto _ : state) {
        DrawFrame(host.display, 0);
        drawn += host.display.LastFrameDrawn() ? 1 : 0;
    }
    state.counters["drawn"] = drawn;
}
BENCHMARK(BM_FrameUnchanged)->Unit(benchmark::kMillisecond);

// The peer: the frame as the display issued it before it recorded and batched, one draw call a quad
// with the state switched (and read back to skip needless switches) around each.
namespace percall {

void Switch(GLenum capability, bool on)
{
    if ((glIsEnabled(capability) == GL_TRUE) == on)
        return;
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}

void SwitchArray(GLenum array, bool on)
{
    if ((glIsEnabled(array) == GL_TRUE) == on)
        return;
    if (on)
        glEnableClientState(array);
    else
        glDisableClientState(array);
}

void SetColor(std::uint32_t colour)
{
    const float alpha = static_cast<float>(colour >> 24) / 255.0f;
    glColor4f(static_cast<float>(colour & 0xFF) / 255.0f, static_cast<float>((colour >> 8) & 0xFF) / 255.0f,
        static_cast<float>((colour >> 16) & 0xFF) / 255.0f, alpha);
    Switch(GL_BLEND, alpha < 1.0f);
}

void FillRect(std::uint32_t colour, int x, int y, int w, int h)
{
    Switch(GL_TEXTURE_2D, false);
    const GLfloat vertices[8] = { float(x), float(y), float(x), float(y + h), float(x + w), float(y), float(x + w), float(y + h) };
    const std::uint32_t colours[4] = { colour, colour, colour, colour };
    SwitchArray(GL_TEXTURE_COORD_ARRAY, false);
    SwitchArray(GL_VERTEX_ARRAY, true);
    SwitchArray(GL_COLOR_ARRAY, true);
    glVertexPointer(2, GL_FLOAT, 0, vertices);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, colours);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

// One rendered label: its texture (the picture in its last rows) and its size.
struct Label {
    glesTexture texture { nullptr };
    int width { 0 };
    int height { 0 };
};

void DrawLabel(const Label& label, std::uint32_t colour, int x, int y)
{
    Switch(GL_BLEND, true);
    GLint source = 0, destination = 0;
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    if (source != GL_SRC_ALPHA || destination != GL_ONE_MINUS_SRC_ALPHA)
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    Switch(GL_ALPHA_TEST, false);
    const float tw = static_cast<float>(label.texture.GetTextureWidth());
    const float th = static_cast<float>(label.texture.GetTextureHeight());
    const float s1 = static_cast<float>(label.width) / tw;
    const float t1 = static_cast<float>(label.height) / th;
    glActiveTexture(GL_TEXTURE0);
    Switch(GL_TEXTURE_2D, true);
    glBindTexture(GL_TEXTURE_2D, label.texture.GetName());
    GLint environment = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &environment);
    if (environment != GL_MODULATE)
        glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    const float l = float(x), t = float(y), r = float(x + label.width), b = float(y + label.height);
    const GLfloat vertices[8] = { l, t, l, b, r, t, r, b };
    const GLfloat coordinates[8] = { 0, 1, 0, 1 - t1, s1, 1, s1, 1 - t1 };
    const std::uint32_t colours[4] = { colour, colour, colour, colour };
    glClientActiveTexture(GL_TEXTURE0);
    SwitchArray(GL_VERTEX_ARRAY, true);
    SwitchArray(GL_TEXTURE_COORD_ARRAY, true);
    SwitchArray(GL_COLOR_ARRAY, true);
    glVertexPointer(2, GL_FLOAT, 8, vertices);
    glTexCoordPointer(2, GL_FLOAT, 8, coordinates);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, colours);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
}

void BeginFrame(int width, int height)
{
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_COLOR_MATERIAL);
    glActiveTexture(GL_TEXTURE0);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, width, height);
    const GLfloat matrix[16] = { 2.0f / float(width), 0, 0, 0, 0, -2.0f / float(height), 0, 0, 0, 0, 0, 0, -1, 1, 0, 1 };
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(matrix);
}

} // namespace percall

[[gnu::noinline]] void DrawFrameOneCallPerQuad(const std::vector<percall::Label>& labels)
{
    glClearColor(0x10 / 255.0f, 0x12 / 255.0f, 0x18 / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    percall::BeginFrame(kWidth, kHeight);
    for (int i = 0; i < kRectangles; ++i) {
        const std::uint32_t colour = 0xFF000000u | (0x222632u + static_cast<std::uint32_t>(i % 64) * 0x010101u);
        percall::SetColor(colour);
        percall::FillRect(colour, (i * 37) % (kWidth - 60), (i * 53) % (kHeight - 20), 60, 20);
    }
    for (int i = 0; i < kLabels; ++i) {
        const std::uint32_t colour = i % 3 == 0 ? 0xFF4A4AE8 : (i % 3 == 1 ? 0xFF6BB223 : 0xFFEEE8E6);
        percall::SetColor(colour);
        percall::DrawLabel(labels[static_cast<std::size_t>(i)], colour, (i % 10) * 192, (i / 10) * 5);
    }
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_CULL_FACE);
}

void BM_FrameOneCallPerQuad(benchmark::State& state)
{
    Host host(2048);
    if (!host.gl) {
        state.SkipWithError("no headless GL");
        return;
    }
    // The labels rendered as the text cache renders them: one strip each, white, alpha-blended.
    FreeTypeFontRasterizer font;
    font.SetCanvasSize(256, 256);
    font.SetFont("Noto Sans CJK TC", 12, 0);
    std::vector<percall::Label> labels(kLabels);
    for (int i = 0; i < kLabels; ++i) {
        percall::Label& label = labels[static_cast<std::size_t>(i)];
        int w = 0, h = 0;
        font.SetColors(Label(i), 0, 0xFFFFFFFF, 0xFF000000);
        font.PrepareText(Label(i), w, h);
        font.RenderText(0);
        label.texture.Upload(font.GetPixels(), 256, std::min(std::abs(h), 256), true);
        font.EndText();
        label.width = w;
        label.height = std::abs(h);
    }
    for (int warm = 0; warm < 3; ++warm)
        DrawFrameOneCallPerQuad(labels);
    glFinish();
    for (auto _ : state) {
        DrawFrameOneCallPerQuad(labels);
        if (state.range(0))
            glFinish();
    }
}
BENCHMARK(BM_FrameOneCallPerQuad)->Arg(0)->Arg(1)->ArgNames({ "finish" })->Unit(benchmark::kMillisecond);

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
    for (int k = 0; k < 300; ++k) {
        host.display.DrawText(Label(k) + " w", 10, 10);
        host.display.EndTextFrame();
    }
    int i = 0;
    for (auto _ : state) {
        DrawNewLabel(host.display, i++);
        host.display.EndTextFrame();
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
