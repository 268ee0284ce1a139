// Screens in the session of a trading day whose answer to "is today a trading day" failed (the
// market-data service answers 500): until an answer comes the hub goes by the clock and its
// calendar, and the screens that refresh only while the market trades keep doing so, as they do on
// a day the service said trades. The simulator's clock stands at 10:30 of Wednesday 2025-03-12.
#include "tests/app/screens/stock/PageFrameFixture.h"
#include "tests/app/screens/stock/StockListFixture.h"
#include "tests/app/screens/ScreenOnTheSimulator.h"

#include "Plinth/ui/VC_Label.h"
#include "screens/klinetab/AnalyseKUI.h"
#include "screens/market/MarketUI.h"
#include "stream/DravelFutureStomp.h"
#include "stream/TukExponentStompClient.h"

#include <functional>
#include <memory>
#include <string>

namespace {

class TradingDayUnanswered : public ScreenOnTheSimulator<PageFrameFixture> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SetUpSession(0));
        hub().LoadStockGroupsFromPoolJson(R"({"pool":[{"name":"A","id":"g1","stockList":[{"stock_no":"2330"}],"sort":"1"}]})");
        DravelFutureStomp::CreatePool();
    }
    void TearDown() override
    {
        probe = nullptr;
        frame = nullptr;
        Release();
        listOwner.list = nullptr;
        DravelFutureStomp::DestroyPool();
        TukExponentStompClient::DisconnectInstance(false);
        TukExponentStompClient::ClearInstance();
        if (sim)
            (void)sim->Request("DELETE", "/_sim/fault");
        ScreenOnTheSimulator::TearDown();
    }
    void TickStreams() override
    {
        ScreenOnTheSimulator::TickStreams();
        DravelFutureStomp::TickPool(StreamStep());
        TukExponentStompClient::TickInstance(0.25f);
    }
    // Whether the simulator has been asked the path since it started.
    bool Asked(const std::string& path) const
    {
        std::string log;
        return sim->Request("GET", "/_sim/log?kind=http", {}, {}, &log) == 200 && log.find(path) != std::string::npos;
    }

    TestPageFrame listOwner;
};

TEST_F(TradingDayUnanswered, ScreensKeepTheirSessionRefreshesWhenTheAnswerFails)
{
    ASSERT_TRUE(hub().RequestAuthToken(false, {}));
    ASSERT_TRUE(RunUntil([&] { return !hub().marketDataToken.Get().empty(); }, 200));
    ASSERT_EQ(sim->Control("fault", R"({"route":"isTradingDay","status":500})"), 200);
    ASSERT_TRUE(hub().RequestIsTradingDay(false, {}));
    ASSERT_TRUE(RunUntil([&] { return Asked("api/isTradingDay"); }, 40));
    Settle(2);
    ASSERT_FALSE(hub().isTradingDay.OfToday().has_value()) << "the answer failed";

    // The market page, the stock page's K-line tab and a stock list, all in one window.
    auto* market = new MarketUI();
    ASSERT_TRUE(market->Open(false));
    market->SetSize(1920, 840);
    market->MoveTo(0, 184);
    OpenFrame();
    auto* tab = new AnalyseKUI(*frame);
    ASSERT_TRUE(OpenAsTab(*tab));
    ShowInFrame(*tab);
    tab->SelectPeriod(tab->PeriodButton(AnalyseKUI::Min5));
    auto* list = new RecordingStockList(&listOwner);
    listOwner.list = list;
    ASSERT_TRUE(list->Open(true));
    list->SetSize(560, 904);
    list->MoveTo(0, 0);
    Settle(1);

    const struct {
        const char* screen;
        std::function<void()> start;
        int seconds;
        std::function<bool()> inSession;
    } cases[] = {
        { "the market page marks its panels live",
            [&] { market->SetVisible(true); }, 2,
            [&] {
                auto* label = ControlOf<VC_Label>(*market, "RealLabel0");
                return label && !label->GetHint().empty() && label->GetCaption() == label->GetHint();
            } },
        { "the K-line tab asks for the minute history again in fifteen seconds",
            [&] { tab->MinutePoll(AnalyseKUI::Min5).Start(0.001f); }, 1,
            // Fifteen seconds from the ask, the second since counted; without it, none.
            [&] { return tab->MinutePoll(AnalyseKUI::Min5).Countdown() > 10.0f; } },
        { "the stock list asks for the strategy's marks again in a minute",
            [&] {
                list->SetStockList({ "2330", "2317", "2303" });
                list->SubscribeCowBearTopics();
            },
            2, [&] { return list->GetCountdowns().strategy0905.Countdown() > 30.0f; } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        c.start();
        // Each runs on its own countdown, a second or two of the screen's own time.
        Settle(c.seconds * 4 + 1);
        EXPECT_TRUE(c.inSession());
    }
}

} // namespace
