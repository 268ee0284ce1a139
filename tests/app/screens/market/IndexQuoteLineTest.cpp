// The quote lines above the index mini charts: colour and change texts, the pre-open hours in which
// the previous session's change is not shown, and the document built from the viewer's format.
#include "screens/market/IndexQuoteLine.h"
#include "shell/StringPreset.h"
#include "tests/app/data/ShippedTablesFixture.h"
#include "tests/support/StreamTestSupport.h"

#include "Plinth/base/TaiwanClock.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

// 2025-03-12 at hh:mm, Taiwan time, as UTC seconds.
int64_t At(int hour, int minute)
{
    return stream_test::TradingMorningUtc + ((hour - 10) * 60 + minute - 30) * 60;
}

class IndexQuoteLine : public ShippedTablesFixture {
protected:
    void TearDown() override
    {
        TaiwanClock::UseSystemClock();
        ShippedTablesFixture::TearDown();
    }
};

TEST_F(IndexQuoteLine, TheChangeTextCarriesItsMarkSignAndPercentage)
{
    struct Case {
        double change, percent;
        const char* colour;
        std::string text;
    };
    const Case cases[] = {
        { 12.34, 0.0654, "#e13b3b", GetString(1) + "+12.34(+0.07%)" },
        { -5, -0.026, "#31a931", GetString(2) + "-5.00(-0.03%)" },
        { 0, 0, "#ffffff", " 0.00(0.00%)" },
        // A change that rounds to 0.00 shows as none; a percentage that rounds to zero has no sign.
        { 0.004, 0.00002, "#ffffff", " 0.00(0.00%)" },
        { -0.001, -0.00001, "#ffffff", " 0.00(0.00%)" },
        { 0.5, 0.002, "#e13b3b", GetString(1) + "+0.50(0.00%)" },
    };
    for (const Case& c : cases) {
        const QuoteChange described = DescribeQuoteChange(c.change, c.percent);
        EXPECT_EQ(described.color, c.colour);
        EXPECT_EQ(described.text, c.text);
    }
}

TEST_F(IndexQuoteLine, BeforeTheOpenOfATradingDayTheChangeIsNotShown)
{
    struct Case {
        int hour, minute;
        bool tradingDay;
        bool indexHidden, futureHidden;
    };
    const Case cases[] = {
        { 8, 24, true, false, false },
        { 8, 25, true, true, true },
        { 8, 40, true, true, true },
        { 8, 44, true, true, true },
        { 8, 45, true, true, false },
        { 8, 50, true, true, false },
        { 8, 59, true, true, false },
        { 9, 0, true, false, false },
        { 8, 40, false, false, false },
    };
    for (const Case& c : cases) {
        TaiwanClock::Freeze(At(c.hour, c.minute));
        EXPECT_EQ(IndexChangeHidden(c.tradingDay), c.indexHidden) << c.hour << ":" << c.minute << " " << c.tradingDay;
        EXPECT_EQ(FutureChangeHidden(c.tradingDay), c.futureHidden) << c.hour << ":" << c.minute << " " << c.tradingDay;
    }
}

TEST_F(IndexQuoteLine, TheDocumentIsTheViewersFormatFilledAndTheAmountOrVolume)
{
    const std::vector<std::string> index = IndexQuoteDocument("[%s %s][%s %s] %s", 20367.15, 51.8, 0.25, 167877520000.0);
    ASSERT_EQ(index.size(), 3u);
    EXPECT_EQ(index[0], "<b>");
    EXPECT_EQ(index[1], "[#e13b3b 20367.15][#e13b3b " + GetString(1) + "+51.80(+0.25%)] " + GetString(138, 1678.7752));
    EXPECT_EQ(index[2], "</b>");

    const std::vector<std::string> future = FutureQuoteDocument("%s %s %s %s %s", 21990, 22000, false, 123456);
    EXPECT_EQ(future[1], "#31a931 21990.00 #31a931 " + GetString(2) + "-10.00(-0.05%) " + GetString(122, std::string("123,456")));
    // Hidden before the open, or without a reference (a quote that has none): no change, as the
    // index bar shows it, never the price itself as a rise. Before the open the volume beside it is
    // the finished session's: it is not shown with the new reference.
    for (const auto& [reference, hidden, tail] : { std::tuple { 22000.0, true, std::string() },
             std::tuple { 0.0, false, GetString(122, std::string("5")) } }) {
        const std::vector<std::string> none = FutureQuoteDocument("%s %s %s %s %s", 21990, reference, hidden, 5);
        EXPECT_EQ(none[1], "#ffffff 21990.00 #ffffff  0.00(0.00%) " + tail) << reference;
    }
    // The indices likewise: before the open no change and no turnover of the finished session.
    EXPECT_EQ(IndexQuoteDocument("[%s %s][%s %s] %s", 20367.15, 51.8, 0.25, 167877520000.0, true)[1],
        "[#ffffff 20367.15][#ffffff  0.00(0.00%)] ");
    // A format that asks for more than it is given, or for the wrong kind, prints nothing there.
    EXPECT_EQ(IndexQuoteDocument("%s %d %n", 1, 0, 0, 0)[1], "#ffffff  %n");
}

} // namespace
