// The layout rectangle with its bars, the covering design rectangle and the rounding of scaled
// design values; whole screens rescaled into it.

#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Memo.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "Plinth/ui/VC_ScrollbarButton.h"
#include "tests/support/ScreenHost.h"
#include "ui/LayoutRescale.h"

#include <gtest/gtest.h>

namespace {

// Checks how the design of 1920 by 1024 is fitted to windows of other shapes, first as plain
// arithmetic and then on whole screens. The first tests run tables of sizes through the rectangle
// and rounding functions. The later ones open one shared layout, resize the window or relayout the
// screen, and read the controls' bounds and part sizes back. Several of them resize repeatedly or
// return to the design size, because values must come from the layout file each time and not from
// the last scaled result.
std::string Show(const Rect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
        std::to_string(r.bottom);
}

TEST(LayoutRescale, LetterboxBarsFollowTheWindowsShape)
{
    struct Case {
        int width, height;
        // Makes a difference just for windows wider than the design, where it trades the side bars
        // for a layout cut off above and below.
        bool fullWidth;
        Rect expected;
    };
    // The free side is cut to whole pixels and the rest is halved: 1280 * 1024 / 1920 is 682.67,
    // so 682 rows, and (720 - 682) / 2 = 19 above. At 2048 full width it is 1092 rows, and (1024 -
    // 1092) / 2 = -34.
    const Case cases[] = {
        { 1920, 1024, true, { 0, 0, 1920, 1024 } },
        { 1920, 1024, false, { 0, 0, 1920, 1024 } },
        // Taller than the design: bars of 88 above and below.
        { 1920, 1200, true, { 0, 88, 1920, 1112 } },
        { 1920, 1200, false, { 0, 88, 1920, 1112 } },
        // 16:9 is a little taller than the design: 682 rows of layout, 19 above.
        { 1280, 720, true, { 0, 19, 1280, 701 } },
        { 1280, 720, false, { 0, 19, 1280, 701 } },
        // Wider than the design: side bars of 64, or with the full width cut above and below.
        { 2048, 1024, false, { 64, 0, 1984, 1024 } },
        { 2048, 1024, true, { 0, -34, 2048, 1058 } },
        { 0, 0, false, { 0, 0, 0, 0 } },
    };
    for (const Case& c : cases) {
        const Rect r = GetLetterboxRect(c.width, c.height, c.fullWidth);
        EXPECT_EQ(r, c.expected) << c.width << "x" << c.height << (c.fullWidth ? " full width" : "") << ": "
                                 << Show(r);
    }
}

TEST(LayoutRescale, TheDesignViewportCoversTheScreen)
{
    struct Case {
        int width, height;
        Rect expected;
    };
    // Here the design overflows the window where the letterbox would leave bars. At 1280 by 720
    // the height decides: 720 * 1920 / 1024 = 1350 columns, 70 too many, so 35 hang over on either
    // side.
    const Case cases[] = {
        { 1920, 1024, { 0, 0, 1920, 1024 } },
        { 1280, 720, { -35, 0, 1315, 720 } },
        { 2048, 1024, { 0, -34, 2048, 1058 } },
        { 960, 512, { 0, 0, 960, 512 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetDesignViewport(c.width, c.height), c.expected) << c.width << "x" << c.height;
}

TEST(LayoutRescale, CoverFitKeepsTheAspectAndCentres)
{
    // The larger of the two factors wins: 1920 / 100 is 19.2 and 1024 / 50 is 20.48, so the
    // picture becomes 2048 by 1024 and starts at (1920 - 2048) / 2 = -64.
    EXPECT_EQ(CoverFit({ 0, 0, 1920, 1024 }, 100, 50), (Rect { -64, 0, 1984, 1024 }));
    EXPECT_EQ(CoverFit({ -35, 0, 1315, 720 }, 1920, 1024), (Rect { -35, 0, 1315, 720 }));
    // The width decides here: a factor of 2 gives 100 by 400, which is centred from -150 to 250.
    EXPECT_EQ(CoverFit({ 0, 0, 100, 100 }, 50, 200), (Rect { 0, -150, 100, 250 }));
    EXPECT_EQ(CoverFit({ 10, 20, 110, 120 }, 0, 50), (Rect { 10, 20, 10, 20 })) << "nothing to scale";
}

TEST(LayoutRescale, ScaledDesignValuesRoundAwayFromZero)
{
    struct Case {
        float value;
        int expected;
    };
    // Only halves are pushed away from zero; -0.49 still becomes 0. The 767.9 case would give 767
    // if the fraction were simply cut off.
    for (const Case c : { Case { -5.0f, -5 }, Case { 2.5f, 3 }, Case { -2.5f, -3 }, Case { 0.0f, 0 }, Case { 0.49f, 0 },
             Case { -0.49f, 0 }, Case { 767.9f, 768 } })
        EXPECT_EQ(RoundAwayFromZero(c.value), c.expected) << c.value;
    // A design left of -10 at half scale.
    EXPECT_EQ(RoundAwayFromZero(-10.0f * 960.0f / 1920.0f), -5);
}

} // namespace

// Whole screens rescaled by the screen base: each control read again from the layout file, placed
// in the letter-boxed layout rectangle, anchored to the window's edges by its group bits.
namespace {

using namespace screentest;

// The numbers are left, top, width and height in design pixels. GroupId is a set of bits for the
// window edges a control holds on to: 1 top, 2 bottom, 4 left, 8 right. Two opposite bits stretch
// the control, so 3 ties it to top and bottom and 12 to left and right. The bar gives a size for
// its minus button but none for its plus button, which a later test relies on.
const std::string kAnchoredLayout = XmlLayout({
    XmlObject("BasePanel", ControlPanel, 0, 0, 1920, 1024),
    XmlObject("Plain", ControlPanel, 600, 300, 600, 300),
    XmlObject("Top", ControlPanel, 100, 0, 200, 50, { { "GroupId", "1" } }),
    XmlObject("Bottom", ControlPanel, 100, 974, 200, 50, { { "GroupId", "2" } }),
    XmlObject("Tall", ControlPanel, 1800, 100, 50, 824, { { "GroupId", "3" } }),
    XmlObject("Left", ControlPanel, 0, 500, 100, 40, { { "GroupId", "4" } }),
    XmlObject("Right", ControlPanel, 1820, 500, 100, 40, { { "GroupId", "8" } }),
    XmlObject("Wide", ControlPanel, 0, 600, 1920, 40, { { "GroupId", "12" } }),
    XmlObject("Nudged", ControlPanel, -10, 700, 100, 40),
    XmlObject("Price", ControlLabel, 400, 800, 300, 40, { { "FollowPadding", "10" }, { "FitCaptionPadding", "8" } }),
    XmlObject("Bar", ControlScrollBar, 1880, 100, 40, 800,
        { { "Orientation", "VERTICAL" }, { "MinusButton.Width", "40" }, { "MinusButton.Height", "36" }, { "DragBar.Width", "30" } }),
    XmlObject("List", ControlListBox, 200, 100, 800, 600,
        { { "ItemHeight", "36" }, { "HeaderHeight", "40" }, { "Hint", "0.25 0.75" }, { "VScrollBar.Width", "20" } }),
    XmlObject("Notes", ControlMemo, 1000, 100, 400, 300, { { "LineHeight", "28" } }),
    XmlObject("Draft", ControlRichEdit, 1000, 450, 400, 200, { { "LineHeight", "30" } }),
    XmlObject("Article", ControlHTMLViewer, 200, 750, 600, 200, { { "ClientMargin", "12" }, { "LineSpacing", "6" } }),
});

class ScreenRescale : public ScreenHost {
protected:
    // Turns position and size into edges, so that results compare directly with the expected
    // rectangles. The name must exist in the layout, as the control is used unchecked.
    Rect Where(RecordingScreen& screen, const std::string& name)
    {
        VC_Control* control = screen.Control(name);
        return { control->GetLeft(), control->GetTop(), control->GetLeft() + control->GetWidth(),
            control->GetTop() + control->GetHeight() };
    }
};

TEST_F(ScreenRescale, ControlsFollowTheLayoutRectangleAndTheirAnchors)
{
    RecordingScreen* screen = OpenScreen(kAnchoredLayout);
    struct Case {
        int width, height;
        bool fullWidth;
        const char* control;
        Rect expected;
    };
    // An anchored control keeps its scaled distance from the window's edge, not from the layout's.
    // At 1920 by 1200 "Tall" stays 100 from both edges and grows from 824 to 1000 rows. At 1280 by
    // 720 "Bottom" is 50 * 2 / 3 = 33 rows high and so starts at 687.
    const Case cases[] = {
        // The design size: every control at its design rectangle.
        { 1920, 1024, true, "Plain", { 600, 300, 1200, 600 } },
        { 1920, 1024, true, "Top", { 100, 0, 300, 50 } },
        { 1920, 1024, true, "Tall", { 1800, 100, 1850, 924 } },
        // 1920 by 1200: bars of 88 above and below. The near anchor keeps the window's top edge, the
        // far one its bottom edge, both stretch over the bars.
        { 1920, 1200, true, "Plain", { 600, 388, 1200, 688 } },
        { 1920, 1200, true, "Top", { 100, 0, 300, 50 } },
        { 1920, 1200, true, "Bottom", { 100, 1150, 300, 1200 } },
        { 1920, 1200, true, "Tall", { 1800, 100, 1850, 1100 } },
        // 1280 by 720: two thirds across, 682 rows of layout 19 rows down.
        { 1280, 720, true, "Plain", { 400, 219, 800, 419 } },
        { 1280, 720, true, "Top", { 67, 0, 200, 33 } },
        { 1280, 720, true, "Bottom", { 67, 687, 200, 720 } },
        { 1280, 720, true, "BasePanel", { 0, 19, 1280, 701 } },
        // 2048 by 1024 with side bars of 64: the horizontal anchors.
        { 2048, 1024, false, "Plain", { 664, 300, 1264, 600 } },
        { 2048, 1024, false, "Left", { 0, 500, 100, 540 } },
        { 2048, 1024, false, "Right", { 1948, 500, 2048, 540 } },
        { 2048, 1024, false, "Wide", { 0, 600, 2048, 640 } },
        // Half the design: a design left of -10 rounds away from zero.
        { 960, 512, true, "Nudged", { -5, 350, 45, 370 } },
    };
    for (const Case& c : cases) {
        // Set before the resize, since it is the resize that places the controls by it.
        screen->SetFullWidthLayout(c.fullWidth);
        context->Resize(c.width, c.height, false);
        const Rect r = Where(*screen, c.control);
        EXPECT_EQ(r, c.expected) << c.control << " at " << c.width << "x" << c.height << ": " << r.left << "," << r.top
                                 << "," << r.right << "," << r.bottom;
    }
    // Back at the design size nothing has drifted.
    screen->SetFullWidthLayout(true);
    // Comes straight after the half size, where "Nudged" stood at -5 with a width of 50; its
    // design values must return exactly.
    context->Resize(1920, 1024, false);
    EXPECT_EQ(Where(*screen, "Nudged"), (Rect { -10, 700, 90, 740 }));
    EXPECT_EQ(screen->GetLayoutWidth(), 1920);
    EXPECT_EQ(screen->GetLayoutHeight(), 1024);
}

TEST_F(ScreenRescale, PaddingsScaleFromTheirDesignValues)
{
    RecordingScreen* screen = OpenScreen(kAnchoredLayout);
    auto* price = dynamic_cast<VC_Label*>(screen->Control("Price"));
    ASSERT_NE(price, nullptr);
    // Repeats the same resize on purpose. Scaling the current value instead of the design value
    // would shrink 10 to 5 and then further with each round.
    for (int i = 0; i < 3; ++i) {
        context->Resize(960, 512, false);
        EXPECT_EQ(price->GetFollowPadding(), 5);
        EXPECT_EQ(price->GetFitCaptionPadding(), 4);
    }
    context->Resize(1920, 1024, false);
    EXPECT_EQ(price->GetFollowPadding(), 10) << "read again, not scaled twice";
}

TEST_F(ScreenRescale, ScrollBarsListsAndMemosScaleTheirParts)
{
    RecordingScreen* screen = OpenScreen(kAnchoredLayout);
    auto* bar = dynamic_cast<VC_Scrollbar*>(screen->Control("Bar"));
    auto* list = dynamic_cast<VC_Listbox*>(screen->Control("List"));
    auto* notes = dynamic_cast<VC_Memo*>(screen->Control("Notes"));
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(notes, nullptr);
    // Two headers for the two shares in the list's Hint; they have to be there before the column
    // widths are checked.
    list->SetHeaders({ "Name", "Price" });
    context->Resize(960, 512, false);
    EXPECT_EQ(bar->GetMinusButton().GetWidth(), 20);
    EXPECT_EQ(bar->GetMinusButton().GetHeight(), 18);
    // The bar's 800 design rows become 400 at half scale, and a tenth of that is 40.
    EXPECT_EQ(bar->GetPageSize(), 40) << "a vertical bar steps a tenth of its height";
    EXPECT_EQ(list->GetItemHeight(), 18);
    EXPECT_EQ(list->GetHeaderHeight(), 20);
    EXPECT_EQ(list->GetVScrollBar().GetWidth(), 10);
    EXPECT_EQ(list->GetVScrollBar().GetPageSize(), 18) << "the wheel steps one row";
    // The list is 800 wide in the design and 400 here, which the shares 0.25 and 0.75 divide into
    // 100 and 300.
    EXPECT_EQ(list->GetColumnWidth(0), 100) << "a quarter of 400";
    EXPECT_EQ(list->GetColumnWidth(1), 300);
    EXPECT_EQ(notes->GetLineHeight(), 14);
    // The rich edit is reached through VC_Memo as well, so its line height follows the same rule:
    // 30 becomes 15.
    auto* draft = dynamic_cast<VC_Memo*>(screen->Control("Draft"));
    auto* article = dynamic_cast<VC_HTMLViewer*>(screen->Control("Article"));
    ASSERT_NE(draft, nullptr);
    ASSERT_NE(article, nullptr);
    EXPECT_EQ(draft->GetLineHeight(), 15);
    EXPECT_EQ(article->GetClientMargin(), 6);
    EXPECT_EQ(article->GetLineSpacing(), 3);
    context->Resize(1920, 1024, false);
    EXPECT_EQ(article->GetClientMargin(), 12) << "read again, not scaled twice";
}

TEST_F(ScreenRescale, PartsWithoutDesignSizesKeepTheirSizeThroughManyResizes)
{
    RecordingScreen* screen = OpenScreen(kAnchoredLayout);
    auto* bar = dynamic_cast<VC_Scrollbar*>(screen->Control("Bar"));
    ASSERT_NE(bar, nullptr);
    // Taken before the first resize of the loop, as the size the plus button has to keep.
    const int width = bar->GetPlusButton().GetWidth();
    const int height = bar->GetPlusButton().GetHeight();
    // Even rounds use the design size and odd ones 2560 by 1440, so the loop ends on the larger
    // window. A factor applied to the current size would pile up its rounding over the 40 rounds.
    for (int i = 0; i < 40; ++i)
        context->Resize(i % 2 ? 2560 : 1920, i % 2 ? 1440 : 1024, false);
    EXPECT_EQ(bar->GetPlusButton().GetWidth(), width) << "the layout names no size for the plus arrow";
    EXPECT_EQ(bar->GetPlusButton().GetHeight(), height);
    EXPECT_EQ(bar->GetMinusButton().GetHeight(), 48) << "36 at the design's width, scaled by 4/3";
}

TEST_F(ScreenRescale, TheUniformRelayoutScalesByTheReferenceWidth)
{
    RecordingScreen* screen = OpenScreen(kAnchoredLayout);
    screen->SetSize(1920, 1024);
    auto* draft = dynamic_cast<VC_Memo*>(screen->Control("Draft"));
    ASSERT_NE(draft, nullptr);
    // Read before the relayout because the expectation is that it stays unchanged, whatever the
    // scale in force at this point.
    const int lineHeight = draft->GetLineHeight();
    // With 0 as the reference size the design width is used: 960 / 1920 gives one half for both
    // axes. The article's margin follows, from 12 to 6, unlike the memo's lines.
    screen->RelayoutFromLayout(960, 512, 0, 0);
    EXPECT_EQ(draft->GetLineHeight(), lineHeight) << "a uniform relayout leaves the lines alone";
    EXPECT_EQ(dynamic_cast<VC_HTMLViewer*>(screen->Control("Article"))->GetClientMargin(), 6);
    EXPECT_EQ(Where(*screen, "Plain"), (Rect { 300, 150, 600, 300 }));
    EXPECT_EQ(Where(*screen, "Top"), (Rect { 50, 0, 150, 25 })) << "no anchoring";
    EXPECT_EQ(Where(*screen, "Nudged"), (Rect { -5, 350, 45, 370 }));
    // Width and reference width are equal, so the factor is 1 and the controls return to their
    // design rectangles. "Bottom" ends at 1024 although the given height is 800.
    screen->RelayoutFromLayout(1280, 800, 1280, 800);
    EXPECT_EQ(Where(*screen, "Plain"), (Rect { 600, 300, 1200, 600 }));
    EXPECT_EQ(Where(*screen, "Bottom"), (Rect { 100, 974, 300, 1024 }));
    // Neither relayout touches the client size; it is still what SetSize asked for at the start.
    int width = 0, height = 0;
    screen->GetClientSize(width, height);
    EXPECT_EQ(width, 1920) << "the client size is the requested size";
    EXPECT_EQ(height, 1024);
}

TEST_F(ScreenRescale, CoverFitRectCoversTheDesignViewport)
{
    RecordingScreen* screen = OpenScreen(kAnchoredLayout);
    // Has to precede SetBounds: a resize places the controls from the layout file again and would
    // undo the bounds set by hand.
    context->Resize(1920, 1024, false);
    VC_Control* left = screen->Control("Left");
    // Only the shape matters, two to one. At the design size the viewport is the whole window, so
    // the control grows by 20.48 to 2048 by 1024 and is centred.
    left->SetBounds(0, 0, 100, 50);
    CoverFitRect(*left);
    EXPECT_EQ(Where(*screen, "Left"), (Rect { -64, 0, 1984, 1024 }));
}

} // namespace
