// Stock page frames against the simulator in session, with the program's own stream pools and HTTP
// connection: the early volume-energy page of product 1 fills its list from its topic and opens the
// first stock, whose quote stream, minute bars, large trades, estimated volume and market index
// series then arrive from the simulator. The page is kept with the test frames.
#include "tests/app/screens/stock/PageFrameFixture.h"
#include "tests/support/SimulatorSettings.h"

#include "net/HTTPConnectionImp.h"
#include "net/StreamSession.h"
#include "net/WsClient.h"
#include "screens/stock/VolumePageframeUI.h"
#include "shell/Settings.h"
#include "shell/asynctask.h"
#include "stream/BrixwoldStomp.h"
#include "stream/DravelStockStomp.h"
#include "stream/TukExponentStompClient.h"

#include <chrono>
#include <functional>
#include <thread>

namespace {

class PageFrameOnTheSimulator : public PageFrameFixture {
protected:
    static void SetUpTestSuite()
    {
        sim = new SimulatorProcess({ "--clock", "2025-03-12 10:30", "--clock-rate", "0" });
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
        hub().SelectProduct(1);
        hub().loginState.Set(3);
        hub().masterListApplied.Set(true);
        hub().isTradingDay.Set(true);
        profile->Tuk2TokenUpdateTime = TaiwanNowText();
        SetStreamSession({ [this] { return hub().marketDataToken.Get(); }, [] { return 1; },
            [this] { return hub().tavToken.Get(); } });
        DravelStockStomp::CreatePool();
        BrixwoldStomp::CreatePool();
    }
    void TearDown() override
    {
        probe = nullptr;
        frame = nullptr;
        Release();
        DravelStockStomp::DestroyPool();
        BrixwoldStomp::DestroyPool();
        BrixwoldStomp::ClearLatestMessages();
        TukExponentStompClient::DisconnectInstance(false);
        TukExponentStompClient::ClearInstance();
        SetStreamSession({});
        http.reset();
        SubscriptionHub::Instance().Clear();
        WsClient::SetOptions({});
        Settings::Instance().LoadStandardFiles();
        TaiwanClock::UseSystemClock();
        SetMillisecondSource(nullptr);
        profile.reset();
        ShippedTablesFixture::TearDown();
    }
    HTTPConnection& HubConnection() override { return *http; }

    // Frames of a quarter of a second, each after a moment of real time for the network, with the
    // stream clients ticked as the main window's frame ticks them.
    bool RunUntil(const std::function<bool()>& done, int frames)
    {
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
            DravelStockStomp::TickPool(0.25f);
            BrixwoldStomp::TickPool(0.25f);
            TukExponentStompClient::TickInstance(0.25f);
            Frames(1, 250);
        }
        return done();
    }

    static inline SimulatorProcess* sim = nullptr;
    static inline TaskScheduler* scheduler = nullptr;
    std::unique_ptr<HTTPConnectionImp> http;
};

TEST_F(PageFrameOnTheSimulator, TheVolumeEnergyPageFillsFromItsTopicAndItsStockFromTheServices)
{
    ASSERT_TRUE(hub().RequestAuthToken(false, "VolumePageframeUI"));
    ASSERT_TRUE(RunUntil([&] { return !hub().marketDataToken.Get().empty(); }, 200));
    auto* page = OpenFrame<VolumePageframeUI>();
    ASSERT_TRUE(RunUntil([&] { return !page->GetSubscriptionId().empty() && !List()->GetRows().empty(); }, 400))
        << "the topic's stocks";
    ASSERT_TRUE(RunUntil([&] { return page->GetOpenedStock() != nullptr; }, 40)) << "the first stock opened";
    const std::string symbol = page->GetCurrentSymbol();
    EXPECT_EQ(symbol, List()->GetRows().front()->symbol);

    // The quote stream, then the bars, trades and estimate the countdowns ask for.
    EXPECT_TRUE(RunUntil([&] { return page->lastPrice > 0 && !page->GetOpenedStock()->streamSymbol.empty(); }, 400))
        << "the quote of " << symbol;
    EXPECT_TRUE(RunUntil([&] { return !page->minuteBars.empty(); }, 400)) << "today's minute bars";
    EXPECT_TRUE(RunUntil([&] { return !page->largeTradeMinutes.empty(); }, 400)) << "the large trades";
    EXPECT_TRUE(RunUntil([&] { return !page->GetEstimatedVolumeText().empty(); }, 400)) << "the estimated volume";
    EXPECT_TRUE(RunUntil([&] { return !page->marketIndex1.points.empty() && !page->marketIndex2.points.empty(); }, 400))
        << "the market indices";
    for (const MinuteBar& bar : page->minuteBars)
        EXPECT_EQ(bar.time.substr(0, 10), "2025/03/12");
    EXPECT_LE(page->minuteBars.back().seconds, 5400);
    EXPECT_GT(page->marketIndex1.value, 0);
    RunUntil([] { return false; }, 8);
    Save("pageframe_volume_energy");
}

} // namespace
