// The stock page's tabs that keep the day's lists of their stock while hidden, hidden behind another
// tab through the daily reset: a hidden tab hears none of the reset's message, so at its next show it
// tells by the session's mark that what the hub holds may be the day before's and asks again, once;
// shown again with no reset between, it takes the held lists as they stand.
#include "tests/app/screens/chips/ChipsTabFixture.h"

#include "data/BrokerTables.h"
#include "shell/SessionPoll.h"
#include "shell/ShellEvents.h"

namespace {

class TabsHiddenThroughTheReset : public ChipsTabFixture {
protected:
    // The stock's candles, institutional, fund and indicator rows and its brokers' day table, as a
    // page kept open in another window leaves them in the hub through the reset.
    void HoldLists()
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
        hub().brokerBuySellTables.Update([](BrokerBuySellTables& tables) {
            tables.symbol = "2330";
            BrokerTradeRow broker;
            broker.broker_id = "1000";
            broker.total = 100000;
            tables.RowsOf(1)->buy = { broker };
            tables.RowsOf(1)->sell = { broker };
        });
    }
    VC_Control* Button(const std::string& className) const
    {
        for (const auto& entry : frame->GetTabEntries()) {
            if (entry.className == className)
                return entry.button;
        }
        return nullptr;
    }
    void Show(const std::string& className)
    {
        frame->SelectAnalysisTab(Button(className));
        Frames(3);
    }
    // The tab's asks to the address since the last call.
    int Asked(const std::string& className, const std::string& part)
    {
        int count = 0;
        for (auto it = connection.sent.begin(); it != connection.sent.end();) {
            if ((*it)->url.find(part) != std::string::npos && (*it)->tag == className)
                ++count;
            it = connection.sent.erase(it);
        }
        return count;
    }
};

TEST_F(TabsHiddenThroughTheReset, AskForTheirListsAgainOnceAtTheirNextShow)
{
    // Each tab and the first list its chain asks: the brokers' table, else the day candles.
    const std::string candles = "BU1-10001a/2330/";
    const std::pair<const char*, std::string> tabs[] = { { "AnalyseChipsUI", "api/broker/buysellTop15/2330" },
        { "AnalyseLegalUI", candles }, { "AnalyseMainforceUI", candles }, { "AnalyseMarginUI", candles },
        { "AnalyseDaytradeUI", candles }, { "AnalyseInductionUI", candles }, { "AnalyseLMInductionUI", candles },
        { "AnalyseBrixInductionUI", candles }, { "AnalyseTavInductionUI", candles } };
    for (const auto& [className, firstAsk] : tabs) {
        SCOPED_TRACE(className);
        OpenFrame();
        Frames(5);
        ASSERT_EQ(frame->GetCurrentSymbol(), "2330");
        ASSERT_NE(Button(className), nullptr);
        const std::string other = frame->GetTabEntries().front().className;
        ASSERT_NE(other, className);
        HoldLists();
        Show(className);
        Show(other);
        Asked(className, firstAsk);
        Show(className);
        EXPECT_EQ(Asked(className, firstAsk), 0) << "held lists are taken as they stand";

        Show(other);
        RearmAllSessionPolls();
        Post(EventDailyReset);
        Frames(2);
        HoldLists();
        EXPECT_EQ(Asked(className, firstAsk), 0) << "a hidden tab asks nothing";
        Show(className);
        Frames(5);
        EXPECT_EQ(Asked(className, firstAsk), 1) << "the day before's lists are asked again, once";

        frame->Close();
        Frames(2);
        frame = nullptr;
        probe = nullptr;
    }
}

} // namespace
