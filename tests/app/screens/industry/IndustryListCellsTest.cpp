// The industry list's ranked cells: the order, the bar ratio against the largest magnitude of the
// list, a list of zeros, and the bar read back from the cells and placed in its cell.
#include "screens/industry/IndustryListCells.h"

#include "tests/app/data/ShippedTablesFixture.h"

#include <gtest/gtest.h>

namespace {

std::deque<IndustryListRow> Rows(const std::vector<float>& values)
{
    std::deque<IndustryListRow> rows;
    for (float v : values)
        rows.push_back({ "S" + std::to_string(rows.size()), v, std::to_string(v), "+1.00" });
    return rows;
}

class IndustryListCells : public ShippedTablesFixture { };

TEST_F(IndustryListCells, RatiosAreTakenAgainstTheLargerEndOfTheSortedList)
{
    struct Case {
        std::vector<float> values;
        bool largestFirst;
        std::vector<float> ratios; // in the sorted order
    };
    const Case cases[] = {
        { { 1, 4, -2 }, true, { 1.0f, 0.25f, 0.5f } },
        // All negative, highest first: the largest magnitude is at the end.
        { { -1, -4, -2 }, true, { 0.25f, 0.5f, 1.0f } },
        { { -1, -4, -2 }, false, { 1.0f, 0.5f, 0.25f } },
        // A list of zeros has no scale: bars of no length, never an unreadable ratio.
        { { 0, 0 }, true, { 0.0f, 0.0f } },
    };
    for (const Case& c : cases) {
        std::deque<IndustryListRow> rows = Rows(c.values);
        industry_list::SortRows(rows, c.largestFirst);
        const std::vector<std::string> cells = industry_list::Cells(rows);
        ASSERT_EQ(cells.size(), 3 * c.values.size());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            EXPECT_EQ(cells[3 * r].find("nan"), std::string::npos);
            const industry_list::Bar bar = industry_list::ReadBar(cells[3 * r], cells[3 * r + 1]);
            EXPECT_NEAR(bar.ratio, c.ratios[r], 1e-3) << r;
            EXPECT_FLOAT_EQ(bar.value, rows[r].value);
            EXPECT_EQ(cells[3 * r + 1], rows[r].valueText + " " + rows[r].name);
            EXPECT_EQ(cells[3 * r + 2], "+1.00");
        }
    }
    EXPECT_TRUE(industry_list::Cells({}).empty());
}

TEST(IndustryListBars, ABarIsALowBandUnderTheRowsTextAndAsLongAsItsRatio)
{
    struct Case {
        int left, top, right, bottom;
        float ratio;
        industry_list::BarRect expected;
    };
    const Case cases[] = {
        { 10, 40, 210, 76, 0.5f, { 10, 71, 100, 4 } },
        { 0, 0, 101, 35, 1.0f, { 0, 30, 101, 4 } },
        { 0, 0, 99, 72, 0.333f, { 0, 62, 32, 9 } },
        { 0, 0, 100, 36, 0.0f, { 0, 31, 0, 4 } },
        { 0, 0, 100, 8, 1.0f, { 0, 5, 100, 2 } },
    };
    for (const Case& c : cases) {
        const industry_list::BarRect bar = industry_list::BarIn(c.left, c.top, c.right, c.bottom, c.ratio);
        EXPECT_EQ(bar.left, c.expected.left);
        EXPECT_EQ(bar.top, c.expected.top);
        EXPECT_EQ(bar.width, c.expected.width) << c.ratio;
        EXPECT_EQ(bar.height, c.expected.height);
        // The text, centred in the row, keeps its middle three quarters free of the bar.
        const int row = c.bottom - c.top;
        EXPECT_GE(bar.top, c.top + row * 7 / 8 - 2) << c.bottom;
        EXPECT_LE(bar.top + bar.height, c.bottom);
    }
    // The value is read from the front of the shown text: +0.00 is no rise.
    EXPECT_FLOAT_EQ(industry_list::ReadBar("0.10", "+0.00 name").value, 0.0f);
    EXPECT_FLOAT_EQ(industry_list::ReadBar("0.10", "name").value, 0.0f);
    EXPECT_FLOAT_EQ(industry_list::ReadBar("x", "-1.5% name").ratio, 0.0f);
}

} // namespace
