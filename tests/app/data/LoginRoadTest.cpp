// The login road end to end: a data hub logs in to the simulator over HTTPS through the real transport
// and goes from login state 0 to 3 on its own ticks, under a fixed Taiwan clock; the daily reference
// chain follows and the lists land in the preset tables, the saved copies and the profile. The test
// plays the login screen and the main frame: it ticks the hub and answers the hub's events as they do.
#include "data/BrokerPreset.h"
#include "data/ConvertibleBondPreset.h"
#include "data/ConvertibleBondRecords.h"
#include "data/DailyReferenceLists.h"
#include "data/DataHubEvents.h"
#include "data/EtfPreset.h"
#include "data/FuturePreset.h"
#include "data/GameCenter.h"
#include "data/KLineRecords.h"
#include "data/StockPreset.h"
#include "stream/StreamText.h"
#include "tests/app/data/SimulatorHubFixture.h"

#include "Plinth/base/DateTime.h"
#include "Plinth/base/TaiwanClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

namespace {

// A Taiwan time on the simulator's market day, 2025-03-12 (a Wednesday).
int64_t OnMarketDay(int hour, int minute)
{
    return TaiwanCalendarSeconds(2025, 3, 12, hour, minute, 0);
}

class LoginRoad : public SimulatorHubFixture {
protected:
    LoginRoad()
        : SimulatorHubFixture(1, { { "service.member.base", "/member/" }, { "service.tuk.base", "/tuk/tuk2-api/" } })
    {
    }

    static void SetUpTestSuite() { StartSimulator(); }
    static void TearDownTestSuite() { StopSimulator(); }

    void SetUp() override
    {
        TaiwanClock::Freeze(OnMarketDay(10, 30));
        SimulatorHubFixture::SetUp();
        if (!HasFatalFailure())
            m_hub->SelectProduct(2);
    }
    void TearDown() override
    {
        SimulatorHubFixture::TearDown();
        TaiwanClock::UseSystemClock();
    }

    // One frame of the main window: the hub's tick, then the events of the hub's replies, handled as
    // the login screen and the main frame handle them.
    void Frame()
    {
        m_hub->Tick(kFrameSeconds);
        m_frameSeconds += kFrameSeconds;
        NoteState();
        for (const RecordedUiMessage& message : m_messages.Take()) {
            if (message.id == EventBusyIndicator)
                continue;
            m_events.push_back(message);
            m_eventSeconds.push_back(m_frameSeconds);
            if (message.id == EventAuthTokenReady && message.a != 0) {
                // The login screen allows five failed token requests, then logs out.
                if (--m_tokenRetries > 0)
                    m_hub->ResetAuthToken();
                else
                    m_hub->Logout();
            } else if (message.id == EventStockMasterListReady && message.a != 0) {
                m_hub->Logout();
            } else {
                DailyReferenceLists::OnHubEvent(*m_hub, message.id, static_cast<int>(message.a), "MainFrameUI");
            }
        }
        NoteState();
    }

    // The login states in the order the frames see them.
    void NoteState()
    {
        const int state = m_hub->loginState.Get();
        if (m_states.empty() || m_states.back() != state)
            m_states.push_back(state);
    }

    // Frames until the condition holds; false after the wall-clock limit, by default one that only
    // an answer that never comes reaches, however loaded the machine.
    bool RunUntil(const std::function<bool()>& done, double seconds = 90)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            Frame();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    bool Saw(int event) const
    {
        return std::any_of(m_events.begin(), m_events.end(), [event](const RecordedUiMessage& m) { return m.id == event; });
    }

    // Position of the event's first arrival, or -1.
    int PositionOf(int event) const
    {
        for (size_t i = 0; i < m_events.size(); ++i) {
            if (m_events[i].id == event)
                return static_cast<int>(i);
        }
        return -1;
    }

    int CountOf(int event) const
    {
        return static_cast<int>(std::count_if(m_events.begin(), m_events.end(), [event](const RecordedUiMessage& m) { return m.id == event; }));
    }

    // Arrivals of the event within the given seconds of frames from its first arrival.
    int CountWithin(int event, double seconds) const
    {
        int count = 0;
        double first = -1;
        for (size_t i = 0; i < m_events.size(); ++i) {
            if (m_events[i].id != event)
                continue;
            if (first < 0)
                first = m_eventSeconds[i];
            if (m_eventSeconds[i] - first < seconds)
                ++count;
        }
        return count;
    }

    static StockPreset* Stock(const std::string& number)
    {
        return dynamic_cast<StockPreset*>(GetStockTable().FindByKey(number));
    }

    // How many stocks have the flag set.
    static int Flagged(int32_t StockPreset::*flag)
    {
        int count = 0;
        PresetDB::Cursor cursor;
        for (BasePreset* record = GetStockTable().FindFirstFrom(nullptr, 0, cursor); record;
             record = GetStockTable().FindNextFrom(cursor)) {
            if (const auto* stock = dynamic_cast<StockPreset*>(record); stock && stock->*flag)
                ++count;
        }
        return count;
    }

    bool Saved(const char* name) const { return std::filesystem::exists(UserFolder() + name); }

    std::vector<int> m_states;
    static constexpr float kFrameSeconds = 0.05f;
    std::vector<RecordedUiMessage> m_events;
    std::vector<double> m_eventSeconds; // frame time at each event's arrival
    double m_frameSeconds { 0 };
    int m_tokenRetries { 5 };
};

TEST_F(LoginRoad, FromLoginToTheLoadedStateAndTheDailyChainIntoThePresetTables)
{
    // Slow member information and token replies, so that every state lasts some frames.
    ASSERT_EQ(s_sim->Control("fault", R"({"route":"NRV_O_06","delay_ms":300,"times":1})"), 200);
    ASSERT_EQ(s_sim->Control("fault", R"({"route":"tuk.auth","delay_ms":300,"times":1})"), 200);
    ASSERT_TRUE(m_hub->RequestLogin("demo", "quorvex-demo", "LoginUI"));
    ASSERT_TRUE(RunUntil([this] { return Saw(EventConvertibleBondsReady); })) << "the chain did not end";
    EXPECT_EQ(m_states, (std::vector<int> { 0, 1, 2, 3 }));
    EXPECT_FALSE(m_hub->memberInfo.Get().memberToken.empty());
    EXPECT_FALSE(m_hub->marketDataToken.Get().empty());
    EXPECT_TRUE(m_hub->masterListApplied.Get());

    // Every data event succeeded, in the order of the chain.
    for (const RecordedUiMessage& event : m_events)
        EXPECT_EQ(event.a, 0) << event.id;
    const int chain[] = { EventAuthTokenReady, EventStockMasterListReady, EventStockMarketsReady,
        EventStockFuturesListReady, EventDisposalStocksReady, EventInSplitStocksReady, EventFullDeliveryStocksReady,
        EventSuspendedStocksReady, EventAttentionStocksReady, EventDayTradingForbiddenStocksReady,
        EventStockValuationsReady, EventConvertibleBondsReady };
    for (size_t i = 0; i + 1 < std::size(chain); ++i) {
        ASSERT_GE(PositionOf(chain[i]), 0) << chain[i];
        EXPECT_LT(PositionOf(chain[i]), PositionOf(chain[i + 1])) << chain[i] << " before " << chain[i + 1];
    }
    EXPECT_LT(PositionOf(EventStockMarketsReady), PositionOf(EventEtfListReady));
    // Once by the chain; the hub's own refresh comes a minute of frames later, which a slow machine
    // can reach before the chain ends.
    EXPECT_EQ(CountWithin(EventStockMasterListReady, 59.0), 1);
    EXPECT_FALSE(Saw(EventLoginResult));
    ASSERT_TRUE(RunUntil([this] { return m_hub->isTradingDay.Get() && !m_hub->nonTradingDays.Get().empty(); }));

    // The preset tables hold the day's lists.
    EXPECT_EQ(Flagged(&StockPreset::InDisposal), 3);
    EXPECT_EQ(Flagged(&StockPreset::InSplit), 2);
    EXPECT_EQ(Flagged(&StockPreset::FullDelivery), 2);
    EXPECT_EQ(Flagged(&StockPreset::StopTrading), 1);
    EXPECT_EQ(Flagged(&StockPreset::InAttention), 5);
    EXPECT_EQ(Flagged(&StockPreset::DayTradingForbidden), 4);
    StockPreset* tsmc = Stock("2330");
    ASSERT_NE(tsmc, nullptr);
    EXPECT_EQ(tsmc->Class, "TWSE");
    EXPECT_EQ(tsmc->UpdateTime, "2025/03/12");
    EXPECT_NE(tsmc->EPS, 0);
    EXPECT_FALSE(tsmc->CommodityCode.empty());
    EXPECT_EQ(GetConvertibleBondTable().Count(), m_hub->convertibleBondList.Count());
    ASSERT_GT(GetConvertibleBondTable().Count(), 0);
    int linked = 0;
    for (int i = 0; i < m_hub->convertibleBondList.Count(); ++i) {
        RefPtr<GameCenter::ConvertibleBond> bond = m_hub->convertibleBondList.At(static_cast<size_t>(i));
        // The supplement arrived: its issue size (a bond not yet converting has no converted shares).
        EXPECT_NE(bond->issueAmount14399, 0) << bond->cbId;
        StockPreset* stock = Stock(bond->stockId);
        ASSERT_NE(stock, nullptr) << bond->stockId;
        EXPECT_FALSE(stock->ConvertibleBonds.empty()) << bond->stockId;
        linked += stock->ConvertibleBonds == bond->cbId;
    }
    EXPECT_GT(linked, 0);
    EXPECT_NE(dynamic_cast<EtfPreset*>(GetEtfTable().FindByKey("0050")), nullptr);
    EXPECT_GT(GetFutureTable().Count(), 0);
    ASSERT_TRUE(RunUntil([this] { return !m_profile.LastBrokersUpdateTime.empty(); }));
    EXPECT_GT(GetBrokerTable().Count(), 0);
    for (const char* file : { "stock.txt", "etf.txt", "future.txt", "convertible.txt", "broker.txt" })
        EXPECT_TRUE(Saved(file)) << file;
    EXPECT_EQ(m_profile.LastUpdateTime, "2025/03/12 10:30:00");
    EXPECT_EQ(m_profile.Tuk2TokenUpdateTime, "2025/03/12 10:30:00");
    EXPECT_EQ(m_profile.LastBrokersUpdateTime, "2025/03/12 10:30:00");
    UserProfile reread(UserFolder());
    ASSERT_TRUE(reread.Load(UserFolder() + "user_profile.xml"));
    EXPECT_EQ(reread.LastUpdateTime, "2025/03/12 10:30:00");

    // With the token, a chart's day K-line: the list holds the bars oldest first.
    ASSERT_TRUE(m_hub->RequestDayKLine("2330", 60, true, false, "AnalyseKUI"));
    ASSERT_TRUE(RunUntil([this] { return Saw(EventKLineReady); }));
    EXPECT_EQ(m_events.back().a, 0);
    ASSERT_EQ(m_hub->dayKLineList.Count(), 60);
    EXPECT_EQ(m_hub->dayKLineList.key, "2330");
    EXPECT_LT(m_hub->dayKLineList.At(0)->date, m_hub->dayKLineList.At(59)->date);
    EXPECT_EQ(m_hub->dayKLineList.At(59)->date, "20250312");
    EXPECT_GT(m_hub->dayKLineList.At(59)->close, 0);

    // A broker page's question, posted without a body.
    auto* broker = dynamic_cast<BrokerPreset*>(GetBrokerTable().FindFirst());
    ASSERT_NE(broker, nullptr);
    ASSERT_TRUE(m_hub->RequestBrokerLatestTop10(broker->CodeNo, false, "BrokerPageframeUI"));
    ASSERT_TRUE(RunUntil([this] { return Saw(EventBrokerLatestTop10Ready); }));
    EXPECT_EQ(m_events.back().a, 0);
    EXPECT_EQ(m_hub->brokerTopLists.Get().pairs[0].buy.size(), 10u);
}

TEST_F(LoginRoad, ATableAlreadyCurrentForTheDayEndsTheLoginWithoutTheChain)
{
    TaiwanClock::Freeze(OnMarketDay(14, 0));
    m_profile.LastUpdateTime = "2025/03/12 09:10:00";
    StockPreset* tsmc = Stock("2330");
    ASSERT_NE(tsmc, nullptr);
    tsmc->InDisposal = 1; // a flag of the morning's lists, which no chain must touch
    ASSERT_TRUE(m_hub->RequestLogin("demo", "quorvex-demo", "LoginUI"));
    ASSERT_TRUE(RunUntil([this] { return m_hub->loginState.Get() == 3; }));
    EXPECT_TRUE(m_hub->masterListApplied.Get());
    // A while later: still no master list, no reference list.
    RunUntil([] { return false; }, 1.5);
    EXPECT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_events[0].id, EventAuthTokenReady);
    EXPECT_EQ(Stock("2330")->InDisposal, 1);
    EXPECT_EQ(m_profile.LastUpdateTime, "2025/03/12 09:10:00");
    EXPECT_FALSE(Saved("stock.txt"));
}

TEST_F(LoginRoad, FiveFailedTokenRequestsEndInTheLogout)
{
    ASSERT_EQ(s_sim->Control("fault", R"({"route":"tuk.auth","status":500,"times":5})"), 200);
    ASSERT_EQ(s_sim->Control("fault", R"({"route":"NRV_O_06","delay_ms":300,"times":1})"), 200);
    ASSERT_TRUE(m_hub->RequestLogin("demo", "quorvex-demo", "LoginUI"));
    ASSERT_TRUE(RunUntil([this] { return m_tokenRetries == 0; }));
    EXPECT_EQ(m_hub->loginState.Get(), 0);
    EXPECT_EQ(m_states, (std::vector<int> { 0, 1, 2, 0 }));
    // Logged out: no sixth request, although the service would now answer it.
    RunUntil([] { return false; }, 1);
    EXPECT_EQ(CountOf(EventAuthTokenReady), 5);
    for (const RecordedUiMessage& event : m_events)
        EXPECT_EQ(event.a, 500);
    EXPECT_TRUE(m_hub->marketDataToken.Get().empty());
    EXPECT_FALSE(Saw(EventStockMasterListReady));
}

TEST_F(LoginRoad, AFailedMasterListLogsOutAndChangesNoTable)
{
    ASSERT_EQ(s_sim->Control("fault", R"({"route":"data/BU25-14693b","status":503,"times":1})"), 200);
    // A slow member record, so that login state 1 lasts some frames however busy the machine is.
    ASSERT_EQ(s_sim->Control("fault", R"({"route":"NRV_O_06","delay_ms":300,"times":1})"), 200);
    const std::string name = Stock("2330")->Name;
    ASSERT_TRUE(m_hub->RequestLogin("demo", "quorvex-demo", "LoginUI"));
    ASSERT_TRUE(RunUntil([this] { return Saw(EventStockMasterListReady); }));
    EXPECT_EQ(m_events.back().a, 9050);
    EXPECT_EQ(m_hub->loginState.Get(), 0);
    EXPECT_EQ(m_states, (std::vector<int> { 0, 1, 2, 0 }));
    RunUntil([] { return false; }, 1);
    EXPECT_FALSE(Saw(EventStockMarketsReady));
    EXPECT_EQ(Stock("2330")->Name, name);
    EXPECT_TRUE(m_profile.LastUpdateTime.empty());
}

} // namespace
