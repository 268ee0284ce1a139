#include "shell/ReportedQuarter.h"

#include <gtest/gtest.h>

namespace {

struct QuarterCase {
    int date;
    int year;
    int quarter;
    const char* key;
};

// Each deadline's last day stays with the earlier quarter; the next day moves on.
const QuarterCase kCases[] = {
    { 20240101, 2023, 3, "202303" },
    { 20240315, 2023, 3, "202303" },
    { 20240331, 2023, 3, "202303" },
    { 20240401, 2023, 4, "202304" },
    { 20240515, 2023, 4, "202304" },
    { 20240516, 2024, 1, "202401" },
    { 20240814, 2024, 1, "202401" },
    { 20240815, 2024, 2, "202402" },
    { 20241114, 2024, 2, "202402" },
    { 20241115, 2024, 3, "202403" },
    { 20241231, 2024, 3, "202403" },
};

TEST(ReportedQuarter, DeadlinesPickTheNewestPublishedQuarter)
{
    for (const QuarterCase& c : kCases) {
        const ReportedQuarter q = LatestReportedQuarter(c.date);
        EXPECT_EQ(q.year, c.year) << c.date;
        EXPECT_EQ(q.quarter, c.quarter) << c.date;
        EXPECT_EQ(q.Key(), c.key) << c.date;
        EXPECT_EQ(q.Number(), c.year * 100 + c.quarter) << c.date;
    }
}

} // namespace
