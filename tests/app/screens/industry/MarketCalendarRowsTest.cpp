// The market calendar's dates: the events kept with their stocks and values, the merging of records
// into dates and types, the caption and the date a showing selects.
#include "screens/industry/MarketCalendarRows.h"

#include "tests/app/data/ShippedTablesFixture.h"

#include <gtest/gtest.h>

namespace {

using market_calendar::Event;

const std::vector<std::string> kTypes = { "A", "B", "C" };

TEST(MarketCalendarRows, EventsKeepTheirStockAndValueWhateverTheNumbersLength)
{
    std::vector<MarketCalendarRecord> rows;
    market_calendar::AddEvent(rows, kTypes, { "1111", "x", "20250312", 0 });
    market_calendar::AddEvent(rows, kTypes, { "2222", "y", "20250312", 0 });
    market_calendar::AddEvent(rows, kTypes, { "1234567890", "v,w", "20250312", 0 });
    market_calendar::AddEvent(rows, kTypes, { "1111", "x", "20250312", 0 });
    ASSERT_EQ(rows.size(), 1u);
    const std::vector<MarketCalendarEntry> expected = { { "1111", "x" }, { "2222", "y" }, { "1234567890", "v,w" }, { "1111", "x" } };
    EXPECT_EQ(rows[0].cells[0], expected);
    EXPECT_EQ(market_calendar::StocksOfCell(rows[0].cells[0]),
        (std::vector<std::string> { "1111", "2222", "1234567890", "1111" }));
}

class MarketCalendarCaptions : public ShippedTablesFixture { };

TEST_F(MarketCalendarCaptions, RecordsMergeByDateInTheirOrderWithTheCaptionOfTheDate)
{
    std::vector<MarketCalendarRecord> rows;
    const Event events[] = {
        { "1111", "x", "20250312", 1 },
        { "3333", "z", "20250301", 0 },
        { "2222", "y", "20250312", 1 },
        { "1111", "w", "20250301", 2 },
        { "4444", "q", "20250312", 3 }, // no such type
        { "5555", "q", "20250312", -1 },
    };
    for (const Event& event : events)
        market_calendar::AddEvent(rows, kTypes, event);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].date, "20250312");
    using Cell = std::vector<MarketCalendarEntry>;
    EXPECT_EQ(rows[0].cells, (std::vector<Cell> { {}, { { "1111", "x" }, { "2222", "y" } }, {} }));
    EXPECT_EQ(rows[0].typeNames, kTypes);
    EXPECT_EQ(rows[0].caption, "03/12(三)");
    EXPECT_EQ(rows[1].cells, (std::vector<Cell> { { { "3333", "z" } }, {}, { { "1111", "w" } } }));
    EXPECT_EQ(rows[1].caption, "03/01(六)");
    EXPECT_FALSE(rows[0].selected);
    // A date that is no date still makes a row, captioned from what could be read.
    market_calendar::AddEvent(rows, kTypes, { "1111", "x", "soon", 0 });
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].caption.substr(0, 5), "00/00");
}

TEST(MarketCalendarRows, TodayOrElseTheLastDateBeforeTodayIsChosen)
{
    const auto dated = [](std::vector<std::string> dates) {
        std::vector<MarketCalendarRecord> rows;
        for (std::string& date : dates)
            rows.push_back({ 0, 0, std::move(date), {}, {}, {}, false });
        return rows;
    };
    struct Case {
        std::vector<std::string> dates;
        std::string today;
        int expected;
    };
    const Case cases[] = {
        { { "20250301", "20250312", "20250320" }, "20250312", 1 },
        { { "20250301", "20250305", "20250310" }, "20250307", 1 },
        { { "20250320", "20250301", "20250312" }, "20250312", 2 },
        // Later dates only: the nearest of them, so that the page never stands without a date.
        { { "20250320", "20250315" }, "20250312", 1 },
        { { "20250310", "20250315", "20250320" }, "20250312", 0 },
        // Earlier dates only (a calendar of a day long gone): the latest of them.
        { { "20250301", "20250305" }, "20250312", 1 },
        { { "20250305" }, "20250312", 0 },
        { {}, "20250312", -1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(market_calendar::ChooseDate(dated(c.dates), c.today), c.expected) << c.today;
}

} // namespace
