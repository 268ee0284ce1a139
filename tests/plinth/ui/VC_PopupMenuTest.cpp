// Popup menus through the Desktop: hover geometry with its half-item margin, selecting and
// hiding on a click, hiding when the pointer leaves, sizing to the items and placing by an anchor.

#include "Plinth/ui/VC_Panel.h"
#include "Plinth/ui/VC_PopupMenu.h"
#include "tests/plinth/ui/UiTestSupport.h"

#include <gtest/gtest.h>

using uitest::UiFixture;

namespace {

// Holds an anchor panel and a menu of three items, and logs the menu's notifications in the order
// they arrive.
class PopupMenuTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        anchor.SetBounds(400, 300, 100, 30);
        desktop().AddControl(&anchor);
        menu.SetItems({ "Buy", "Sell", "Cancel" });
        ControlHandlers h;
        h.userData = this;
        // The index is read inside the handler, so the log also shows that the new selection is in
        // place before the change is reported.
        h.OnChange = [this](VC_Control*) { events.push_back("change " + std::to_string(menu.GetItemIndex())); };
        h.OnClick = [this](VC_Control*) { events.push_back("click"); };
        menu.SetHandlers(h);
        desktop().AddControl(&menu);
    }
    void TearDown() override
    {
        desktop().RemoveControl(&menu);
        desktop().RemoveControl(&anchor);
        UiFixture::TearDown();
    }

    VC_Panel anchor;
    VC_PopupMenu menu;
    std::vector<std::string> events;
};

} // namespace

TEST_F(PopupMenuTest, HoverFollowsTheHalfItemMarginAndTruncates)
{
    menu.SetAutoSize(false);
    menu.SetBounds(100, 100, 80, 40);
    struct Case {
        int items, y, hover;
    };
    // Items are 10 pixels high below a 5-pixel margin, and the row is (y - 5) / 10. At y = 25 that
    // is 2, the last of three items but past the end of two, hence -1. At y = 2 it is -0.3, which
    // truncates to 0 rather than -1.
    const Case cases[] = { { 3, 14, 0 }, { 3, 25, 2 }, { 2, 25, -1 }, { 3, 2, 0 }, { 3, 16, 1 } };
    for (const Case& c : cases) {
        std::vector<std::string> items(static_cast<std::size_t>(c.items), "x");
        menu.SetItems(items);
        menu.MouseMove(10, c.y);
        EXPECT_EQ(menu.GetHoverIndex(), c.hover) << c.items << " " << c.y;
    }
    Rect rect;
    ASSERT_TRUE(menu.GetItemRect(1, rect));
    // MouseMove takes menu-local points, but the item rectangle is in screen coordinates: 100 + 5
    // + 10 = 115.
    EXPECT_EQ(rect, (Rect { 100, 115, 180, 125 }));
    EXPECT_FALSE(menu.GetItemRect(3, rect));
}

TEST_F(PopupMenuTest, SizesToItsItemsAndPopsUpLeftOfTheAnchorPoint)
{
    menu.PopupAt(anchor, 50, 10);
    EXPECT_TRUE(menu.IsVisible());
    EXPECT_EQ(menu.GetItemHeight(), 16);
    // Three items plus half an item of margin above and below.
    EXPECT_EQ(menu.GetHeight(), 4 * 16);
    EXPECT_EQ(menu.GetWidth(), 60 + 16); // "Cancel" and one item height
    // The anchor point is (400 + 50, 300 + 10). It falls 68 across and 57 down in a 76 by 64 menu,
    // so it lies inside the menu but in the margin below the last item.
    EXPECT_EQ(menu.GetLeft(), 450 - 68);
    EXPECT_EQ(menu.GetTop(), 310 - 57);
    EXPECT_EQ(desktop().GetControls().front(), &menu);
    // Near the top left corner it opens at the point instead.
    anchor.SetBounds(0, 0, 10, 10);
    // Opening to the left of (5, 5) would put the menu at negative coordinates.
    menu.PopupAt(anchor, 5, 5);
    EXPECT_EQ(menu.GetLeft(), 5);
    EXPECT_EQ(menu.GetTop(), 5);
    // Without items: one item height square, and no highlight.
    menu.SetItems({});
    desktop().Draw();
    EXPECT_EQ(menu.GetWidth(), 16);
    EXPECT_EQ(menu.GetHeight(), 16);
}

TEST_F(PopupMenuTest, AClickSelectsTheHoveredItemAndHides)
{
    menu.PopupAt(anchor, 50, 10);
    desktop().Draw();
    Rect sell;
    ASSERT_TRUE(menu.GetItemRect(1, sell));
    Click(sell.left + 10, sell.top + 5);
    EXPECT_EQ(menu.GetItemIndex(), 1);
    EXPECT_FALSE(menu.IsVisible());
    EXPECT_EQ(events, (std::vector<std::string> { "change 1", "click" }));
    // The selected item again: hidden and clicked, no change reported.
    events.clear();
    menu.PopupAt(anchor, 50, 10);
    desktop().Draw();
    // The same anchor and items put the menu back where it was, so the rectangle from the first
    // popup still holds.
    Click(sell.left + 10, sell.top + 5);
    EXPECT_EQ(events, (std::vector<std::string> { "click" }));
}

TEST_F(PopupMenuTest, ThePointerLeavingHidesItAndHoverEnds)
{
    menu.PopupAt(anchor, 50, 10);
    desktop().Draw();
    Input(UIManager::InputPointerMove, menu.GetLeft() + 10, menu.GetTop() + 20);
    // 20 pixels down is (20 - 8) / 16 = 0.75, which truncates to the first item.
    EXPECT_EQ(menu.GetHoverIndex(), 0);
    display.primitives.clear();
    desktop().Draw();
    bool highlighted = false;
    // The first item's highlight starts below the top margin of half an item, 8 pixels.
    for (const RecordedPrimitive& p : display.primitives)
        highlighted = highlighted || (p.kind == "fill" && p.points[0].y == menu.GetTop() + 8);
    EXPECT_TRUE(highlighted);
    Input(UIManager::InputPointerMove, 10, 10);
    EXPECT_FALSE(menu.IsVisible());
    desktop().Draw();
    EXPECT_EQ(menu.GetHoverIndex(), -1);
}
