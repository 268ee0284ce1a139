// The stock list against the simulator in session, as a strategy page drives it: the strategy's
// signal history becomes rows with their signal lines, and the list's own feeds bring the rows in
// sight their quotes and cow-bear marks from the simulator's brokers and their mini charts from the
// batch minute bars. The page is kept with the test frames.
#include "tests/app/screens/stock/StockListFixture.h"
#include "tests/support/SimulatorSettings.h"

#include "Plinth/base/DateTime.h"
#include "Plinth/base/TaiwanClock.h"
#include "data/DataHubEvents.h"
#include "net/HTTPConnectionImp.h"
#include "net/StreamSession.h"
#include "net/WsClient.h"
#include "shell/Settings.h"
#include "shell/asynctask.h"
#include "stream/BrixwoldStomp.h"
#include "stream/DravelStockStomp.h"
#include "stream/SubscriptionHub.h"

#include <chrono>
#include <ctime>
#include <functional>
#include <thread>

namespace {

int64_t TaiwanMoment(int hour, int minute)
{
    std::tm t {};
    t.tm_year = 125;
    t.tm_mon = 2;
    t.tm_mday = 12;
    t.tm_hour = hour;
    t.tm_min = minute;
    return static_cast<int64_t>(timegm(&t)) - TaiwanClock::kUtcOffsetSeconds;
}

class StockListOnTheSimulator : public StockListFixture {
protected:
    static void SetUpTestSuite()
    {
        sim = new SimulatorProcess({ "--clock", "2025-03-12 10:30" });
        scheduler = new TaskScheduler;
        scheduler->Start(1);
        SetGlobalTaskScheduler(scheduler);
    }
    static void TearDownTestSuite()
    {
        SetGlobalTaskScheduler(nullptr);
        delete scheduler;
        scheduler = nullptr;
        delete sim;
        sim = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(sim && sim->IsReady()) << "the simulator did not start";
        TaiwanClock::Freeze(TaiwanMoment(10, 30));
        ShippedTablesFixture::SetUp();
        ASSERT_TRUE(Settings::Instance().LoadFile(simsettings::SettingsFor(*sim, m_folder.Path())));
        WsClient::Options options;
        options.caFile = sim->CaFile();
        WsClient::SetOptions(options);
        http = std::make_unique<HTTPConnectionImp>(scheduler);
        profile = std::make_unique<UserProfile>(UserFolder());
        profile->Load(UserFolder() + "user_profile.xml");
        SetManualMilliseconds(1000);
        Host(1920, 1024);
        hub().SelectProduct(2);
        // A member logged in with the reference tables in place.
        hub().loginState.Set(3);
        hub().masterListApplied.Set(true);
        profile->Tuk2TokenUpdateTime = TaiwanNowText();
        SetStreamSession({ [this] { return hub().marketDataToken.Get(); }, [] { return 2; },
            [this] { return hub().tavToken.Get(); } });
        DravelStockStomp::CreatePool();
        BrixwoldStomp::CreatePool();
    }
    void TearDown() override
    {
        DravelStockStomp::DestroyPool();
        BrixwoldStomp::DestroyPool();
        BrixwoldStomp::ClearLatestMessages();
        SetStreamSession({});
        StockListFixture::TearDown();
        http.reset();
        SubscriptionHub::Instance().Clear();
        WsClient::SetOptions({});
        Settings::Instance().LoadStandardFiles();
        TaiwanClock::UseSystemClock();
    }
    HTTPConnection& HubConnection() override { return *http; }

    // Frames of a quarter of a second of the list's time, each after a moment of real time for the
    // network, with the stream pools ticked as the main window's frame ticks them.
    bool RunUntil(const std::function<bool()>& done, int frames)
    {
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
            DravelStockStomp::TickPool(0.25f);
            BrixwoldStomp::TickPool(0.25f);
            Frames(1, 250);
        }
        return done();
    }
    int Rows(const std::function<bool(const MyStockInfo&)>& test)
    {
        int count = 0;
        for (const auto& row : list->GetRows())
            count += test(*row) ? 1 : 0;
        return count;
    }

    static inline SimulatorProcess* sim = nullptr;
    static inline TaskScheduler* scheduler = nullptr;
    std::unique_ptr<HTTPConnectionImp> http;
};

TEST_F(StockListOnTheSimulator, ASignalListFedByTheBrokersWithMarksDetailBlocksAndMiniCharts)
{
    OpenList();
    list->live = true;
    ASSERT_TRUE(hub().RequestAuthToken(false, "ViewStockUI"));
    ASSERT_TRUE(hub().RequestTavAuth("ViewStockUI"));
    ASSERT_TRUE(RunUntil([&] { return !hub().marketDataToken.Get().empty() && !hub().tavToken.Get().empty(); }, 200));
    ASSERT_TRUE(hub().RequestTavCowbearHistoryByType("101", false, false, "ViewStockUI"));
    ASSERT_TRUE(RunUntil([&] { return hub().signalHistoryList.Count() > 0; }, 200));

    list->ApplyTavQuotes(true);
    ASSERT_GE(list->GetRows().size(), 5u) << "the signals of the strategy";
    // Rows in sight hold their streams: each gets its quote, its cow-bear message and its bars.
    const auto inSight = [this](const MyStockInfo& r) { return r.top < list->GetListPanel()->GetHeight(); };
    const int shown = Rows(inSight);
    ASSERT_GE(shown, 2);
    EXPECT_TRUE(RunUntil(
        [&] {
            return Rows([&](const MyStockInfo& r) { return inSight(r) && r.price > 0 && r.cowBearParsed && !r.bars.empty(); }) == shown;
        },
        400))
        << "quotes, cow-bear messages and minute bars of the rows in sight";
    RunUntil([] { return false; }, 8);
    Save("stocklist_simulator");

    EXPECT_GT(Rows([](const MyStockInfo& r) { return !r.history.empty(); }), 0);
    EXPECT_EQ(list->CountHolds(ViewStockUI::StreamKind::Quote, list->GetRows().front()->symbol), 1);
}

} // namespace
