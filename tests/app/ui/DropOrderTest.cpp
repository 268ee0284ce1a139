// Dropping a dragged row: where it lands, that every drop keeps each row exactly once with the
// deleted ones last, and the room rows make for it while it is dragged.
#include "ui/DropOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace {

// Four live rows of 40 pixels, optionally with deleted rows among them (deleted rows keep a y).
std::vector<DropRow> Rows(std::initializer_list<bool> deleted)
{
    std::vector<DropRow> rows;
    int y = 0;
    for (bool gone : deleted) {
        rows.push_back({ y, 40, gone });
        if (!gone)
            y += 40;
    }
    return rows;
}

TEST(DropOrder, TheDraggedRowLandsWhereItIsReleased)
{
    struct Case {
        const char* what;
        std::size_t dragged;
        int c;
        std::vector<std::size_t> order;
    };
    const std::vector<Case> cases {
        { "first below the last", 0, 159, { 1, 2, 3, 0 } },
        { "first into the third row's upper half", 0, 85, { 1, 2, 0, 3 } },
        { "last above the first", 3, 5, { 3, 0, 1, 2 } },
        { "released on itself", 1, 60, { 0, 1, 2, 3 } },
        { "second just below the third's top", 1, 81, { 0, 2, 1, 3 } },
        { "released above the list", 2, -30, { 2, 0, 1, 3 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DropOrder(Rows({ false, false, false, false }), c.dragged, c.c), c.order) << c.what;
}

TEST(DropOrder, DeletedRowsGoLastInTheirOrder)
{
    // Rows 1 and 3 are deleted; row 4 is dragged to the top.
    const auto rows = Rows({ false, true, false, true, false });
    EXPECT_EQ(DropOrder(rows, 4, 1), (std::vector<std::size_t> { 4, 0, 2, 1, 3 }));
}

TEST(DropOrder, AnyDropIsAPermutationWithTheDeletedLast)
{
    std::mt19937 random(7);
    for (int round = 0; round < 500; ++round) {
        const int count = 1 + static_cast<int>(random() % 8);
        std::vector<DropRow> rows;
        int y = 0;
        for (int i = 0; i < count; ++i) {
            const int height = 20 + static_cast<int>(random() % 40);
            const bool deleted = random() % 4 == 0;
            rows.push_back({ y, height, deleted });
            if (!deleted)
                y += height;
        }
        std::vector<std::size_t> live;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (!rows[i].deleted)
                live.push_back(i);
        }
        if (live.empty())
            continue;
        const std::size_t dragged = live[random() % live.size()];
        const int c = static_cast<int>(random() % 600) - 100;
        std::vector<std::size_t> order = DropOrder(rows, dragged, c);

        std::vector<std::size_t> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        std::vector<std::size_t> all(rows.size());
        std::iota(all.begin(), all.end(), 0u);
        ASSERT_EQ(sorted, all) << "round " << round;
        const auto firstDeleted = std::find_if(order.begin(), order.end(), [&](std::size_t i) { return rows[i].deleted; });
        EXPECT_TRUE(std::all_of(firstDeleted, order.end(), [&](std::size_t i) { return rows[i].deleted; })) << "round " << round;
    }
}

TEST(DropOrder, RowsPassedByTheDraggedOneMakeRoom)
{
    // The dragged row came from y 40 and its top is now at 100: the row at 80 (top 80) moves up,
    // the row at 0 stays; dragged back to the top (-5) the row at 0 moves down.
    EXPECT_EQ(DragShift(80, 80, 40, 40, 100), -40);
    EXPECT_EQ(DragShift(120, 120, 40, 40, 100), 0);
    EXPECT_EQ(DragShift(0, 0, 40, 40, 100), 0);
    EXPECT_EQ(DragShift(0, 0, 40, 40, -5), 40);
}

} // namespace
