// The financial report tab's request chain over a data hub on a recording connection: which steps
// pass over held lists in the same frame, what each reply arms, and when a refused step goes again.
#include "tests/app/screens/report/ReportFixture.h"

#include "data/DataHubEvents.h"
#include "screens/report/ReportRequestChain.h"

#include <gtest/gtest.h>

namespace {

class ReportChain : public ReportFixture {
protected:
    // The data-set codes of the requests sent since the last call.
    std::vector<std::string> Sent()
    {
        std::vector<std::string> codes;
        for (const RefPtr<HTTPRequest>& request : connection.sent) {
            for (const char* code : { "BU1-10001a", "BU1-12181a", "BU1-12179a", "BU25-15026a", "BU1-10038a", "BU1-10011a",
                     "BU1-10028a", "BU25-15027a", "BU25-15031a", "BU25-14681a" }) {
                if (request->url.find(code) != std::string::npos)
                    codes.push_back(code);
            }
        }
        connection.sent.clear();
        return codes;
    }
    void Days(int count)
    {
        hub.dayKLineList.Clear();
        for (int i = 0; i < count; ++i)
            Day(std::to_string(20240101 + i), 100);
    }
    // Every list of the chain held for the stock, except the one of the step named.
    void HoldAllBut(int step)
    {
        Days(step == ReportRequestChain::DayCandles ? 0 : 31);
        if (step != ReportRequestChain::WeekCandles)
            Candle(hub.weekKLineList, "20240105", 100);
        if (step != ReportRequestChain::MonthCandles)
            Candle(hub.monthKLineList, "20240131", 100);
        if (step != ReportRequestChain::Performance)
            Quarter("202404", {});
        if (step != ReportRequestChain::PerformanceSummary)
            Summary("202404", {});
        if (step != ReportRequestChain::Dividends)
            DividendYear("2024");
        if (step != ReportRequestChain::MonthlyRevenue)
            Month("202412", 1);
        if (step != ReportRequestChain::CapitalExpenditure)
            Expenditure("2024", -1);
        if (step != ReportRequestChain::BasicData)
            Basic("2024");
    }
    bool Frame(float seconds = 0.016f) { return chain.Run(hub, symbol, "AnalyseReportUI", seconds); }

    ReportRequestChain chain;
};

TEST_F(ReportChain, HeldListsPassInTheSameFrame)
{
    // 31 day candles pass step A: the week candles are asked for in the same frame.
    Days(31);
    chain.Restart();
    EXPECT_FALSE(Frame());
    EXPECT_EQ(Sent(), (std::vector<std::string> { "BU1-12181a" }));

    // 30 are too few.
    Days(30);
    chain.Restart();
    Frame();
    EXPECT_EQ(Sent(), (std::vector<std::string> { "BU1-10001a" }));

    // Everything held: the rows are built in the first frame, without a request.
    HoldAllBut(-1);
    chain.Restart();
    EXPECT_FALSE(Frame(0)); // a frame that counts no time runs nothing out
    EXPECT_TRUE(Frame());
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(chain.IsIdle());
}

TEST_F(ReportChain, EachStepAsksForItsOwnListOnly)
{
    const std::vector<std::pair<int, const char*>> steps = { { ReportRequestChain::DayCandles, "BU1-10001a" },
        { ReportRequestChain::WeekCandles, "BU1-12181a" }, { ReportRequestChain::MonthCandles, "BU1-12179a" },
        { ReportRequestChain::Performance, "BU25-15026a" }, { ReportRequestChain::PerformanceSummary, "BU1-10038a" },
        { ReportRequestChain::Dividends, "BU1-10011a" }, { ReportRequestChain::MonthlyRevenue, "BU25-15027a" },
        { ReportRequestChain::CapitalExpenditure, "BU25-15031a" }, { ReportRequestChain::BasicData, "BU25-14681a" } };
    for (const auto& [step, code] : steps) {
        SCOPED_TRACE(code);
        for (auto* list : { &hub.weekKLineList, &hub.monthKLineList })
            list->Clear();
        hub.performanceList.Clear();
        hub.performanceSummaryList.Clear();
        hub.seasonDividendList.Clear();
        hub.monthlyRevenueList.Clear();
        hub.capitalExpenditureList.Clear();
        hub.basicDataList.Clear();
        HoldAllBut(step);
        chain.Restart();
        EXPECT_FALSE(Frame());
        EXPECT_EQ(Sent(), (std::vector<std::string> { code }));
    }
}

TEST_F(ReportChain, AListOfAnotherStockIsNotHeld)
{
    HoldAllBut(-1);
    Key(hub.seasonDividendList, "2317");
    chain.Restart();
    EXPECT_FALSE(Frame());
    EXPECT_EQ(Sent(), (std::vector<std::string> { "BU1-10011a" }));
    // Its late reply arms nothing; the reply for the stock shown arms the next step.
    EXPECT_EQ(chain.OnReply(hub, symbol, EventSeasonDividendsReady, 0, 0), ReportRequestChain::Reply::Ignored);
    EXPECT_TRUE(chain.IsIdle());
    Key(hub.seasonDividendList, symbol);
    EXPECT_EQ(chain.OnReply(hub, symbol, EventSeasonDividendsReady, 0, 0), ReportRequestChain::Reply::Waiting);
    EXPECT_GT(chain.countdowns[ReportRequestChain::MonthlyRevenue], 0);
    EXPECT_TRUE(Frame());
}

TEST_F(ReportChain, RepliesArmTheNextStep)
{
    struct Case {
        int event;
        int sub;
        int armed;
    };
    HoldAllBut(-1);
    const Case cases[] = {
        { EventKLineReady, 1, ReportRequestChain::WeekCandles },
        { EventKLineReady, 2, ReportRequestChain::MonthCandles },
        { EventKLineReady, 3, ReportRequestChain::Performance },
        { EventPerformanceReady, 0, ReportRequestChain::PerformanceSummary },
        { EventPerformanceSummaryReady, 0, ReportRequestChain::Dividends },
        { EventSeasonDividendsReady, 0, ReportRequestChain::MonthlyRevenue },
        { EventMonthlyRevenueReady, 0, ReportRequestChain::CapitalExpenditure },
        { EventCapitalExpenditureReady, 0, ReportRequestChain::BasicData },
    };
    for (const Case& c : cases) {
        chain.Stop();
        EXPECT_EQ(chain.OnReply(hub, symbol, c.event, 0, c.sub), ReportRequestChain::Reply::Waiting) << c.event;
        EXPECT_FLOAT_EQ(chain.countdowns[static_cast<std::size_t>(c.armed)], ReportRequestChain::kNextFrame) << c.event;
    }
    chain.Stop();
    EXPECT_EQ(chain.OnReply(hub, symbol, EventKLineReady, 0, 4), ReportRequestChain::Reply::Ignored);
    EXPECT_EQ(chain.OnReply(hub, symbol, EventBasicDataReady, 0, 0), ReportRequestChain::Reply::BuildRows);
    EXPECT_TRUE(chain.IsIdle());
    EXPECT_FALSE(ReportRequestChain::IsChainReply(EventEtfDividendsReady));
}

// A stock without week candles is answered with none once: the chain goes on to the month
// candles and ends, instead of asking for the week again after every empty reply.
TEST_F(ReportChain, AnEmptyWeekAnswerIsAnAnswer)
{
    HoldAllBut(ReportRequestChain::WeekCandles);
    chain.Restart();
    Frame();
    EXPECT_EQ(Sent(), (std::vector<std::string> { "BU1-12181a" }));
    {
        CS_AutoLock guard(hub.weekKLineList.lock);
        hub.weekKLineList.key = symbol;
    }
    EXPECT_EQ(chain.OnReply(hub, symbol, EventKLineReady, 0, 2), ReportRequestChain::Reply::Waiting);
    bool built = false;
    for (int i = 0; i < 10; ++i)
        built = Frame() || built;
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(built);
}

// A refused step goes again after the pause (1 s, then 2 s), the first refusal of a run asking for
// the box; a 401 waits for the token; a refusal of what the chain did not ask changes nothing.
TEST_F(ReportChain, ARefusedStepGoesAgainAfterThePause)
{
    HoldAllBut(ReportRequestChain::Performance);
    chain.Restart();
    Frame();
    ASSERT_EQ(Sent(), (std::vector<std::string> { "BU25-15026a" }));
    EXPECT_EQ(chain.OnReply(hub, symbol, EventMonthlyRevenueReady, 500, 0), ReportRequestChain::Reply::Ignored);
    EXPECT_EQ(chain.OnReply(hub, symbol, EventPerformanceReady, 500, 0), ReportRequestChain::Reply::ShowError);
    for (const float pause : { 1.0f, 2.0f }) {
        SCOPED_TRACE(pause);
        Frame(pause - 0.1f);
        EXPECT_TRUE(Sent().empty()) << "not before the pause";
        Frame(0.2f);
        ASSERT_EQ(Sent(), (std::vector<std::string> { "BU25-15026a" }));
        EXPECT_EQ(chain.OnReply(hub, symbol, EventPerformanceReady, 500, 0), ReportRequestChain::Reply::Waiting)
            << "told once";
    }
    // Asked afresh, a 401 waits for the new token.
    chain.Restart();
    Frame();
    Sent();
    EXPECT_EQ(chain.OnReply(hub, symbol, EventPerformanceReady, 401, 0), ReportRequestChain::Reply::Waiting);
    for (int i = 0; i < 10; ++i)
        Frame(1.0f);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ReportChain, AFundAlsoAsksForItsDistributions)
{
    symbol = "0050";
    HoldAllBut(ReportRequestChain::Dividends);
    chain.Restart();
    Frame();
    EXPECT_EQ(Sent(), (std::vector<std::string> { "BU1-10011a", "BU1-10028a" }));
    // Only the yearly dividends' reply is waited for.
    Key(hub.seasonDividendList, symbol);
    EXPECT_EQ(chain.OnReply(hub, symbol, EventSeasonDividendsReady, 0, 0), ReportRequestChain::Reply::Waiting);
    // The distributions refused are asked again on their own after the pause, where the fund's
    // page stayed without them; answered, the rows may take them.
    EXPECT_FALSE(chain.OnDistributionsReply(hub, 500));
    for (int i = 0; i < 10; ++i)
        Frame();
    Frame(0.7f);
    EXPECT_TRUE(Sent().empty()) << "not before the pause";
    Frame(0.2f);
    EXPECT_EQ(Sent(), (std::vector<std::string> { "BU1-10028a" }));
    EXPECT_TRUE(chain.OnDistributionsReply(hub, 0));
    // A restart before they were ever answered (a new token after a 401) asks for them again.
    DividendYear("2024");
    chain.Restart();
    Frame();
    EXPECT_EQ(Sent(), (std::vector<std::string> { "BU1-10011a", "BU1-10028a" }));
    Key(hub.etfDividendList, symbol);
    chain.Restart();
    Frame();
    EXPECT_TRUE(Sent().empty()) << "answered, they are held";
}

} // namespace
