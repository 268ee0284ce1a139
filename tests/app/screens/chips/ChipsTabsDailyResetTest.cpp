// The chips tabs kept open across the daily reset: the stock's lists in the hub are those of the day
// before (the reset leaves them), so each tab asks its whole chain again instead of rebuilding its rows
// from them, and once rebuilt it takes held lists as before.
#include "tests/app/screens/chips/ChipsTabFixture.h"

#include "data/DataHubEvents.h"
#include "screens/chips/AnalyseDaytradeUI.h"
#include "screens/chips/AnalyseLegalUI.h"
#include "screens/chips/AnalyseMainforceUI.h"
#include "screens/chips/AnalyseMarginUI.h"
#include "shell/SessionPoll.h"
#include "shell/ShellEvents.h"

#include <functional>

namespace {

// One tab's chain after the day candles: each step's request (a part of its address) and its reply.
struct ChainStep {
    std::string request;
    int replyEvent;
    int replySub;
};

class ChipsTabsDailyReset : public ChipsTabFixture {
protected:
    // Every set each tab reads, held for the open stock.
    void HoldEverything()
    {
        FillDays(40);
        HoldInstitutional(40);
        HoldFunds();
        auto& indicators = hub().indicatorList;
        indicators.Clear();
        for (int i = 0; i < 40; ++i) {
            auto* row = new GameCenter::IndicatorData();
            row->column0 = Day(i, 40);
            indicators.PushBack(row);
        }
        SetKey(indicators, "2330");
        auto& reports = hub().performanceList;
        reports.Clear();
        auto* report = new GameCenter::PerformanceData();
        report->column0 = "202403";
        report->column[33] = 10000;
        reports.PushBack(report);
        SetKey(reports, "2330");
    }
    // Every request sent, tagged with the tab's name or not.
    std::vector<std::string> AllSent()
    {
        auto sent = Sent();
        for (auto& url : Sent(true))
            sent.push_back(std::move(url));
        return sent;
    }

    // Opens the tab on held lists, then sends the daily reset: the day candles and every later set of
    // the chain are asked again, one reply after another, and the rows are rebuilt at the chain's end
    // (`show` starts the tab's loading where it needs a press).
    template <typename Tab>
    void CheckReload(const std::vector<ChainStep>& chain, const std::function<int(Tab&)>& rowCount,
        const std::function<void(Tab&)>& show = {})
    {
        auto* tab = OpenTab<Tab>();
        // What the page frame asked for itself as it opened.
        AllSent();
        HoldEverything();
        if (show)
            show(*tab);
        Frames(3);
        ASSERT_EQ(rowCount(*tab), 40);
        EXPECT_TRUE(AllSent().empty()) << "held lists are taken as they stand";

        tab->Event(EventDailyReset);
        Frames(3);
        auto sent = AllSent();
        EXPECT_TRUE(Holds(sent, "BU1-10001a/2330/999")) << ::testing::PrintToString(sent);
        // Today's candles come: one day more.
        FillDays(41);
        tab->Event(EventKLineReady, 0, 1);
        for (const ChainStep& step : chain) {
            Frames(2);
            sent = AllSent();
            EXPECT_TRUE(Holds(sent, step.request)) << step.request << " in " << ::testing::PrintToString(sent);
            tab->Event(step.replyEvent, 0, step.replySub);
        }
        Frames(2);
        EXPECT_EQ(rowCount(*tab), 41) << "the rows are rebuilt from the new candles";
        // The chain has reloaded: a restart (a new token) takes the held lists again.
        tab->Event(EventAuthTokenReady, 0);
        Frames(3);
        sent = AllSent();
        EXPECT_TRUE(sent.empty()) << ::testing::PrintToString(sent);
    }
};

TEST_F(ChipsTabsDailyReset, TheInstitutionalTabAsksItsSetsAgainInsteadOfTheDayBeforesHeldLists)
{
    CheckReload<ChipsTabProbe<AnalyseLegalUI>>(
        { { "BU1-10002a/2330", EventCorporateDataReady, 0 }, { "BU1-10032a/2330", EventFundHoldingsReady, 0 } },
        [](auto& tab) { return tab.rows.Count(); }, [](auto& tab) { tab.OnDateButtonClick(tab.DateButton(0)); });
}

TEST_F(ChipsTabsDailyReset, TheMarginTabAsksItsSetsAgainInsteadOfTheDayBeforesHeldLists)
{
    CheckReload<ChipsTabProbe<AnalyseMarginUI>>({ { "BU1-10002a/2330", EventCorporateDataReady, 0 } },
        [](auto& tab) { return tab.rows.Count(); });
}

TEST_F(ChipsTabsDailyReset, TheDayTradeTabAsksItsSetsAgainInsteadOfTheDayBeforesHeldLists)
{
    CheckReload<ChipsTabProbe<AnalyseDaytradeUI>>({ { "BU25-15026a/2330", EventPerformanceReady, 0 } },
        [](auto& tab) { return tab.rows.Count(); });
}

TEST_F(ChipsTabsDailyReset, TheMainForceTabAsksItsSetsAgainInsteadOfTheDayBeforesHeldLists)
{
    CheckReload<ChipsTabProbe<AnalyseMainforceUI>>({ { "BU1-12189a/2330", EventIndicatorDataReady, 0 } },
        [](auto& tab) { return static_cast<int>(tab.rows.size()); });
}

// A tab of the page hidden behind another through the reset ignores the reset's message, but the page
// lets go of its stock's lists at the reset (none of its shown screens holds them): at its next show
// the tab asks its sets again instead of taking the day before's, as a tab opened then does; shown
// again with no reset between, it takes the held lists as before.
TEST_F(ChipsTabsDailyReset, ATabHiddenThroughTheResetAsksItsSetsAgainAtItsNextShow)
{
    for (const char* className : { "AnalyseMarginUI", "AnalyseDaytradeUI" }) {
        SCOPED_TRACE(className);
        OpenFrame();
        Frames(5);
        ASSERT_EQ(frame->GetCurrentSymbol(), "2330");
        HoldEverything();
        const auto button = [this](const std::string& name) -> VC_Control* {
            for (const auto& entry : frame->GetTabEntries()) {
                if (entry.className == name)
                    return entry.button;
            }
            return nullptr;
        };
        ASSERT_NE(button(className), nullptr);
        const std::string other = frame->GetTabEntries().front().className;
        ASSERT_NE(other, className);
        const auto show = [&](const std::string& name) {
            frame->SelectAnalysisTab(button(name));
            Frames(3);
        };
        const auto candlesAsked = [this, className] {
            for (const auto& request : connection.sent) {
                if (request->tag == className && request->url.find("BU1-10001a/2330/999") != std::string::npos)
                    return true;
            }
            return false;
        };
        show(className);
        show(other);
        connection.sent.clear();
        show(className);
        EXPECT_FALSE(candlesAsked()) << "held lists are taken as they stand";
        show(other);
        RearmAllSessionPolls();
        Post(EventDailyReset);
        Frames(2);
        connection.sent.clear();
        show(className);
        EXPECT_TRUE(candlesAsked()) << "the day before's candles were taken";
        frame->Close();
        Frames(2);
        frame = nullptr;
        probe = nullptr;
    }
}

} // namespace
