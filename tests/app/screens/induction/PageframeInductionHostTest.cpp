// The stock page frame as the induction tab's host: its quote snapshot is today's live trade only
// while the trade is of today's regular session.
#include "Plinth/base/TaiwanClock.h"
#include "screens/induction/PageframeInductionHost.h"
#include "tests/support/TaiwanMoment.h"
#include "ui/StockInfo.h"
#include "ui/StockPageHost.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

// Checks which quotes the host reports as a live trade, using a stub page whose price, exchange
// and match time come from a table of cases. The fixture freezes the clock before each case, and
// the test fills the page, wraps it in the host and compares the returned flag.
class QuotedPage : public StockPageHost {
public:
    const std::string& GetCurrentSymbol() const override { return symbol; }
    StockInfo* GetOpenedStock() const override { return &stock; }
    void ConsumeRealtimeItems() override { }
    std::string symbol { "2330" };
    // Mutable because the const GetOpenedStock hands out a non-const pointer to it.
    mutable StockInfo stock;
};

struct TradeCase {
    const char* name;
    const char* exchange;
    const char* matchTime;
    bool live;
};

class PageframeInductionHostTest : public ::testing::TestWithParam<TradeCase> {
protected:
    void SetUp() override { TaiwanClock::Freeze(TaiwanMoment(14, 40)); }
    // The clock is set through static calls, so without this later tests in the process would
    // still run at 14:40.
    void TearDown() override { TaiwanClock::UseSystemClock(); }
};

TEST_P(PageframeInductionHostTest, OnlyTodaysSessionTradesReachTheLiveBar)
{
    const TradeCase& c = GetParam();
    QuotedPage page;
    page.lastPrice = 580;
    page.dayHigh = 585;
    page.dayLow = 570;
    page.totalVolume = 12000;
    page.exchange = c.exchange;
    page.matchTime = c.matchTime;
    PageframeInductionHost host(page);
    InductionLiveTrade trade;
    EXPECT_EQ(host.LiveTrade(trade), c.live) << c.name;
    // Price and time are compared only for a live trade; a refused one is judged by the flag
    // alone.
    if (c.live) {
        EXPECT_EQ(trade.price, 580);
        EXPECT_EQ(trade.time, c.matchTime);
    }
}

// The exchange decides the cutoff: 14:30:00 is refused for TSE but live for ES. The last case
// carries today's date, so only its unreadable clock part can refuse it.
INSTANTIATE_TEST_SUITE_P(Trades, PageframeInductionHostTest,
    ::testing::Values(TradeCase { "in the session", "TSE", "2025/03/12 10:15:00", true },
        TradeCase { "the closing trade", "TSE", "2025/03/12 13:30:00", true },
        TradeCase { "an after-hours trade", "TSE", "2025/03/12 14:30:00", false },
        TradeCase { "a minute after the close", "OTC", "2025/03/12 13:31:00", false },
        TradeCase { "an emerging stock in its longer day", "ES", "2025/03/12 14:30:00", true },
        TradeCase { "an emerging stock after its close", "ES", "2025/03/12 15:01:00", false },
        TradeCase { "yesterday's trade", "TSE", "2025/03/11 10:15:00", false },
        TradeCase { "a time without a clock", "TSE", "2025/03/12 xx:yy:zz", false }),
    [](const ::testing::TestParamInfo<TradeCase>& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "yesterday's trade"
        // becomes "yesterday_s_trade"; the results must stay unique.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

} // namespace
