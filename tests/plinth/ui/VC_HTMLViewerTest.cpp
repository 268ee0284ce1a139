// The HTML viewer: properties, parsing at its width, link hovering and clicking through the
// Desktop, drawing of links and hot spots, scrolling by line and by pixel, borrowed documents and
// the document's colours. The metric display makes an ASCII character of size 12 six pixels wide
// and a line sixteen high.

#include "Plinth/html/HtmlDocument.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/AttachedHScrollBar.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/Desktop.h"
#include "Plinth/ui/LayoutObject.h"
#include "tests/plinth/ui/HtmlTestDisplay.h"

#include <gtest/gtest.h>

namespace {

// Keeps a null link apart from an empty one, which the string alone could not do. The defaulted
// comparison lets whole call lists be checked at once.
struct HeaderCall {
    bool hasLink;
    std::string link;
    bool operator==(const HeaderCall&) const = default;
};

// Drives a real viewer through a real desktop. The display comes first among the members, so it
// exists before the desktop and the viewer and is destroyed after them.
class ViewerTest : public ::testing::Test {
protected:
    // The viewer is put away from the origin, at (10, 20), so that mixing up screen and viewer
    // coordinates shows in the results.
    void SetUp() override
    {
        viewer.SetBounds(10, 20, 200, 100);
        ControlHandlers handlers;
        handlers.userData = this;
        handlers.OnLinkClick = [this](VC_Control*, const std::string& link) { clicks.push_back(link); };
        // For links the viewer uses this handler without a column or a cell; a null link means
        // that the pointer has left one.
        handlers.OnDrawHeader = [this](VC_Control*, int column, const Rect* cell, const char* link) {
            EXPECT_EQ(column, -1);
            EXPECT_EQ(cell, nullptr);
            headers.push_back({ link != nullptr, link ? link : "" });
        };
        viewer.SetHandlers(handlers);
        desktop.AddControl(&viewer);
    }
    // The desktop was given the viewer's address, and the viewer is destroyed before the desktop,
    // so it has to be taken out here.
    void TearDown() override { desktop.RemoveControl(&viewer); }

    // Setting the text does nothing by itself; ApplyDocument parses and lays it out.
    void Show(const std::string& html)
    {
        viewer.documentText = { html };
        viewer.ApplyDocument(false, 0);
    }
    // Pointer positions in the viewer's own coordinates.
    void MoveTo(int x, int y) { desktop.PointerMove(viewer.GetLeft() + x, viewer.GetTop() + y); }
    void Press(int x, int y)
    {
        MoveTo(x, y);
        desktop.PointerDown(0, viewer.GetLeft() + x, viewer.GetTop() + y);
    }
    void Release(int x, int y) { desktop.PointerUp(0, viewer.GetLeft() + x, viewer.GetTop() + y); }
    // Gives the first match or null. The pointer is into the display's list, so it must not be
    // used after another paint or a clear.
    const DrawnText* Drawn(const std::string& text) const
    {
        for (const DrawnText& drawn : display.texts) {
            if (drawn.text == text)
                return &drawn;
        }
        return nullptr;
    }

    MetricDisplay display;
    Desktop desktop;
    VC_HTMLViewer viewer;
    std::vector<std::string> clicks;
    std::vector<HeaderCall> headers;
};

} // namespace

TEST_F(ViewerTest, ReadsItsPropertiesAndShowsTheDocument)
{
    LayoutObject object(nullptr, ControlHTMLViewer, "news");
    auto* read = dynamic_cast<VC_HTMLViewer*>(object.GetControl());
    ASSERT_NE(read, nullptr);
    const char* keys[] = { "Document", "Font", "LinkColor", "ALinkColor", "LinkUnderline", "HotSpotColor", "AutoScroll",
        "ScrollByLine", "ScrollType", "ClientMargin", "LineSpacing", "VScrollBar.ParentAlign", "HScrollBar.ParentAlign" };
    // Starting at -1 makes one comparison check two things: that each key is found and that the
    // keys keep this order.
    int previous = -1;
    for (const char* key : keys) {
        const int index = object.FindProperty(key);
        EXPECT_GT(index, previous) << key;
        previous = index;
    }
    EXPECT_EQ(read->GetColor(), (ColorF { 1.0f, 1.0f, 1.0f, 1.0f }));
    EXPECT_EQ(read->GetLinkColor(), (ColorF { 0.0f, 0.0f, 1.0f, 1.0f }));
    EXPECT_EQ(read->GetClientMargin(), 4);

    object.GetProperty(object.FindProperty("Document"))->stringList = { "<b>bold</b>", "plain" };
    object.GetProperty(object.FindProperty("Width"))->intValue = 300;
    object.GetProperty(object.FindProperty("Height"))->intValue = 80;
    object.GetProperty(object.FindProperty("ScrollType"))->choice.selected = 3;
    object.GetProperty(object.FindProperty("ClientMargin"))->intValue = 2;
    object.ApplyProperties();
    EXPECT_EQ(read->GetScrollType(), 3);
    ASSERT_EQ(read->items.size(), 2u);
    EXPECT_EQ(read->items[0]->text, "bold");
    EXPECT_TRUE(read->items[0]->bold);
    EXPECT_EQ(read->items[1]->text, "plain");
    // The two strings run on in one line: 4 + 5 characters of 6 pixels, plus a margin of 2 on both
    // sides, make 58. The height is likewise one line of 16 and two margins.
    EXPECT_EQ(read->contentWidth, 9 * 6 + 4);
    EXPECT_EQ(read->contentHeight, 16 + 4);
}

TEST_F(ViewerTest, HoveringAndPressingLinksCallTheHandlers)
{
    Show("plain <a href=one>first <b>bold</b></a> mid <a href=two>second</a>");
    // Runs: "plain " 4-40, "first " 40-76, "bold" 76-100, " mid " 100-130, "second" 130-166; y 4-20.
    MoveTo(20, 10);
    MoveTo(50, 10);
    MoveTo(90, 10); // the same link in another run
    MoveTo(110, 10);
    MoveTo(140, 10);
    // Five moves give three calls. Plain text reports nothing while no link is hovered, and
    // passing from "first " to "bold" stays within one link.
    EXPECT_EQ(headers, (std::vector<HeaderCall> { { true, "one" }, { false, "" }, { true, "two" } }));
    EXPECT_EQ(viewer.GetHoveredLink(), "two");

    Press(140, 10);
    // The click comes with the press, before the release.
    EXPECT_EQ(clicks, (std::vector<std::string> { "two" }));
    Release(140, 10);
    Press(20, 10);
    Release(20, 10);
    EXPECT_EQ(clicks, (std::vector<std::string> { "two" }));
    // The item edges belong to no item.
    EXPECT_EQ(viewer.ItemAt(40, 10, true), nullptr);
    // Two runs meet at 40, and that column is in neither; 41 is the first one inside the link.
    EXPECT_NE(viewer.ItemAt(41, 10, true), nullptr);
    EXPECT_EQ(viewer.ItemAt(-1, 10, false), nullptr);

    // Without user data nothing is called.
    ControlHandlers handlers = viewer.GetHandlers();
    // The handlers stay set and only the user data goes, so it alone decides whether they are
    // called.
    handlers.userData = nullptr;
    viewer.SetHandlers(handlers);
    Press(50, 10);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ViewerTest, DrawsLinksAndTheHotSpot)
{
    Show("plain <a href=one>first</a> <a href=two>second</a>");
    MoveTo(50, 10);
    viewer.Paint();
    const DrawnText* plain = Drawn("plain ");
    const DrawnText* hovered = Drawn("first");
    const DrawnText* other = Drawn("second");
    ASSERT_TRUE(plain && hovered && other);
    // Six characters of "plain " take 36 pixels after the margin of 4, so the link starts at 40
    // inside the viewer, which itself stands at (10, 20).
    EXPECT_EQ(std::make_pair(hovered->x, hovered->y), std::make_pair(10 + 40, 20 + 4));
    EXPECT_EQ(plain->colour, 0xFF000000u);
    EXPECT_EQ(hovered->colour, ColorF::ToPackedRGBA({ 0.0f, 0.0f, 1.0f, 1.0f }));
    // A link that is not hovered has a colour of its own, different from the hovered one.
    EXPECT_EQ(other->colour, ColorF::ToPackedRGBA({ 0.5f, 0.0f, 0.5f, 1.0f }));
    bool hotSpot = false;
    for (const FilledRect& fill : display.fills) {
        // The hot spot covers exactly the hovered run: five characters of 6 pixels and one line of
        // 16.
        if (fill.x == 50 && fill.y == 24 && fill.width == 30 && fill.height == 16)
            hotSpot = fill.colour == ColorF::ToPackedRGBA({ 1.0f, 1.0f, 0.5f, 0.5f });
    }
    EXPECT_TRUE(hotSpot);

    // Leaving the viewer without passing over plain text keeps the highlight.
    desktop.PointerMove(500, 500);
    EXPECT_TRUE(viewer.items[1]->hovered);
}

TEST_F(ViewerTest, ScrollsByLineOrByPixel)
{
    std::string html;
    for (int i = 0; i < 10; ++i)
        html += "l" + std::to_string(i) + "<br>";
    Show(html);
    // Ten lines of 16 and an empty last line of no height, with the margins: 168 high.
    EXPECT_EQ(viewer.contentHeight, 168);
    // The bars get their range and visibility from Tick, not from ApplyDocument.
    viewer.Tick();
    // The range counts lines here. The text is 68 pixels higher than the view; four lines of 16
    // give only 64, so a fifth is needed.
    EXPECT_EQ(viewer.GetVScrollBar().GetMax(), 5);
    EXPECT_TRUE(viewer.GetVScrollBar().IsVisible());
    EXPECT_FALSE(viewer.GetHScrollBar().IsVisible());

    struct Case {
        int line;
        // The line expected at that height. Heights before the text give 0, and those beyond it
        // the empty last line, 10.
        int offset;
    } lines[] = { { -10, 0 }, { -1, 0 }, { 0, 0 }, { 15, 0 }, { 16, 1 }, { 159, 9 }, { 160, 10 }, { 10000, 10 } };
    for (const Case& c : lines)
        EXPECT_EQ(viewer.LineIndexAt(c.line), c.offset) << c.line;
    EXPECT_EQ(viewer.LineOffset(-3), 0);
    EXPECT_EQ(viewer.LineOffset(3), 48);
    EXPECT_EQ(viewer.LineOffset(99), 160);

    desktop.PointerMove(50, 50);
    desktop.MouseWheel(1);
    EXPECT_EQ(viewer.VerticalOffset(), 16 - 4);
    // Drops what earlier paints drew, so that Drawn finds only the text of the next one.
    display.texts.clear();
    const Rect clip { 0, 0, viewer.GetWidth() + 1, viewer.GetHeight() + 1 }; // as the Desktop clips
    viewer.GetCanvas().SetClipRect(&clip);
    viewer.Paint();
    ASSERT_NE(Drawn("l1"), nullptr);
    EXPECT_EQ(Drawn("l1")->y, 20 + 4);
    ASSERT_NE(Drawn("l0"), nullptr); // partly above the top, left to the clip
    EXPECT_EQ(Drawn("l0")->y, 20 - 12);
    EXPECT_EQ(Drawn("l8"), nullptr);

    viewer.SetScrollByLine(false);
    // The position changes its unit from lines to pixels, so it goes back to 0 before the new
    // range is checked.
    viewer.GetVScrollBar().SetPosition(0);
    viewer.Tick();
    // In pixels the range is just the hidden height, 168 - 100, and a wheel step moves by 1.
    EXPECT_EQ(viewer.GetVScrollBar().GetMax(), 68);
    desktop.MouseWheel(1);
    EXPECT_EQ(viewer.VerticalOffset(), 1 - 4);

    // A shorter text keeps the position until the next tick clamps it.
    viewer.GetVScrollBar().SetPosition(60);
    Show("short");
    EXPECT_EQ(viewer.GetVScrollBar().GetPosition(), 60);
    viewer.Tick();
    EXPECT_EQ(viewer.GetVScrollBar().GetPosition(), 0);
    EXPECT_FALSE(viewer.GetVScrollBar().IsVisible());
}

TEST_F(ViewerTest, ANewWidthReadsTheTextAgainAndANewHeightDoesNot)
{
    Show("aaaa bbbb cccc");
    EXPECT_EQ(viewer.items.size(), 1u);
    // Changed without ApplyDocument, so the new text appears only if the viewer parses again by
    // itself.
    viewer.documentText = { "changed" };
    viewer.SetHeight(150);
    viewer.Tick();
    EXPECT_EQ(viewer.items[0]->text, "aaaa bbbb cccc");
    // Now 60 - 8 = 52 pixels are left for a line. "aaaa bbbb" needs 54, so each word gets a line
    // to itself.
    viewer.SetWidth(60);
    viewer.Tick();
    ASSERT_EQ(viewer.items.size(), 1u);
    EXPECT_EQ(viewer.items[0]->text, "changed");
    viewer.documentText = { "aaaa bbbb cccc" };
    viewer.ApplyDocument(false, 0);
    EXPECT_EQ(viewer.items.size(), 3u); // 52 pixels a line now
}

TEST_F(ViewerTest, TheDocumentsColoursComeBackToTheViewer)
{
    Show("<html><head><title>Quote</title></head><body bgcolor=#FF0000 text=#00FF00 link=#0000FF>x</body></html>");
    EXPECT_EQ(viewer.title, "Quote");
    EXPECT_EQ(viewer.GetColor(), (ColorF { 1.0f, 0.0f, 0.0f, 1.0f }));
    EXPECT_EQ(viewer.GetFont().textColor, (ColorF { 0.0f, 1.0f, 0.0f, 1.0f }));
    EXPECT_EQ(viewer.GetLinkColor(), (ColorF { 0.0f, 0.0f, 1.0f, 1.0f }));
    EXPECT_EQ(viewer.items[0]->colour, 0x000000u); // this parse's runs keep the colour it started with
    // The first parse handed its text colour to the viewer's font, and the second starts with it,
    // so the run is green now.
    viewer.ApplyDocument(false, 0);
    EXPECT_EQ(viewer.items[0]->colour, 0x00FF00u);
    EXPECT_EQ(viewer.title, "Quote"); // the title of a fresh parse is its own
}

TEST_F(ViewerTest, ScreensMayLayOutTheirOwnDocuments)
{
    Show("mine");
    // Kept so that the viewer can be given its former document back at the end.
    HtmlDocument* previous = viewer.GetDocument();
    HtmlDocument own;
    own.backgroundColor = 0x0000FF;
    viewer.SetDocument(&own, true);
    viewer.documentText = { "a<br>b<br>c" };
    viewer.ApplyDocument(false, 0);
    // The parse filled the borrowed document itself, not one inside the viewer.
    EXPECT_EQ(own.lines.size(), 3u);
    EXPECT_EQ(viewer.items.size(), 3u);
    EXPECT_EQ(viewer.contentHeight, 48 + 8);

    // Kept style: the layout as it is, at whatever width it was made for.
    own.width = 30;
    // Lays the lines out anew for the width set above without reading any text.
    own.LayoutLines(false);
    viewer.SetDocument(&own, true);
    // The width comes from the text, one character of 6 and two margins of 4, not from the 30 the
    // layout was made for.
    EXPECT_EQ(viewer.contentWidth, 6 + 8);
    // The viewer outlives the local document, so it must let go of it before the test returns.
    viewer.SetDocument(previous, true);
    EXPECT_EQ(viewer.items.size(), 1u);
    // The former document returns with its own layout; the text set in between is not parsed into
    // it.
    EXPECT_EQ(viewer.items[0]->text, "mine");
}
