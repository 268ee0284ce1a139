// The press, hover and handle drag of a self-drawn list: what a press on the handle grabs, what a
// release hands back, and where the rows are painted while one is dragged.
#include "ui/ListRowDrag.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Row {
    std::string name;
    int y { 0 };
    int height { 40 };
    bool deleted { false };
    bool hover { false };
};

std::vector<std::unique_ptr<Row>> Rows(int count)
{
    std::vector<std::unique_ptr<Row>> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back(std::make_unique<Row>(Row { std::string(1, static_cast<char>('a' + i)), 40 * i }));
    return rows;
}

struct Painted {
    std::string name;
    int dx;
    int top;
    bool operator==(const Painted&) const = default;
};

void PrintTo(const Painted& painted, std::ostream* out)
{
    *out << painted.name << " at (" << painted.dx << ", " << painted.top << ")";
}

template <typename Rows>
std::vector<Painted> Paint(const ListRowDrag<Row>& drag, const Rows& rows, int scroll, int height)
{
    std::vector<Painted> painted;
    drag.PaintRows(rows, scroll, height, [&](const Row& row, int dx, int top) { painted.push_back({ row.name, dx, top }); });
    return painted;
}

} // namespace

TEST(ListRowDrag, APressOffTheHandleOnlyPressesAndOnItGrabsTheRow)
{
    auto rows = Rows(3);
    ListRowDrag<Row> drag;
    drag.Press(rows[1].get(), false, 10, 50, 0);
    EXPECT_EQ(drag.Dragged(), nullptr);
    EXPECT_FALSE(drag.Follow(12, 60));
    auto released = drag.Release();
    EXPECT_EQ(released.pressed, rows[1].get());
    EXPECT_EQ(released.dragged, nullptr);

    drag.Press(rows[1].get(), true, 10, 50, 0);
    EXPECT_TRUE(drag.Follow(12, 95));
    EXPECT_EQ(drag.PointerY(), 95);
    released = drag.Release();
    EXPECT_EQ(released.pressed, rows[1].get());
    EXPECT_EQ(released.dragged, rows[1].get());
    EXPECT_EQ(drag.Dragged(), nullptr);
    EXPECT_EQ(drag.Release().pressed, nullptr);

    // Ending a drag keeps the press.
    drag.Press(rows[2].get(), true, 0, 90, 0);
    drag.EndDrag();
    EXPECT_EQ(drag.Dragged(), nullptr);
    EXPECT_EQ(drag.Release().pressed, rows[2].get());
}

TEST(ListRowDrag, HoverMarksOnlyTheHoveredRow)
{
    auto rows = Rows(3);
    rows[0]->hover = true;
    ListRowDrag<Row>::Hover(rows, rows[2].get());
    EXPECT_FALSE(rows[0]->hover);
    EXPECT_FALSE(rows[1]->hover);
    EXPECT_TRUE(rows[2]->hover);
    ListRowDrag<Row>::Hover(rows, nullptr);
    EXPECT_FALSE(rows[2]->hover);
}

TEST(ListRowDrag, PaintsLiveRowsInSightAndTheDraggedOneLastUnderThePointer)
{
    auto rows = Rows(5);
    rows[3]->deleted = true;
    rows[4]->y = 120; // laid out in the deleted row's place
    ListRowDrag<Row> drag;

    // Scrolled by 50 in a panel 60 high: "a" is wholly above, "e" (top 70) below; "b" in part and
    // "c" show.
    EXPECT_EQ(Paint(drag, rows, 50, 60), (std::vector<Painted> { { "b", 0, -10 }, { "c", 0, 30 } }));

    // "a" grabbed 10 pixels into it, its top pulled to 95: "b" and "c" move up into its slot, "e" stays.
    drag.Press(rows[0].get(), true, 5, 10, 0);
    drag.Follow(25, 105);
    EXPECT_EQ(Paint(drag, rows, 0, 200),
        (std::vector<Painted> { { "b", 0, 0 }, { "c", 0, 40 }, { "e", 0, 120 }, { "a", 20, 95 } }));

    // The same through non-owning pointers.
    std::vector<Row*> shown { rows[0].get(), rows[1].get(), rows[2].get() };
    EXPECT_EQ(Paint(drag, shown, 0, 200), (std::vector<Painted> { { "b", 0, 0 }, { "c", 0, 40 }, { "a", 20, 95 } }));
}
