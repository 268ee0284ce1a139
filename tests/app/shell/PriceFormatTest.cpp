#include "shell/PriceFormat.h"

#include <gtest/gtest.h>

#include <vector>

TEST(PriceFormat, TicksByBand)
{
    struct Case {
        float price;
        float up;
        float down;
    };
    const Case cases[] = {
        { 9.99f, 0.0100005f, 0.0100005f }, { 10, 0.0500005f, 0.0100005f }, { 49.95f, 0.0500005f, 0.0500005f },
        { 50, 0.1000005f, 0.0500005f },    { 100, 0.5000005f, 0.1000005f }, { 499.5f, 0.5000005f, 0.5000005f },
        { 500, 1.0000005f, 0.5000005f },   { 1000, 5.0000005f, 1.0000005f }, { 1005, 5.0000005f, 5.0000005f },
        { 0, 0.0100005f, 0.0100005f },
    };
    for (const Case& c : cases) {
        const auto [up, down] = GetPriceTicks(c.price);
        EXPECT_EQ(up, c.up) << c.price;
        EXPECT_EQ(down, c.down) << c.price;
    }
}

TEST(PriceFormat, DecimalsAndTexts)
{
    struct Case {
        float price;
        const char* format;
        int hundredths;
        const char* text;
    };
    const Case cases[] = {
        { 9.5f, "%.02f", 1, "9.50" },       { 49.99f, "%.02f", 5, "49.99" }, { 50, "%.01f", 10, "50.0" },
        { 123.46f, "%.01f", 50, "123.5" },  { 500, "%.0f", 100, "500" },     { 1234.5f, "%.0f", 500, "1234" },
        { 1e30f, "%.0f", 500, "1000000015047466219876688855040" },
    };
    for (const Case& c : cases) {
        std::string format;
        EXPECT_EQ(GetPriceFormat(c.price, format), c.hundredths) << c.price;
        EXPECT_EQ(format, c.format) << c.price;
        std::string text;
        FormatPrice(c.price, text);
        EXPECT_EQ(text, c.text) << c.price;
    }
}

// An ETF moves by 0.01 below 50 and by 0.05 from there on, so its prices always show two decimals:
// 153.45 is never written "153.4" (the stock's one-decimal band of 50 to 500).
TEST(PriceFormat, AnEtfsPricesKeepTheDecimalsOfItsOwnTicks)
{
    struct Case {
        float price;
        int hundredths;
        const char* text;
        float up;
        float down;
    };
    const Case cases[] = {
        { 9.99f, 1, "9.99", 0.0100005f, 0.0100005f },      { 49.99f, 1, "49.99", 0.0100005f, 0.0100005f },
        { 50, 5, "50.00", 0.0500005f, 0.0100005f },        { 153.45f, 5, "153.45", 0.0500005f, 0.0500005f },
        { 1234.55f, 5, "1234.55", 0.0500005f, 0.0500005f },
    };
    for (const Case& c : cases) {
        std::string format;
        EXPECT_EQ(GetPriceFormat(c.price, format, TickTable::Etf), c.hundredths) << c.price;
        EXPECT_EQ(format, "%.02f") << c.price;
        std::string text;
        FormatPrice(c.price, text, TickTable::Etf);
        EXPECT_EQ(text, c.text) << c.price;
        const auto [up, down] = GetPriceTicks(c.price, TickTable::Etf);
        EXPECT_EQ(up, c.up) << c.price;
        EXPECT_EQ(down, c.down) << c.price;
    }
    std::string stock;
    FormatPrice(153.45f, stock);
    EXPECT_EQ(stock, "153.4") << "a stock's own band is one decimal there";
}

// A level's text is written from its whole hundredths with the decimals of its band (or those given),
// so that every band's prices read as themselves.
TEST(PriceFormat, LevelTextsFromHundredths)
{
    const struct {
        int64_t hundredths;
        TickTable table;
        const char* text;
    } byBand[] = {
        { 999, TickTable::Stock, "9.99" }, { 1865, TickTable::Stock, "18.65" }, { 4080, TickTable::Stock, "40.80" },
        { 5000, TickTable::Stock, "50.0" }, { 7030, TickTable::Stock, "70.3" }, { 15350, TickTable::Stock, "153.5" },
        { 57800, TickTable::Stock, "578" }, { 100500, TickTable::Stock, "1005" }, { 1865, TickTable::Etf, "18.65" },
        { 15335, TickTable::Etf, "153.35" }, { 100500, TickTable::Etf, "1005.00" }, { 0, TickTable::Stock, "0.00" },
    };
    for (const auto& c : byBand)
        EXPECT_EQ(PriceLevelText(c.hundredths, c.table), c.text) << c.hundredths;
    const struct {
        int64_t hundredths;
        int decimals;
        const char* text;
    } byDecimals[] = { { 4080, 2, "40.80" }, { 4080, 1, "40.8" }, { 4085, 1, "40.9" }, { 4050, 0, "41" }, { 4049, 0, "40" },
        { -5, 2, "-0.05" }, { -4, 1, "0.0" }, { 7, 2, "0.07" } };
    for (const auto& c : byDecimals)
        EXPECT_EQ(PriceLevelText(c.hundredths, c.decimals), c.text) << c.hundredths << " " << c.decimals;
}

// The prices on a table's tick grid between two prices, each with its band's tick; the last band goes
// on above its bound.
TEST(PriceFormat, TickLadders)
{
    struct Case {
        const char* what;
        TickTable table;
        int low, high;
        std::vector<int> levels;
        std::vector<int> ticks;
    };
    const Case cases[] = {
        { "a stock across 50.00", TickTable::Stock, 4990, 5020, { 4990, 4995, 5000, 5010, 5020 }, { 5, 5, 10, 10, 10 } },
        { "a stock from the first tick", TickTable::Stock, -5, 2, { 1, 2 }, { 1, 1 } },
        { "a stock's low between two levels", TickTable::Stock, 10003, 10100, { 10050, 10100 }, { 50, 50 } },
        { "an ETF across 50.00", TickTable::Etf, 4998, 5010, { 4998, 4999, 5000, 5005, 5010 }, { 1, 1, 5, 5, 5 } },
        { "an ETF at 153", TickTable::Etf, 15340, 15350, { 15340, 15345, 15350 }, { 5, 5, 5 } },
        { "an empty span", TickTable::Etf, 200, 100, {}, {} },
    };
    for (const Case& c : cases) {
        std::vector<int> levels, ticks;
        for (const TickLevel& level : TickLadder(c.low, c.high, c.table)) {
            levels.push_back(level.hundredths);
            ticks.push_back(level.tick);
        }
        EXPECT_EQ(levels, c.levels) << c.what;
        EXPECT_EQ(ticks, c.ticks) << c.what;
    }
}

TEST(PriceFormat, RoundPriceRange)
{
    float top = 0;
    float bottom = 0;
    std::string format;
    RoundPriceRange(105.2f, 98.7f, 4, top, bottom, format);
    EXPECT_FLOAT_EQ(top, 105.500005f);
    EXPECT_FLOAT_EQ(bottom, 98.700005f);
    EXPECT_EQ(format, "%.01f");

    // A span of whole steps keeps its top; zero steps count as one.
    RoundPriceRange(10.4f, 10.0f, 0, top, bottom, format);
    EXPECT_FLOAT_EQ(top, 10.4f + 0.000005f);
    EXPECT_EQ(format, "%.02f");

    // Every price alike (a stock locked at its limit): one step above it, never a span of nothing.
    for (const float price : { 9.5f, 55.0f, 1200.0f }) {
        RoundPriceRange(price, price, 6, top, bottom, format);
        EXPECT_GT(top - bottom, 0.0f) << price;
        EXPECT_FLOAT_EQ(bottom, price + 0.000005f) << price;
    }
}

TEST(PriceFormat, BigTradeLabels)
{
    struct Case {
        float price;
        int units;
        int label;
    };
    const Case cases[] = {
        { 45, 30, 169 }, { 45, 15, 161 }, { 600, 5, 161 }, { 600, 4, -1 }, { 20, 40, 161 }, { 20, 41, 169 },
        { 29.99f, 14, 161 }, { 30, 17, 161 }, { 150, 14, 169 }, { 150, 8, -1 }, { 300, 7, 161 }, { -1, 1, -1 },
        { 0, 100, -1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(BigTradeLabel(c.price, c.units), c.label) << c.price << " x " << c.units;

    EXPECT_EQ(BigTradeLabelByRatio(0, 81, 10, 7), 169);
    EXPECT_EQ(BigTradeLabelByRatio(0, 41, 10, 7), 161);
    EXPECT_EQ(BigTradeLabelByRatio(0, 40, 10, 7), 0);
    EXPECT_EQ(BigTradeLabelByRatio(0, 40, 0, 7), 7);
}
