// Prices as whole hundredths: read exactly from what is typed, written with two decimals, stepped on
// the Taiwan exchange's tick bands of each kind of instrument.
#include "shell/PriceHundredths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PriceHundredths, TypedPricesAreReadExactlyOrNotAtAll)
{
    struct Case {
        const char* text;
        bool read;
        int64_t price;
    };
    const Case cases[] = {
        { "35", true, 3500 }, { "35.5", true, 3550 }, { "35.50", true, 3550 }, { "10.15", true, 1015 },
        { ".5", true, 50 }, { "35.", true, 3500 }, { "0.01", true, 1 }, { "35.500", true, 3550 },
        { "35.505", false, 0 }, { "", false, 0 }, { ".", false, 0 }, { "-1", false, 0 }, { "1e3", false, 0 },
        { "3 5", false, 0 }, { "1.2.3", false, 0 }, { "12345678901", false, 0 }, { "9999999999.99", true, 999999999999 },
    };
    for (const Case& c : cases) {
        int64_t price = -7;
        EXPECT_EQ(ParseHundredths(c.text, price), c.read) << c.text;
        EXPECT_EQ(price, c.read ? c.price : -7) << c.text;
    }
}

TEST(PriceHundredths, WrittenWithTwoDecimalsAndReadBackFromServiceNumbers)
{
    EXPECT_EQ(FormatHundredths(3550), "35.50");
    EXPECT_EQ(FormatHundredths(1015), "10.15");
    EXPECT_EQ(FormatHundredths(5), "0.05");
    EXPECT_EQ(FormatHundredths(0), "0.00");
    EXPECT_EQ(FormatHundredths(-5), "-0.05");
    EXPECT_EQ(FormatHundredths(58550), "585.50");
    // 10.15 is 10.1499996... as a float and 10.149999999999999 as a double.
    EXPECT_EQ(HundredthsOf(static_cast<double>(10.15f)), 1015);
    EXPECT_EQ(HundredthsOf(10.15), 1015);
    EXPECT_EQ(HundredthsOf(0.0 / 0.0), 0);
}

TEST(PriceHundredths, EachKindOfInstrumentHasItsOwnTickGrid)
{
    constexpr TickTable stock = TickTable::Stock;
    constexpr TickTable etf = TickTable::Etf;
    struct Case {
        TickTable table;
        int64_t price;
        int64_t above;
        int64_t below;
        bool onTick;
    };
    const Case cases[] = {
        // Stocks: six bands, a step down from a band's bound into the band below.
        { stock, 999, 1, 1, true }, { stock, 1000, 5, 1, true }, { stock, 1003, 5, 5, false }, { stock, 4995, 5, 5, true },
        { stock, 5000, 10, 5, true }, { stock, 4990, 5, 5, true }, { stock, 5005, 10, 10, false }, { stock, 10000, 50, 10, true },
        { stock, 16025, 50, 50, false }, { stock, 17865, 50, 50, false }, { stock, 16050, 50, 50, true },
        { stock, 50000, 100, 50, true }, { stock, 58550, 100, 100, false }, { stock, 100000, 500, 100, true },
        { stock, 100500, 500, 500, true }, { stock, 0, 1, 1, false },
        // ETFs: 0.01 below 50.00, 0.05 from there on (0050's limit-up 178.65 and bid 160.25 are on it).
        { etf, 3651, 1, 1, true }, { etf, 4999, 1, 1, true }, { etf, 5000, 5, 1, true }, { etf, 5001, 5, 5, false },
        { etf, 16025, 5, 5, true }, { etf, 17865, 5, 5, true }, { etf, 16021, 5, 5, false }, { etf, 100005, 5, 5, true },
        { etf, 0, 1, 1, false },
    };
    for (const Case& c : cases) {
        const char* kind = c.table == etf ? "ETF" : "stock";
        EXPECT_EQ(TickAbove(c.price, c.table), c.above) << kind << " " << c.price;
        EXPECT_EQ(TickBelow(c.price, c.table), c.below) << kind << " " << c.price;
        EXPECT_EQ(IsOnTick(c.price, c.table), c.onTick) << kind << " " << c.price;
    }
}

} // namespace
