// An HTML news article of about 200 KB (Chinese paragraphs with Latin names and numbers, links,
// coloured figures, lists and headings) on the headless host with the FreeType font: parsed and
// laid out at 760 pixels, as a viewer does when its text is set or its width changes; and shown
// in an HTML viewer scrolled a page a frame (the viewer's tick and painting, text cache included),
// or drawn again where it stands.

#include "Plinth/display/FreeTypeFontRasterizer.h"
#include "Plinth/display/glesDisplay.h"
#include "Plinth/html/HtmlDocument.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/Desktop.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/HeadlessSurface.h"
#include "tests/support/NullDisplay.h"

#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// About 200 KB: paragraphs of a market report, each with a link, coloured price moves and a few
// Latin words, a list every fifth paragraph and a heading every tenth.
std::string Article()
{
    static const char* const sentences[] = {
        "台股今日開高走低，加權指數終場下跌",
        "外資賣超台積電（2330）逾萬張，",
        "電子權值股普遍走弱，金融股則相對抗跌，",
        "投信連續第五日買超中小型股，",
        "市場關注美國 Fed 利率決策與 NVIDIA 財報，",
        "櫃買指數小漲，成交量較前一交易日萎縮。",
    };
    std::string html = "<html><head><title>盤後分析</title></head><body>";
    for (int p = 0; html.size() < 200 * 1024; ++p) {
        if (p % 10 == 0)
            html += "<h2>第 " + std::to_string(p / 10 + 1) + " 節 市場焦點</h2>";
        html += "<p>";
        for (int s = 0; s < 6; ++s) {
            html += sentences[(p + s) % 6];
            if (s == 2)
                html += "<a href=\"stock:" + std::to_string(1101 + p) + "\">詳見個股 " + std::to_string(1101 + p) + "</a>，";
            if (s == 4)
                html += "<font color=#E84A4A>+" + std::to_string(p % 9) + "." + std::to_string(p % 100) + "</font> / "
                    + "<font color=green><b>-" + std::to_string(p % 7) + ".5%</b></font>&nbsp;";
        }
        html += "</p>";
        if (p % 5 == 4)
            html += "<ul><li>成交值 2,345 億元</li><li>漲跌家數 512 / 398</li><li>Foreign net: -12.3 bn</li></ul>";
    }
    return html + "</body></html>";
}

struct Host {
    Host()
    {
        gl = testsupport::HeadlessGL::Create(kWidth, kHeight);
        if (!gl)
            return;
        testsupport::HeadlessSurface surface(*gl);
        display.Init(surface);
        display.AddFont(CreateFreeTypeFontRasterizer());
        display.Init(256, 256, 200);
        CurrentDisplay = &display;
    }
    ~Host() { CurrentDisplay = nullptr; }
    std::unique_ptr<testsupport::HeadlessGL> gl;
    glesDisplay display;
};

void BM_ParseAndLayoutArticle(benchmark::State& state)
{
    Host host;
    if (!host.gl) {
        state.SkipWithError("no headless GL");
        return;
    }
    const std::string article = Article();
    HtmlDocument document;
    for (auto _ : state) {
        document.ClearOpenTags();
        document.ClearLines();
        document.width = 760;
        document.pageHeight = kHeight;
        document.Parse(article, 0);
        benchmark::DoNotOptimize(document.height);
    }
    state.counters["bytes"] = static_cast<double>(article.size());
    state.counters["lines"] = static_cast<double>(document.lines.size());
    state.counters["height"] = document.height;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(article.size()));
}
BENCHMARK(BM_ParseAndLayoutArticle)->Unit(benchmark::kMillisecond);

// The article in a viewer of 768 x 560; each frame is drawn whole, as the window draws it.
struct Shown {
    explicit Shown(const std::string& article)
    {
        viewer.SetBounds(8, 20, 768, 560);
        desktop.AddControl(&viewer);
        viewer.documentText = { article };
        viewer.ApplyDocument(false, 0);
        viewer.Tick();
    }
    ~Shown() { desktop.RemoveControl(&viewer); }
    void Frame(Host& host)
    {
        host.display.Clear(0xFF000000);
        host.display.BeginFrame();
        desktop.Draw();
        host.display.EndFrame();
    }
    Desktop desktop;
    VC_HTMLViewer viewer;
};

void BM_ScrollArticleOnePage(benchmark::State& state)
{
    Host host;
    if (!host.gl) {
        state.SkipWithError("no headless GL");
        return;
    }
    Shown shown(Article());
    AttachedVScrollBar& bar = shown.viewer.GetVScrollBar();
    // A page is the lines that fit the viewer's height.
    const int page = shown.viewer.LineIndexAt(shown.viewer.VerticalScrollPixels() + shown.viewer.GetHeight())
        - shown.viewer.LineIndexAt(shown.viewer.VerticalScrollPixels());
    for (auto _ : state) {
        const int next = bar.GetPosition() + page;
        bar.SetPosition(next > bar.GetMax() ? 0 : next);
        shown.Frame(host);
    }
    glFinish();
    state.counters["lines_a_page"] = page;
}
BENCHMARK(BM_ScrollArticleOnePage)->Unit(benchmark::kMillisecond);

void BM_DrawArticlePageAgain(benchmark::State& state)
{
    Host host;
    if (!host.gl) {
        state.SkipWithError("no headless GL");
        return;
    }
    Shown shown(Article());
    shown.viewer.GetVScrollBar().SetPosition(500);
    shown.Frame(host);
    for (auto _ : state)
        shown.Frame(host);
    glFinish();
}
BENCHMARK(BM_DrawArticlePageAgain)->Unit(benchmark::kMillisecond);

void BM_ScrollArticleOnePageViewerOnly(benchmark::State& state)
{
    // The viewer's own work a frame (tick, scroll ranges, finding the visible items, styling and
    // handing each to the canvas) without the text cache and GL.
    testsupport::NullDisplay display;
    display.AddFont(CreateFreeTypeFontRasterizer());
    display.Init(256, 256, 200);
    display.SetScreenSize(kWidth, kHeight);
    display.SetViewport(nullptr);
    display.SetClipRect(nullptr);
    CurrentDisplay = &display;
    {
        Desktop desktop;
        VC_HTMLViewer viewer;
        viewer.SetBounds(8, 20, 768, 560);
        desktop.AddControl(&viewer);
        viewer.documentText = { Article() };
        viewer.ApplyDocument(false, 0);
        viewer.Tick();
        AttachedVScrollBar& bar = viewer.GetVScrollBar();
        const int page = viewer.LineIndexAt(viewer.GetHeight());
        for (auto _ : state) {
            const int next = bar.GetPosition() + page;
            bar.SetPosition(next > bar.GetMax() ? 0 : next);
            desktop.Draw();
        }
        state.counters["texts_a_frame"] = benchmark::Counter(static_cast<double>(display.textCount), benchmark::Counter::kAvgIterations);
        desktop.RemoveControl(&viewer);
    }
    CurrentDisplay = nullptr;
}
BENCHMARK(BM_ScrollArticleOnePageViewerOnly)->Unit(benchmark::kMicrosecond);

} // namespace
