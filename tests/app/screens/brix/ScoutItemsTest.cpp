// The Brix scout list's rows: both pool-history topics merged, each day's rows badged by their
// side's run and numbered in time order, the type's text, and the newest first.
#include "screens/brix/ScoutItems.h"

#include "tests/support/StringTableFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Stocks(const std::vector<std::string>& elements)
{
    std::string text = "{\"stocks\":[";
    for (std::size_t i = 0; i < elements.size(); ++i)
        text += (i ? "," : "") + elements[i];
    return text + "]}";
}

std::string Signal(const std::string& time, const std::string& type, const std::string& spread = "1.5")
{
    return "{\"time\":\"" + time + "\",\"price\":\"101.5\",\"pxSpread\":\"" + spread + "\",\"pxSpreadRate\":\"1.5%\",\"type\":\""
        + type + "\"}";
}

class ScoutItems : public StringTableFixture {
protected:
    void SetUp() override
    {
        LoadTexts("0\t-\t-\t-\n6991\tL30\tL30\tL30\n6992\tL60\tL60\tL60\n6993\tL120\tL120\tL120\n6994\tL15\tL15\tL15\n"
                  "6995\tS30\tS30\tS30\n6996\tS60\tS60\tS60\n6997\tS120\tS120\tS120\n6998\tS15\tS15\tS15");
    }
};

TEST_F(ScoutItems, EachDaysRunsAndOrdinalsInTimeOrderShownNewestFirst)
{
    // Long and short signals of one day alternate across the two topics; another day starts over.
    const std::string longs = Stocks({ Signal("2025-03-12 09:10:00", "long15"), Signal("2025-03-12 09:30:00", "long30"),
        Signal("2025-03-11 13:00:00", "long60") });
    const std::string shorts = Stocks({ Signal("2025-03-12 09:20:00", "short15", "-0.5"), Signal("2025-03-12 09:40:00", "short120", "0.00") });
    const std::vector<ScoutItem> items = BuildScoutItems(longs, shorts, " triggered");
    ASSERT_EQ(items.size(), 5u);
    const struct {
        const char* date;
        const char* time;
        const char* badge;
        int ordinal;
        const char* typeText;
    } expected[] = {
        { "2025/03/12", "09:40:00 triggered", "ss", 4, "S120" },
        { "2025/03/12", "09:30:00 triggered", "ll", 3, "L30" },
        { "2025/03/12", "09:20:00 triggered", "s", 2, "S15" },
        { "2025/03/12", "09:10:00 triggered", "l", 1, "L15" },
        { "2025/03/11", "13:00:00 triggered", "l", 1, "L60" },
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].row.date, expected[i].date) << i;
        EXPECT_EQ(items[i].row.time, expected[i].time) << i;
        EXPECT_EQ(items[i].row.name, expected[i].badge) << i;
        EXPECT_EQ(items[i].ordinal, expected[i].ordinal) << i;
        EXPECT_EQ(items[i].typeText, expected[i].typeText) << i;
    }
    // The change's sign colours the price: white at 0, green below, red above.
    EXPECT_EQ(items[0].row.colour, kStrategyFlatColour);
    EXPECT_EQ(items[2].row.colour, kStrategyFallColour);
    EXPECT_EQ(items[1].row.colour, kStrategyRiseColour);
    EXPECT_EQ(items[1].row.change, "1.5(1.5%)");
}

TEST_F(ScoutItems, TypeTextsByTheirSideAndPeriod)
{
    const std::pair<const char*, int> cases[] = { { "long15", 6994 }, { "long120", 6993 }, { "short30", 6995 }, { "short60", 6996 },
        { "l45", 0 }, { "long45", 0 }, { "short", 0 }, { "x30", 0 }, { "", 0 }, { "long3", 0 } };
    for (const auto& [type, id] : cases)
        EXPECT_EQ(ScoutTypeTextId(type), id) << type;
}

TEST_F(ScoutItems, BodiesThatAreNotListsGiveNoRows)
{
    EXPECT_TRUE(BuildScoutItems("", "not json", " t").empty());
    EXPECT_TRUE(BuildScoutItems("{\"other\":1}", Stocks({ Signal("2025-03-12", "long15") }), " t").empty());
    // A row without a type cannot be counted on either side.
    EXPECT_TRUE(BuildScoutItems(Stocks({ Signal("2025-03-12 09:10:00", "") }), "", " t").empty());
}

} // namespace
