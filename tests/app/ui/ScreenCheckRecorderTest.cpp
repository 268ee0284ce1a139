// The screen check end to end on the headless host: a frame drawn with the recorder set is written
// as a record, and the checker (tests/support/ScreenCheck.h) finds in it each fault planted in a
// small layout (a control outside the window, a cut caption, a list cell's cut text, two captions
// over each other, a chart drawing past its panel through the canvas or the chart primitives, an
// amount a panel draws past its clip so that it loses digits, a value written over a bar of the
// chart's series through the canvas or the chart primitives, two labels' texts running into each
// other or two tabs' names, a figure wrapped away from its percentage or its caption, a caption broken
// inside itself, a tab's name shortened, a caption too dark for its ground, two units in one column,
// a screen left bright over a dialog's backdrop), and nothing in the same layout without them; and a
// picture a layout names that a control drew without a texture or that could not be read at all.

#include "tests/support/ScreenHost.h"

#include "Plinth/display/ImageCache.h"
#include "Plinth/display/ImageCodecs.h"
#include "Plinth/ui/VC_BitPanel.h"
#include "Plinth/ui/VC_Listbox.h"
#include "tests/support/ScreenCheck.h"
#include "ui/DrawPrimitives.h"

#include <algorithm>
#include <fstream>

namespace {

using namespace screentest;

// The colour in the layout's form (AABBGGRR); the flags 300 align left, 310 right.
std::string Font(int size, const std::string& colour = "ffeee8e6", const std::string& flags = "300")
{
    return "<Name>Noto Sans CJK TC</Name><Size>" + std::to_string(size) + "</Size><Color>" + colour + "</Color><Flags>" + flags
        + "</Flags>";
}

std::string Label(const std::string& name, int left, int top, int width, int height, const std::string& caption,
    const std::string& truncation = "", const std::string& font = Font(36))
{
    std::vector<std::pair<std::string, std::string>> properties { { "Caption", caption }, { "Font", font } };
    if (!truncation.empty())
        properties.push_back({ "TruncateType", truncation });
    return XmlObject(name, ControlLabel, left, top, width, height, properties);
}

// A tab of a strip: a button with its name in its middle.
std::string Tab(const std::string& name, int left, int width, const std::string& caption)
{
    return XmlObject(name, ControlBitButton, left, 100, width, 60,
        { { "Caption", caption }, { "Font", Font(36, "ffeee8e6", "320") }, { "Color", XmlColor(34, 38, 50) } });
}

// A see-through page of text that wraps at its width.
std::string Viewer(int width, const std::string& document, int height = 120)
{
    return XmlObject("InfoViewer", ControlHTMLViewer, 40, 100, width, height,
        { { "Document", document }, { "Font", Font(36) }, { "Color", "0" }, { "ScrollType", "SCROLL_NONE" } });
}

std::string List(int width)
{
    return XmlObject("QuoteList", ControlListBox, 40, 200, width, 240,
        { { "ItemHeight", "60" }, { "Font", Font(36) }, { "VScrollBar.Width", "20" }, { "Color", XmlColor(24, 27, 35) } });
}

struct Planted {
    const char* fault;
    // The layout's objects besides the background and the chart panel.
    std::vector<std::string> objects;
    // The chart panel draws a bar this far past its right edge, with the clip off, through the
    // canvas or the chart primitives.
    int spill;
    // What the checker reports: rule and control; empty for none.
    std::string rule;
    std::string control;
    bool primitives { false };
    // A list's one column is this wide in window pixels; its cells show a price and a name.
    int column { 0 };
    // The chart panel draws this text right-aligned this far right of its left edge, in its clip.
    std::string chartText {};
    int chartTextRight { 0 };
    // Bars the chart panel fills before its text, (left, top, right, bottom) from its corner;
    // through the chart primitives as two triangles each when barPrimitives.
    std::vector<Rect> bars {};
    bool barPrimitives { false };
    // The rows of the list's one column.
    std::vector<std::string> rows { "2065.40億", "台積電" };
    // The bars' opacity: a band's faint shade under 1.
    float barAlpha { 1.0f };
    // The list's column headers; each column is then `column` wide.
    std::vector<std::string> headers {};
};

class ScreenCheckRecorderTest : public ScreenHost {
protected:
    void SetUp() override { Host(960, 512); }

    screencheck::Record Record(const Planted& planted)
    {
        std::vector<std::string> objects {
            XmlObject("BasePanel", ControlPanel, 0, 0, 1920, 1024, { { "Color", XmlColor(16, 18, 24) } }),
            XmlObject("ChartPanel", ControlPanel, 100, 600, 800, 300, { { "Color", XmlColor(24, 27, 35) } }),
        };
        objects.insert(objects.end(), planted.objects.begin(), planted.objects.end());
        RecordingScreen* screen = OpenScreen(XmlLayout(objects));
        VC_Control* chart = screen->Control("ChartPanel");
        ControlHandlers handlers = chart->GetHandlers();
        const int spill = planted.spill;
        const bool primitives = planted.primitives;
        const std::string chartText = planted.chartText;
        const int chartTextRight = planted.chartTextRight;
        const std::vector<Rect> bars = planted.bars;
        const bool barPrimitives = planted.barPrimitives;
        const float barAlpha = planted.barAlpha;
        handlers.userData = this;
        handlers.OnPaint = [spill, primitives, chartText, chartTextRight, bars, barPrimitives, barAlpha](VC_Control* panel) {
            Canvas& canvas = panel->GetCanvas();
            std::vector<ColorVertex> triangles;
            const ColorF red(0.9f, 0.3f, 0.3f, barAlpha);
            for (const Rect& bar : bars) {
                if (!barPrimitives) {
                    canvas.penColor = red;
                    canvas.MoveTo(bar.left, bar.top);
                    canvas.FillRect(bar.right - bar.left, bar.bottom - bar.top);
                    continue;
                }
                const float l = static_cast<float>(panel->GetLeft() + bar.left), t = static_cast<float>(panel->GetTop() + bar.top);
                const float r = static_cast<float>(panel->GetLeft() + bar.right), b = static_cast<float>(panel->GetTop() + bar.bottom);
                for (const auto& [x, y] : { std::pair { l, t }, { l, b }, { r, b }, { l, t }, { r, b }, { r, t } })
                    triangles.push_back(ColorVertex::At(x, y, red));
            }
            if (!triangles.empty())
                DrawColorTriangles(triangles);
            if (!chartText.empty()) {
                TextStyle style;
                style.size = 36;
                style.hAlign = TextStyle::AlignRight;
                canvas.SetTextStyle(style);
                canvas.MoveTo(chartTextRight, 40);
                canvas.TextOut(chartText);
                return;
            }
            if (spill > 0)
                canvas.SetClipRect(nullptr);
            if (primitives) {
                SetDrawColor(ColorF(0.9f, 0.3f, 0.3f, 1.0f));
                const float y = static_cast<float>(panel->GetTop() + 20);
                DrawLine(static_cast<float>(panel->GetLeft() + 10), y, static_cast<float>(panel->GetLeft() + panel->GetWidth() - 10 + spill), y, 2.0f);
                return;
            }
            canvas.penColor = ColorF(0.9f, 0.3f, 0.3f, 1.0f);
            canvas.MoveTo(10, 20);
            canvas.FillRect(panel->GetWidth() - 20 + spill, 2);
        };
        chart->SetHandlers(handlers);
        if (auto* list = dynamic_cast<VC_Listbox*>(screen->Control("QuoteList"))) {
            if (!planted.headers.empty())
                list->SetHeaders(planted.headers);
            list->SetItems(planted.rows);
            for (int column = 0; column < list->ColumnCount(); ++column)
                list->SetColumnWidth(column, planted.column);
        }
        Frame();
        const std::string path = folder / "check.txt";
        context->RequestScreenCheck(path);
        Frame();
        screencheck::Record record;
        EXPECT_TRUE(screencheck::ReadRecord(path, record));
        screen->Close();
        Frame();
        return record;
    }
};

TEST_F(ScreenCheckRecorderTest, TheCheckFindsEachPlantedFaultAndNothingElse)
{
    const std::string wide = "三大法人買賣超合計2065.40億";
    const Planted cases[] = {
        { "none", { Label("TitleLabel", 40, 20, 900, 60, "大盤籌碼"), Label("ValueLabel", 40, 100, 900, 60, "2065.40億") }, 0, "", "" },
        { "a control past the window's right edge", { Label("TitleLabel", 1700, 20, 400, 60, "大盤") }, 0, "outside", "TitleLabel" },
        { "a caption wider than its label", { Label("ValueLabel", 40, 100, 200, 60, wide) }, 0, "cut", "ValueLabel" },
        { "the same caption ellipsised", { Label("ValueLabel", 40, 100, 200, 60, wide, "TRUNCATE_ELLIPSIS") }, 0, "", "" },
        { "two captions over each other",
            { Label("NameLabel", 40, 100, 400, 60, "成交值"), Label("VolumeLabel", 120, 104, 400, 60, "9254.76億") }, 0, "overlap",
            "NameLabel+VolumeLabel" },
        { "a chart line past its panel", {}, 120, "spill", "ChartPanel" },
        { "a chart line of the primitives past its panel", {}, 120, "spill", "ChartPanel", true },
        { "a list cell's text in its column", { List(300) }, 0, "", "", false, 140 },
        { "a list cell's text wider than its column", { List(300) }, 0, "cut", "QuoteList", false, 100 },
        { "an amount whole in its panel", {}, 0, "", "", false, 0, "2752.92億", 400 },
        { "an amount losing its first digit to the panel's edge", {}, 0, "clipped", "ChartPanel", false, 0, "2752.92億", 60 },
        { "a word without digits cut is left to the other rules", {}, 0, "", "", false, 0, "外資連買", 30 },
        { "a value beside its chart's bars", {}, 0, "", "", false, 0, "2752.92億", 400, { { 20, 150, 60, 290 }, { 80, 200, 120, 290 } } },
        { "a value on a fill under its whole line", {}, 0, "", "", false, 0, "2752.92億", 400, { { 100, 20, 440, 140 } } },
        { "a value half over a panel's ground", {}, 0, "", "", false, 0, "2752.92億", 400, { { 0, 50, 380, 300 } } },
        { "a value written over a bar ending inside it", {}, 0, "over", "ChartPanel", false, 0, "2752.92億", 400, { { 0, 30, 380, 110 } } },
        { "a value written over a candle body of the primitives", {}, 0, "over", "ChartPanel", false, 0, "2752.92億", 400,
            { { 20, 150, 60, 290 }, { 300, 20, 340, 140 } }, true },
        { "a value on its own ground, which covers a bar drawn before it", {}, 0, "", "", false, 0, "2752.92億", 400,
            { { 0, 30, 380, 110 }, { 200, 20, 420, 120 } } },
        { "a value on a ground that a bar drawn after it crosses", {}, 0, "over", "ChartPanel", false, 0, "2752.92億", 400,
            { { 200, 20, 420, 120 }, { 0, 30, 380, 110 } } },
        { "two columns side by side in their list", { List(300) }, 0, "", "", false, 70, "", 0, {}, false, { "5", "台" }, 1.0f,
            { "價", "名" } },
        { "a second column laid out past its list's edge", { List(300) }, 0, "clipped", "QuoteList", false, 140, "", 0, {}, false,
            { "5", "台" }, 1.0f, { "價", "名" } },
        { "a value over a band's faint shade", {}, 0, "", "", false, 0, "2752.92億", 400, { { 300, 20, 340, 140 } }, true,
            { "2065.40億", "台積電" }, 0.125f },
        { "a change and the points of the next label, apart",
            { Label("SpreadLabel", 40, 100, 400, 60, "-24.00(-4.03%)", "", Font(36, "ffeee8e6", "310")),
                Label("PointLabel", 480, 100, 300, 60, "-121.83") },
            0, "", "" },
        { "a change running into the points of the next label",
            { Label("SpreadLabel", 40, 100, 400, 60, "-24.00(-4.03%)", "", Font(36, "ffeee8e6", "310")),
                Label("PointLabel", 440, 100, 300, 60, "-121.83") },
            0, "runs", "SpreadLabel+PointLabel" },
        { "two tabs side by side whose names stand apart", { Tab("TabButton0", 40, 160, "走勢"), Tab("TabButton1", 200, 180, "訊號K") }, 0,
            "", "" },
        { "two tabs side by side whose names run together",
            { Tab("TabButton0", 40, 100, "走勢"), Tab("TabButton1", 140, 140, "訊號K") }, 0, "tabs", "TabButton0+TabButton1" },
        { "a change with its percentage on one line", { Viewer(800, "跌 -23.00 (-3.86%)") }, 0, "", "" },
        { "a caption's one line whole in its one-line box", { Viewer(800, "台指期 23035.00 136220張", 90) }, 0, "", "" },
        { "a caption's second line that its one-line box cuts", { Viewer(440, "台指期 23035.00 136220張", 90) }, 0, "clipped",
            "InfoViewer" },
        { "a change wrapped away from its percentage", { Viewer(300, "跌 -23.00 (-3.86%)") }, 0, "split", "InfoViewer" },
        { "a caption wrapped away from its value", { Viewer(260, "成交量 12,345張") }, 0, "split", "InfoViewer" },
        { "a band's middle caption ending a run of items, its figure on the next line",
            { Viewer(340, "上 22100.00 中 22042.45") }, 0, "split", "InfoViewer" },
        { "the same band with each caption bound to its figure", { Viewer(340, "上\u00A022100.00 中\u00A022042.45") }, 0, "", "" },
        { "an average's numbered caption ending a run, its figure on the next line",
            { Viewer(470, "8日均 21950.30 22日均 21895.61") }, 0, "split", "InfoViewer" },
        { "a figure with its lots ending a line before the next figure", { Viewer(300, "量 12345張 5678張") }, 0, "", "" },
        { "a caption broken inside itself, its last character going on with its value",
            { Viewer(300, "均價 587.50 成交值\u00A05706.26億", 180) }, 0, "split", "InfoViewer" },
        { "the same caption kept whole by word joiners, going down with its value",
            { Viewer(300, "均價 587.50 成\u2060交\u2060值\u00A05706.26億", 180) }, 0, "", "" },
        { "a header's classification word ending the line it was told to end, the quote on the next",
            { Viewer(640, "元大台灣50 0050 ETF&lt;br&gt;185.20 ▲1.20(0.65%)") }, 0, "", "" },
        { "a tab's name shortened on its button",
            { XmlObject("TabButton", ControlBitButton, 40, 100, 200, 60,
                { { "Caption", "主力…" }, { "Font", Font(36) }, { "Color", XmlColor(34, 38, 50) } }) }, 0, "cut",
                "TabButton" },
        { "a dark purple caption on the window's ground", { Label("TitleLabel", 40, 20, 900, 60, "泰光 2330", "", Font(36, "ff800080")) },
            0, "faint", "TitleLabel" },
        { "one unit down a list's column", { List(300) }, 0, "", "", false, 140, "", 0, {}, false, { "2065.40億", "54.32億" } },
        { "ten thousands under hundred millions in one column", { List(300) }, 0, "units", "QuoteList", false, 140, "", 0, {}, false,
            { "2065.40億", "5432.10萬" } },
        { "a grey caption of the look on the window's ground",
            { Label("TitleLabel", 40, 20, 900, 60, "泰光 2330", "", Font(36, "ff70625c")) }, 0, "", "" },
    };
    for (const Planted& planted : cases) {
        SCOPED_TRACE(planted.fault);
        const screencheck::Record record = Record(planted);
        ASSERT_EQ(record.width, 960);
        ASSERT_TRUE(record.Shows("RecordingScreen"));
        ASSERT_NE(record.FindControl("RecordingScreen", "ChartPanel"), nullptr);
        const std::vector<screencheck::Finding> found = screencheck::Checker().Check(record);
        std::string listed;
        for (const screencheck::Finding& finding : found)
            listed += finding.Text() + "\n";
        for (const screencheck::Control& control : record.controls)
            listed += "control " + control.name + " " + screencheck::BoxText(control.box) + "\n";
        for (const screencheck::Drawing& drawing : record.drawings) {
            listed += "drawn " + drawing.owner + " \"" + drawing.text + "\" " + screencheck::BoxText(drawing.box) + " in "
                + screencheck::BoxText(drawing.ownerBox) + " clip " + screencheck::BoxText(drawing.clip) + "\n";
        }
        if (planted.rule.empty()) {
            EXPECT_TRUE(found.empty()) << listed;
            continue;
        }
        ASSERT_EQ(found.size(), 1u) << listed;
        EXPECT_EQ(found.front().rule, planted.rule) << listed;
        EXPECT_EQ(found.front().screen, "RecordingScreen");
        EXPECT_EQ(found.front().control, planted.control) << listed;
        // A documented exception for the finding silences it, and only it.
        const screencheck::Checker excepting({ { planted.rule, "RecordingScreen", "*", "planted" } });
        EXPECT_TRUE(excepting.Check(record).empty());
    }
}

// A modal dialog's backdrop dims the whole window: a screen that comes in front of it afterwards is
// left bright, and the check names it.
TEST_F(ScreenCheckRecorderTest, TheCheckFindsAScreenLeftBrightOverADialogsBackdrop)
{
    const auto page = [](const std::string& colour) {
        return XmlLayout({ XmlObject("BasePanel", ControlPanel, 0, 0, 1920, 1024, { { "Color", colour } }),
            Label("TitleLabel", 40, 20, 900, 60, "大盤籌碼") });
    };
    OpenScreen(page(XmlColor(16, 18, 24)), true, "PageScreen");
    RecordingScreen* dialog = OpenScreen(XmlLayout({ XmlObject("BasePanel", ControlPanel, 0, 0, 1920, 1024, { { "Color", XmlColor(0, 0, 0, 150) } }),
                                             XmlObject("BoardPanel", ControlPanel, 640, 300, 640, 400, { { "Color", XmlColor(24, 27, 35) } }),
                                             Label("MessageLabel", 660, 320, 600, 60, "連線中斷") }),
        false, "DialogScreen");
    dialog->DoModal(true);
    Frame();
    const auto check = [&] {
        const std::string path = folder / "check.txt";
        context->RequestScreenCheck(path);
        Frame();
        screencheck::Record record;
        EXPECT_TRUE(screencheck::ReadRecord(path, record));
        std::string listed;
        for (const screencheck::Finding& finding : screencheck::Checker().Check(record))
            listed += finding.Text() + "\n";
        return listed;
    };
    EXPECT_EQ(check(), "") << "the backdrop dims the page under it";

    RecordingScreen* column = OpenScreen(XmlLayout({ XmlObject("ColumnPanel", ControlPanel, 1500, 0, 420, 1024, { { "Color", XmlColor(24, 27, 35) } }),
                                             Label("NameLabel", 1520, 20, 380, 60, "台積電") }),
        true, "ColumnScreen");
    column->SetStyle(UI::StyleStayOnTop, true);
    column->BringToFront(nullptr);
    Frame();
    const std::string found = check();
    EXPECT_NE(found.find("dim ColumnScreen/"), std::string::npos) << found;
    EXPECT_NE(found.find("over the backdrop of DialogScreen"), std::string::npos) << found;
}

// A picture's property in the layout's form, stretched over its control.
std::string Picture(const std::string& file)
{
    return "<Bitmap>" + file + "</Bitmap><Stretch>1</Stretch>";
}

// A picture a layout names and a control drew without a texture (its PNG's header reads, its image
// data does not inflate), or that could not be read when the layout was loaded, is reported on the
// control that drew it or whose layout names it, with its file; a good picture, and one the screen
// gives a control from elsewhere (a picture from the network), are not.
TEST_F(ScreenCheckRecorderTest, TheCheckFindsAPictureALayoutNamesThatWasNotDrawn)
{
    std::vector<std::uint8_t> pixels(32 * 32 * 4, 200);
    ASSERT_TRUE(WritePng(folder / "good.png", 32, 32, 4, 32 * 4, pixels.data(), false));
    for (const char* broken : { "broken.png", "download.png" }) {
        const std::string path = folder / broken;
        ASSERT_TRUE(WritePng(path, 32, 32, 4, 32 * 4, pixels.data(), false));
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const std::size_t data = bytes.find("IDAT");
        ASSERT_NE(data, std::string::npos);
        file.seekp(static_cast<std::streamoff>(data + 4));
        file.write("\0\0\0\0\0\0\0\0", 8);
    }

    struct Case {
        const char* what;
        std::vector<std::string> objects;
        // The finding's control and the file it names; empty for none.
        std::string control;
        std::string file;
        // The chart panel draws the picture of MarkPanel (hidden) through the chart primitives.
        bool fan { false };
        // The screen gives PicturePanel the undecodable download.png as its glyph.
        bool given { false };
    };
    const Case cases[] = {
        { "a panel's good picture", { XmlObject("PicturePanel", ControlBitPanel, 40, 40, 200, 100, { { "Glyph", Picture("good.png") } }) },
            "", "" },
        { "a panel's picture that cannot be decoded",
            { XmlObject("PicturePanel", ControlBitPanel, 40, 40, 200, 100, { { "Glyph", Picture("broken.png") } }) }, "PicturePanel",
            "broken.png" },
        { "a button's face that cannot be decoded",
            { XmlObject("PictureButton", ControlBitButton, 40, 40, 200, 100, { { "Glyph", Picture("broken.png") } }) }, "PictureButton",
            "broken.png" },
        { "a check box's picture that cannot be decoded",
            { XmlObject("PictureCheck", ControlBitCheckBox, 40, 40, 200, 60, { { "Box", Picture("broken.png") } }) }, "PictureCheck",
            "broken.png" },
        { "a panel's picture whose file is not there",
            { XmlObject("PicturePanel", ControlBitPanel, 40, 40, 200, 100, { { "Glyph", Picture("absent.png") } }) }, "PicturePanel",
            "absent.png" },
        { "a button's pointer picture whose file is not there beside its good face",
            { XmlObject("PictureButton", ControlBitButton, 40, 40, 200, 100,
                { { "Glyph", Picture("good.png") }, { "EnterGlyph", Picture("absent.png") } }) },
            "PictureButton", "absent.png" },
        { "a layout's picture that cannot be decoded, drawn by a chart through the chart primitives",
            { XmlObject("MarkPanel", ControlBitPanel, 40, 40, 200, 100, { { "Glyph", Picture("broken.png") }, { "Visible", "false" } }) },
            "ChartPanel", "broken.png", true },
        { "a picture from elsewhere that cannot be decoded",
            { XmlObject("PicturePanel", ControlBitPanel, 40, 40, 200, 100, { { "Color", XmlColor(34, 38, 50) } }) }, "", "", false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> objects { XmlObject("BasePanel", ControlPanel, 0, 0, 1920, 1024, { { "Color", XmlColor(16, 18, 24) } }),
            XmlObject("ChartPanel", ControlPanel, 100, 600, 800, 300, { { "Color", XmlColor(24, 27, 35) } }) };
        objects.insert(objects.end(), c.objects.begin(), c.objects.end());
        RecordingScreen* screen = OpenScreen(XmlLayout(objects));
        if (c.fan) {
            VC_Control* chart = screen->Control("ChartPanel");
            ControlHandlers handlers = chart->GetHandlers();
            Bitmap* mark = dynamic_cast<VC_BitPanel*>(screen->Control("MarkPanel"))->GetGlyph().bitmap;
            ASSERT_NE(mark, nullptr);
            handlers.userData = this;
            handlers.OnPaint = [mark](VC_Control* panel) {
                DrawImageFan(*panel, mark, static_cast<float>(panel->GetLeft()), static_cast<float>(panel->GetTop()),
                    { 0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f }, 1.0f, 1.0f, 1.0f, 1.0f);
            };
            chart->SetHandlers(handlers);
        }
        if (c.given) {
            auto* panel = dynamic_cast<VC_BitPanel*>(screen->Control("PicturePanel"));
            ImageProperty glyph = panel->GetGlyph();
            glyph.bitmap = CurrentImageCache->GetImage(folder / "download.png");
            ASSERT_NE(glyph.bitmap, nullptr);
            glyph.stretch = true;
            panel->SetGlyph(glyph);
        }
        Frame();
        const std::string path = folder / "check.txt";
        context->RequestScreenCheck(path);
        Frame();
        screencheck::Record record;
        EXPECT_TRUE(screencheck::ReadRecord(path, record));
        screen->Close();
        Frame();

        std::string listed;
        for (const screencheck::Picture& picture : record.pictures)
            listed += "picture " + picture.owner + " " + std::to_string(picture.drawn) + " " + picture.file + "\n";
        const std::vector<screencheck::Finding> found = screencheck::Checker().Check(record);
        for (const screencheck::Finding& finding : found)
            listed += finding.Text() + "\n";
        if (c.control.empty()) {
            EXPECT_TRUE(found.empty()) << listed;
            if (!c.given) {
                // The good picture is seen drawn, so that its passing says something.
                ASSERT_EQ(record.pictures.size(), 1u) << listed;
                EXPECT_TRUE(record.pictures.front().drawn);
                EXPECT_EQ(record.pictures.front().owner, "PicturePanel");
            }
            continue;
        }
        ASSERT_EQ(found.size(), 1u) << listed;
        EXPECT_EQ(found.front().rule, "picture");
        EXPECT_EQ(found.front().screen, "RecordingScreen");
        EXPECT_EQ(found.front().control, c.control);
        EXPECT_NE(found.front().detail.find(c.file), std::string::npos) << listed;
    }
}

} // namespace
