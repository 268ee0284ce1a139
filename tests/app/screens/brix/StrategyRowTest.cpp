// The Brix induction page's strategy rows: what a topic message and an energy surge give, the
// pool rows' names by their day's runs, the order of the rows and what a strategy code shows.
#include "screens/brix/StrategyRow.h"

#include "data/WarningRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kSuffix = " triggered";

StrategyRow Row(const std::string& date, const std::string& time, const std::string& kind, int32_t category)
{
    StrategyRow row;
    row.date = date;
    row.time = time;
    row.kind = kind;
    row.category = category;
    row.name = kind + std::to_string(category);
    return row;
}

std::string Stocks(const std::vector<std::string>& elements)
{
    std::string text = "{\"stocks\":[";
    for (std::size_t i = 0; i < elements.size(); ++i)
        text += (i ? "," : "") + elements[i];
    return text + "]}";
}

std::string Signal(const std::string& time, const std::string& type, const std::string& spread = "1.5")
{
    return "{\"time\":\"" + time + "\",\"price\":\"101.5\",\"pxSpread\":\"" + spread
        + "\",\"pxSpreadRate\":\"1.5%\",\"type\":\"" + type + "\"}";
}

std::vector<std::string> Names(const std::vector<StrategyRow>& rows)
{
    std::vector<std::string> names;
    for (const StrategyRow& row : rows)
        names.push_back(row.date + " " + row.name);
    return names;
}

} // namespace

TEST(StrategyRows, ATopicMessageGivesOneNamedRowPerSignalWithItsDateTimeChangeAndColour)
{
    const std::string message = Stocks({ Signal("2024-01-05 10:15:30", "x", "-0.5"), Signal("2024-01-05 10:16:00", "x", "0"),
        Signal("2024-01-05 10:17:00", "x", "abc"), Signal("2024-01", "x") });
    const auto rows = TopicRows(message, "Turnover", "s", CategoryTurnover, kSuffix);
    ASSERT_EQ(rows.size(), 3u) << "a time without a time of day gives no row";
    EXPECT_EQ(rows[0].date, "2024/01/05");
    EXPECT_EQ(rows[0].time, "10:15:30 triggered");
    EXPECT_EQ(rows[0].name, "Turnover");
    EXPECT_EQ(rows[0].kind, "s") << "the list's side, not the message's type";
    EXPECT_EQ(rows[0].price, "101.5");
    EXPECT_EQ(rows[0].change, "-0.5(1.5%)");
    EXPECT_EQ(rows[0].colour, kStrategyFallColour);
    EXPECT_EQ(rows[1].colour, kStrategyFlatColour);
    EXPECT_EQ(rows[2].colour, kStrategyFlatColour) << "a change that is no number";
    EXPECT_TRUE(TopicRows("not json", "n", "l", 0, kSuffix).empty());
    EXPECT_TRUE(TopicRows("{\"other\":1}", "n", "l", 0, kSuffix).empty());
}

TEST(StrategyRows, AnEnergySurgeRowFormatsItsNumbersAndSignsItsChange)
{
    StrategyRow row;
    ASSERT_TRUE(EnergySurgeRow("2024/01/05 10:15:30", 580.0f, 1.2f, 2.5f, "Surge", kSuffix, row));
    EXPECT_EQ(row.date, "2024/01/05");
    EXPECT_EQ(row.time, "10:15:30 triggered");
    EXPECT_EQ(row.price, "580.00");
    EXPECT_EQ(row.change, "+1.20(+2.50%)");
    EXPECT_EQ(row.colour, 0x3B3BE1);
    EXPECT_EQ(row.kind, "l");
    EXPECT_EQ(row.category, CategoryEnergySurge);
    ASSERT_TRUE(EnergySurgeRow("2024/01/05 10:15:30", 580.0f, 0.0f, 0.0f, "Surge", kSuffix, row));
    EXPECT_EQ(row.change, "0.00(0.00%)");
    EXPECT_EQ(row.colour, 0xFFFFFF);
    ASSERT_TRUE(EnergySurgeRow("2024/01/05 10:15:30", 580.0f, -3.0f, -0.5f, "Surge", kSuffix, row));
    EXPECT_EQ(row.change, "-3.00(-0.50%)");
    EXPECT_EQ(row.colour, 0x31A931);
    EXPECT_FALSE(EnergySurgeRow("202401051015", 1, 1, 1, "Surge", kSuffix, row)) << "twelve digits hold no time of day";
}

TEST(StrategyRows, PoolRowsCountTheirDaysSignalsAndSkipTheWarningDaysHistory)
{
    // Three long signals and a short one on 01/04, one long on 01/03; the histories list them
    // oldest first.
    const std::string longHistory = Stocks({ Signal("2024-01-03 09:30:00", "l"), Signal("2024-01-04 09:10:00", "l"),
        Signal("2024-01-04 10:00:00", "l"), Signal("2024-01-04 11:00:00", "l") });
    const std::string shortHistory = Stocks({ Signal("2024-01-04 09:20:00", "s"), Signal("2024-01-05 09:05:00", "s") });
    auto rows = PoolRows(nullptr, longHistory, shortHistory, kSuffix);
    EXPECT_EQ(Names(rows), (std::vector<std::string> { "2024/01/05 s", "2024/01/04 lll", "2024/01/04 ll",
                               "2024/01/04 s", "2024/01/04 l", "2024/01/03 l" }));

    // Today's warnings come first, named by their own runs; the histories' rows of their day go.
    WarningRecord warnings;
    warnings.types = { "l", "s", "l" };
    warnings.times = { "2024-01-05 09:01:00", "2024-01-05 09:02:00", "2024-01-05 09:03:00" };
    warnings.prices = { 100.5f, 101.0f, 99.25f };
    warnings.priceSpreads = { 1.0f, -1.0f, 0.0f };
    warnings.spreadTexts = { "1(1%)", "-1(-1%)", "0(0%)" };
    rows = PoolRows(&warnings, longHistory, shortHistory, kSuffix);
    EXPECT_EQ(Names(rows), (std::vector<std::string> { "2024/01/05 ll", "2024/01/05 s", "2024/01/05 l",
                               "2024/01/04 lll", "2024/01/04 ll", "2024/01/04 s", "2024/01/04 l", "2024/01/03 l" }));
    EXPECT_EQ(rows[0].price, "99.25");
    EXPECT_EQ(rows[1].colour, kStrategyFallColour);
    for (const StrategyRow& row : rows)
        EXPECT_EQ(row.category, CategoryPool);
}

TEST(StrategyRows, NewestFirstThenTheHigherCategory)
{
    std::vector<StrategyRow> rows = { Row("2024/01/05", "10:00:00", "l", CategoryInfantry),
        Row("2024/01/05", "10:00:00", "l", CategoryEnergySurge), Row("2024/01/05", "10:00:00", "l", CategoryPool),
        Row("2024/01/06", "09:00:00", "l", CategoryTurnover), Row("2024/01/05", "09:00:00", "l", CategoryVolumeEnergy) };
    SortNewestFirst(rows);
    std::vector<int32_t> order;
    for (const StrategyRow& row : rows)
        order.push_back(row.category);
    EXPECT_EQ(order, (std::vector<int32_t> { CategoryTurnover, CategoryEnergySurge, CategoryPool, CategoryInfantry,
                         CategoryVolumeEnergy }));
}

TEST(StrategyRows, TheCodeChoosesTheListAndForTheFirstThreeTheSide)
{
    const std::vector<StrategyRow> turnover = { Row("2024/01/05", "09:00:01", "l", 0), Row("2024/01/05", "09:00:02", "s", 0) };
    const std::vector<StrategyRow> infantry = { Row("2024/01/05", "09:00:03", "l", 1), Row("2024/01/05", "09:00:04", "s", 1) };
    const std::vector<StrategyRow> pool = { Row("2024/01/05", "09:00:05", "ll", 2), Row("2024/01/05", "09:00:06", "sx", 2) };
    const std::vector<StrategyRow> surge = { Row("2024/01/04", "09:00:07", "l", 3) };
    const std::vector<StrategyRow> ve1 = { Row("2024/01/04", "09:00:08", "l", 4) };
    const std::vector<StrategyRow> ve2 = { Row("2024/01/04", "09:00:09", "l", 4) };
    const StrategyLists lists = { &turnover, &infantry, &pool, &surge, &ve1, &ve2 };
    const auto shown = [&lists](int code) {
        std::vector<std::string> names;
        for (const StrategyRow& row : MergeDisplayRows(lists, code))
            names.push_back(row.name);
        return names;
    };
    const struct {
        int code;
        std::vector<std::string> names;
    } cases[] = {
        { 0, { "sx2", "ll2", "s1", "l1", "s0", "l0", "l4", "l4", "l3" } },
        { 1, { "l0" } },
        { 11, { "s0" } },
        { 12, { "s1" } },
        { 3, { "ll2" } },
        { 13, { "sx2" } },
        { 4, { "l3" } },
        { 14, { "l3" } },
        { 24, { "l3" } },
        { 5, { "l4" } },
        { 10, {} },
        { 7, {} },
        { 8, {} },
        { 19, {} },
        { -1, {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(c.code), c.names) << "code " << c.code;
}

TEST(StrategyRows, TheFirstRowOfEachDateCarriesTheHeader)
{
    const std::vector<StrategyRow> one = { Row("2024/01/05", "09:00:02", "l", 0), Row("2024/01/05", "09:00:01", "l", 0),
        Row("2024/01/04", "09:00:00", "l", 0) };
    const std::vector<StrategyRow> none;
    const auto rows = MergeDisplayRows({ &one, &none, &none, &none, &none, &none }, 0);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].firstOfDate);
    EXPECT_FALSE(rows[1].firstOfDate);
    EXPECT_TRUE(rows[2].firstOfDate);
}
