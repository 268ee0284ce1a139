// List boxes with the ten-pixels-a-byte font: rows and cells from the flat item list, hit tests,
// frozen columns and their clipping, selection and hover through the Desktop, the wheel and the
// bars' ranges, measured column widths and the draw handlers.

#include "Plinth/ui/AttachedHScrollBar.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/VC_Listbox.h"
#include "tests/plinth/ui/UiTestSupport.h"

#include <gtest/gtest.h>

using uitest::UiFixture;

namespace {

// Each text carries its own flat index, so the cell "c6" is the one CellAt reports as 6.
std::vector<std::string> Cells(int count)
{
    std::vector<std::string> cells;
    for (int i = 0; i < count; ++i)
        cells.push_back("c" + std::to_string(i));
    return cells;
}

// Holds a box at (100, 100), 200 wide and 100 high, with 20-pixel rows and three 100-pixel
// columns. Five rows therefore fit, and the columns overhang the width by 100. Heights and widths
// are fixed here so the expected numbers do not depend on the font.
class ListboxTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        list.SetBounds(100, 100, 200, 100);
        list.SetAutoItemHeight(false);
        list.SetItemHeight(20);
        list.SetHeaders({ "A", "B", "C" });
        for (int c = 0; c < 3; ++c)
            list.SetColumnWidth(c, 100);
        desktop().AddControl(&list);
    }
    void TearDown() override
    {
        // The desktop was handed a pointer to a member of this fixture, so the list is taken out
        // before the base class tears down.
        desktop().RemoveControl(&list);
        UiFixture::TearDown();
    }

    VC_Listbox list;
};

} // namespace

TEST_F(ListboxTest, RowsAndCellsComeFromTheFlatListByColumnCount)
{
    list.SetItems(Cells(7));
    desktop().Draw();
    // Seven cells in three columns fill two rows and start a third. RowAt takes a box-local y: 45
    // / 20 is row 2, while 65 / 20 would be row 3, past the last.
    EXPECT_EQ(list.RowCount(), 3);
    EXPECT_EQ(list.RowAt(45), 2);
    EXPECT_EQ(list.RowAt(65), -1);
    // Row 2, column 0 is 2 * 3 + 0 = 6. One column to the right would be cell 7, which the list
    // does not have.
    EXPECT_EQ(list.CellAt(50, 45), 6);
    EXPECT_EQ(list.CellAt(150, 45), -1); // the short last row
    Rect rect;
    ASSERT_TRUE(list.CellRect(5, rect));
    // Cell 5 is row 1, column 2. The rectangle is box-local and not cut at the box's width of 200.
    EXPECT_EQ(rect, (Rect { 200, 20, 300, 40 }));
    EXPECT_FALSE(list.CellRect(7, rect));

    // Without headers in the layout: one column, one cell a row.
    LayoutObject object(nullptr, ControlListBox, "l");
    object.GetProperty(object.FindProperty("Items"))->stringList = Cells(4);
    object.ApplyProperties();
    auto* read = static_cast<VC_Listbox*>(object.GetControl());
    EXPECT_EQ(read->ColumnCount(), 1);
    EXPECT_EQ(read->RowCount(), 4);
    EXPECT_EQ(read->GetColumnWidth(0), 100);
}

TEST_F(ListboxTest, FrozenColumnsStayAndTheOthersScrollClippedAtTheirEdge)
{
    list.SetFreezeColumns(1);
    list.SetItems(Cells(6));
    desktop().Draw();
    EXPECT_EQ(list.GetHScrollBar().GetMax(), 100); // 300 wide in 200
    EXPECT_TRUE(list.GetHScrollBar().IsVisible());
    list.GetHScrollBar().SetPosition(50);
    desktop().Draw();
    EXPECT_EQ(list.GetScrollX(), 50);
    Rect rect;
    ASSERT_TRUE(list.CellRect(0, rect));
    EXPECT_EQ(rect.left, 0);
    ASSERT_TRUE(list.CellRect(1, rect));
    EXPECT_EQ(rect.left, 50);
    // After scrolling by 50, column 1 spans 50 to 150, but the frozen column 0 still owns
    // everything left of 100, so x = 60 belongs to cell 0.
    EXPECT_EQ(list.CellAt(60, 5), 0);  // the frozen column covers it
    EXPECT_EQ(list.CellAt(120, 5), 1);
    EXPECT_EQ(list.CellAt(160, 5), 2); // 250 - 50

    // The draw handler sees each cell with the clip of its visible part.
    std::vector<std::pair<int, Rect>> clips;
    ControlHandlers h;
    h.userData = this;
    h.OnDrawItem = [this, &clips](VC_Control*, int cell, const Rect&) { clips.emplace_back(cell, display.GetClipRect()); };
    list.SetHandlers(h);
    desktop().Draw();
    ASSERT_GE(clips.size(), 3u);
    // Clips are in screen coordinates and reach one pixel past the cell's right and bottom edges:
    // 100 to 200 becomes 100 to 201.
    EXPECT_EQ(clips[0].second, (Rect { 100, 100, 201, 121 }));
    EXPECT_EQ(clips[1].second, (Rect { 200, 100, 251, 121 })); // starts at the frozen edge
    // Cell 2 would run from 250 to 350 on screen, so the box's right edge at 300 cuts it.
    EXPECT_EQ(clips[2].second, (Rect { 200 + 50, 100, 301, 121 }));
}

TEST_F(ListboxTest, PressesSelectMovesMarkAndTheWheelIsClampedAtOnce)
{
    list.SetItems(Cells(30)); // ten rows, 200 pixels in 100
    list.SetHotSpotColor({ 1, 1, 1, 0.2f });
    desktop().Draw();
    EXPECT_EQ(list.GetVScrollBar().GetMax(), 100);
    Click(150, 125);
    EXPECT_EQ(list.GetRowIndex(), 1);
    Input(UIManager::InputPointerMove, 150, 165);
    EXPECT_EQ(list.GetHotRow(), 3);
    desktop().MouseWheel(35);
    EXPECT_EQ(list.GetScrollY(), 35);
    // 35 + 500 is cut to the range of 100 with no draw in between, so the click that follows
    // already works with the final offset.
    desktop().MouseWheel(500);
    EXPECT_EQ(list.GetVScrollBar().GetPosition(), 100);
    EXPECT_EQ(list.GetScrollY(), 100);
    // Local y 5 plus the scroll of 100 is 105, and 105 / 20 is row 5.
    Click(150, 105);
    EXPECT_EQ(list.GetRowIndex(), 5);
    desktop().MouseWheel(-1000);
    EXPECT_EQ(list.GetScrollY(), 0);
    // With a header row the band takes no presses.
    list.SetShowHeader(true);
    desktop().Draw();
    EXPECT_EQ(list.GetHeaderBand(), 20);
    Click(150, 110);
    EXPECT_EQ(list.GetRowIndex(), 5);
    Click(150, 130);
    EXPECT_EQ(list.GetRowIndex(), 0);
    // The header band leaves 80 pixels for rows, so the range grows to 200 - 80.
    EXPECT_EQ(list.GetVScrollBar().GetMax(), 120);
}

TEST_F(ListboxTest, NewItemsDropAVanishedSelectionAndAShrunkListScrollsBack)
{
    list.SetItems(Cells(30));
    desktop().Draw();
    list.SetRowIndex(8);
    desktop().MouseWheel(0);
    list.GetVScrollBar().SetPosition(80);
    desktop().Draw();
    EXPECT_EQ(list.GetScrollY(), 80);
    list.SetItems(Cells(9));
    // Nine cells make only three rows, so row 8 is gone. The selection is dropped by SetItems
    // itself, before any draw.
    EXPECT_EQ(list.GetRowIndex(), -1);
    desktop().Draw();
    EXPECT_EQ(list.GetVScrollBar().GetMax(), 0);
    EXPECT_EQ(list.GetScrollY(), 0);
}

TEST_F(ListboxTest, MeasuredItemHeightAndColumnWidths)
{
    list.SetAutoItemHeight(true);
    list.SetAutoItemWidth(true);
    list.SetItems({ "a", "bbbbbb", "cc", "dddd" });
    list.SetHeaders({ "Name", "X", "Longer" });
    desktop().Draw();
    EXPECT_EQ(list.GetItemHeight(), 16 + 2 * 4);
    // A column takes its widest text, header or cell, at ten pixels a letter plus 8. The 100-pixel
    // widths from SetUp are replaced.
    EXPECT_EQ(list.GetColumnWidth(0), 40 + 8); // "dddd" and "Name"
    EXPECT_EQ(list.GetColumnWidth(1), 60 + 8);
    EXPECT_EQ(list.GetColumnWidth(2), 60 + 8);
}

TEST_F(ListboxTest, CellsAndHeadersDrawTheirTextsOrTheHandlersInstead)
{
    list.SetItems(Cells(3));
    list.SetShowHeader(true);
    list.SetColumnWidth(1, 150);
    display.primitives.clear();
    desktop().Draw();
    std::vector<std::string> texts;
    for (const RecordedPrimitive& p : display.primitives) {
        if (p.kind == "text")
            texts.push_back(p.text);
    }
    // Columns 0 and 1 take 100 + 150 = 250 pixels, so column 2 begins outside the 200-pixel box
    // and is skipped. Headers are drawn before cells.
    EXPECT_EQ(texts, (std::vector<std::string> { "A", "B", "c0", "c1" })); // C and c2 start beyond the width

    std::vector<int> headers;
    ControlHandlers h;
    h.userData = this;
    h.OnDrawHeader = [&headers](VC_Control*, int column, const Rect* cell, const char* link) {
        EXPECT_NE(cell, nullptr);
        EXPECT_EQ(link, nullptr);
        headers.push_back(column);
    };
    list.SetHandlers(h);
    desktop().Draw();
    EXPECT_EQ(headers, (std::vector<int> { 0, 1 }));
}
