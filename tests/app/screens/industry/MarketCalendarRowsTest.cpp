// The market calendar's dates: the entry of a stock in a cell and its reading back, the merging of
// records into dates and types, the caption and the date a showing selects.
#include "screens/industry/MarketCalendarRows.h"

#include "tests/app/data/ShippedTablesFixture.h"

#include <gtest/gtest.h>

namespace {

using market_calendar::Event;

const std::vector<std::string> kTypes = { "A", "B", "C" };

TEST(MarketCalendarRows, EntriesCarryTheNumbersLengthAndReadBackAsPairs)
{
    EXPECT_EQ(market_calendar::Entry("1234", "X"), "41234X");
    struct Case {
        std::string cell;
        std::vector<std::string> stocks;
    };
    const Case cases[] = {
        { "41111x,42222y", { "1111", "2222" } },
        { "41234", { "1234" } },
        { "6123456note", { "123456" } },
        { ",,41111x,", { "1111" } },
        { "9123", { "123" } },
        // A first character below the digit zero takes the whole rest.
        { "#1234", { "1234" } },
        { "", {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(market_calendar::StocksOfCell(c.cell), c.stocks) << c.cell;
    // Numbers of ten characters and more are not read back: the length is read from one digit.
    EXPECT_EQ(market_calendar::StocksOfCell(market_calendar::Entry("1234567890", "v")), std::vector<std::string> { "0" });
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
    EXPECT_EQ(rows[0].cells, (std::vector<std::string> { "", "41111x,42222y", "" }));
    EXPECT_EQ(rows[0].typeNames, kTypes);
    EXPECT_EQ(rows[0].caption, "03/12(三)");
    EXPECT_EQ(rows[1].cells, (std::vector<std::string> { "43333z", "", "41111w" }));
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
        // Later dates only: no earlier date to show.
        { { "20250315", "20250320" }, "20250312", -1 },
        { { "20250310", "20250315", "20250320" }, "20250312", 0 },
        // Earlier dates only: no later date closes the search.
        { { "20250301", "20250305" }, "20250312", -1 },
        { {}, "20250312", -1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(market_calendar::ChooseDate(dated(c.dates), c.today), c.expected) << c.today;
}

} // namespace
