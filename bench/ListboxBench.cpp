// A list box of 2,000 rows by 12 columns at the design size, scrolled by one wheel step a frame
// (the Desktop's wheel, then its tick and paint of the list). Two hosts:
// - "logic": a display whose primitives and texts cost nothing, so the time is the list box's own
//   work per frame (ticks, bars, the visible cells' clips, frames and text calls);
// - "gl": the headless OpenGL ES display with the FreeType rasteriser and the usual text cache of
//   200 entries (and a larger one), so texts not in the cache are rendered and uploaded; with
//   finish=1 the frame also waits for the software rasteriser.

#include "Plinth/display/DisplaySurface.h"
#include "Plinth/display/FreeTypeFontRasterizer.h"
#include "Plinth/display/glesDisplay.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/Desktop.h"
#include "Plinth/ui/VC_Listbox.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/NullDisplay.h"

#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1024;
constexpr int kRows = 2000;
constexpr int kColumns = 12;
constexpr int kWheelStep = 36; // one list row

class Surface : public DisplaySurface {
public:
    void GetClientSize(int& width, int& height) const override
    {
        width = kWidth;
        height = kHeight;
    }
};

// Draws nothing; texts are measured at a fixed advance instead of being rendered.
class NullDisplay : public testsupport::NullDisplay {
public:
    bool MeasureText(const std::string& text, int& width, int& height) override
    {
        width = static_cast<int>(text.size()) * 9;
        height = 22;
        return true;
    }
};

std::vector<std::string> Cells()
{
    static const char* const names[] = { "台積電", "鴻海", "聯發科", "富邦金", "國泰金", "中華電", "台達電", "日月光" };
    std::vector<std::string> cells;
    cells.reserve(static_cast<std::size_t>(kRows) * kColumns);
    char text[64];
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            if (c == 0)
                std::snprintf(text, sizeof text, "%04d", 1101 + r);
            else if (c == 1)
                std::snprintf(text, sizeof text, "%s", names[r % 8]);
            else
                std::snprintf(text, sizeof text, "%d.%02d", 10 + (r * 7 + c * 13) % 900, (r + c) % 100);
            cells.emplace_back(text);
        }
    }
    return cells;
}

// The list as a screen would lay it out: a header row, two frozen columns, grid lines.
void Fill(VC_Listbox& list)
{
    list.SetBounds(0, 0, kWidth - 16, kHeight);
    std::vector<std::string> headers = { "代號", "名稱" };
    for (int c = 2; c < kColumns; ++c)
        headers.push_back("欄" + std::to_string(c));
    list.SetHeaders(headers);
    for (int c = 0; c < kColumns; ++c)
        list.SetColumnWidth(c, c < 2 ? 120 : 170);
    list.SetItems(Cells());
    TextStyle font;
    font.fontName = "Noto Sans CJK TC";
    font.size = 18;
    font.hAlign = TextStyle::AlignRight;
    font.textColor = { 0.9f, 0.91f, 0.93f, 1.0f };
    list.SetFont(font);
    list.SetHeaderFont(font);
    list.SetAutoItemHeight(false);
    list.SetItemHeight(36);
    list.SetHeaderHeight(40);
    list.SetShowHeader(true);
    list.SetFreezeColumns(2);
    list.SetColor({ 0.094f, 0.106f, 0.137f, 1.0f });
    list.SetGridColor({ 0.184f, 0.204f, 0.259f, 1.0f });
    list.SetHeaderColor({ 0.133f, 0.149f, 0.196f, 1.0f });
}

// One frame: a wheel step over the list (back to the top at the end), then the Desktop's draw.
[[gnu::noinline]] void WheelFrame(Desktop& desktop, VC_Listbox& list)
{
    if (list.GetScrollY() >= list.GetVScrollBar().GetMax())
        list.MouseWheel(-list.GetScrollY());
    list.MouseWheel(kWheelStep);
    desktop.Draw();
}

void BM_ListboxWheelLogic(benchmark::State& state)
{
    NullDisplay display;
    display.SetScreenSize(kWidth, kHeight);
    display.SetViewport(nullptr);
    CurrentDisplay = &display;
    {
        Desktop desktop;
        VC_Listbox list;
        Fill(list);
        desktop.AddControl(&list);
        desktop.Draw();
        for (auto _ : state)
            WheelFrame(desktop, list);
        desktop.RemoveControl(&list);
    }
    CurrentDisplay = nullptr;
    state.counters["cells"] = kRows * kColumns;
}
BENCHMARK(BM_ListboxWheelLogic)->Unit(benchmark::kMicrosecond);

void BM_ListboxWheelGL(benchmark::State& state)
{
    auto gl = testsupport::HeadlessGL::Create(kWidth, kHeight);
    if (!gl) {
        state.SkipWithError("no headless GL");
        return;
    }
    glesDisplay display;
    Surface surface;
    display.Init(surface);
    display.AddFont(CreateFreeTypeFontRasterizer());
    display.Init(256, 64, static_cast<int>(state.range(1)));
    CurrentDisplay = &display;
    {
        Desktop desktop;
        VC_Listbox list;
        Fill(list);
        desktop.AddControl(&list);
        const auto frame = [&] {
            display.Clear(0xFF181210);
            display.BeginFrame();
            WheelFrame(desktop, list);
            display.EndFrame();
        };
        // Glyphs, faces and the driver's programs warm up outside the measured frames.
        for (int i = 0; i < 30; ++i)
            frame();
        glFinish();
        for (auto _ : state) {
            frame();
            if (state.range(0))
                glFinish();
        }
        state.counters["calls"] = display.LastFrameBatches();
        state.counters["pages"] = display.TextAtlasPages();
        desktop.RemoveControl(&list);
    }
    CurrentDisplay = nullptr;
}
// A full-screen table shows about 340 texts: more than the usual cache of 200 holds.
BENCHMARK(BM_ListboxWheelGL)->ArgsProduct({ { 0, 1 }, { 200, 2000 } })->ArgNames({ "finish", "cache" })->Unit(benchmark::kMillisecond);

} // namespace
