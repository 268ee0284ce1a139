#pragma once
// A screen fixture against the simulator in session: the simulator started once for the suite with
// its clock at 10:30 of the trading day, a task scheduler, the program's own HTTP connection and
// quote stream pool, the client's settings pointed at the simulator, a logged-in member with the
// reference tables in place, and the Taiwan clock frozen at the simulator's moment.
#include "tests/app/screens/ScreenFixture.h"
#include "tests/support/AnswerWait.h"
#include "tests/support/SimulatorProcess.h"
#include "tests/support/SimulatorSettings.h"
#include "tests/support/TaiwanMoment.h"

#include "app/DailyReset.h"
#include "net/HTTPConnectionImp.h"
#include "net/StreamSession.h"
#include "net/WsClient.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/base/TaiwanClock.h"
#include "shell/Settings.h"
#include "shell/ShellEvents.h"
#include "shell/UserProfile.h"
#include "shell/asynctask.h"
#include "stream/DravelStockMatchingStomp.h"
#include "stream/DravelStockSellBuyStomp.h"
#include "stream/DravelStockStomp.h"
#include "stream/StreamControl.h"
#include "stream/SubscriptionHub.h"
#include "stream/TukExponentStompClient.h"

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

template <typename Fixture>
class ScreenOnTheSimulator : public Fixture {
protected:
    static void SetUpTestSuite() { StartSimulator({ "--clock", "2025-03-12 10:30", "--clock-rate", "0" }); }
    static void TearDownTestSuite()
    {
        SetGlobalTaskScheduler(nullptr);
        delete scheduler;
        scheduler = nullptr;
        delete sim;
        sim = nullptr;
    }
    static void StartSimulator(const std::vector<std::string>& arguments)
    {
        sim = new SimulatorProcess(arguments);
        scheduler = new TaskScheduler;
        scheduler->Start(1);
        SetGlobalTaskScheduler(scheduler);
    }

    // The window of the product on the simulator's services, with the quote stream pool made; the
    // window is the design's size unless given another.
    void SetUpSession(int product, int width = 1920, int height = 1024)
    {
        ASSERT_TRUE(sim && sim->IsReady()) << "the simulator did not start";
        TaiwanClock::Freeze(TaiwanMoment(10, 30));
        this->ShippedTablesFixture::SetUp();
        ASSERT_TRUE(Settings::Instance().LoadFile(simsettings::SettingsFor(*sim, this->m_folder.Path())));
        WsClient::Options options;
        options.caFile = sim->CaFile();
        WsClient::SetOptions(options);
        http = std::make_unique<HTTPConnectionImp>(scheduler);
        this->profile = std::make_unique<UserProfile>(this->UserFolder());
        this->profile->Load(this->UserFolder() + "user_profile.xml");
        SetManualMilliseconds(1000);
        this->Host(width, height);
        this->hub().SelectProduct(product);
        // A member logged in with the reference tables in place.
        this->hub().loginState.Set(3);
        this->hub().masterListApplied.Set(true);
        this->profile->Tuk2TokenUpdateTime = TaiwanNowText();
        SetStreamSession({ [this] { return this->hub().marketDataToken.Get(); }, [product] { return product; },
            [this] { return this->hub().tavToken.Get(); }, nullptr });
        DravelStockStomp::CreatePool();
    }
    // The window and the quote stream pool go, then the session, the connection and the settings
    // the fixture changed. A fixture with more pools releases the window and destroys them first.
    // The records the streams filled are program-wide and outlive their pools: they go as the
    // program's logout empties them, or a later suite's screen would find this session's best five
    // or quotes of its stock before its own data came.
    void TearDown() override
    {
        this->Release();
        DravelStockStomp::DestroyPool();
        SetStreamSession({});
        http.reset();
        ResetAllStreams();
        WsClient::SetOptions({});
        Settings::Instance().LoadStandardFiles();
        TaiwanClock::UseSystemClock();
        this->ScreenFixture::TearDown();
    }
    HTTPConnection& HubConnection() override { return *http; }

    // The stream clients ticked as the main window's frame ticks them, and what a gap in a stock's
    // trades left out asked for again, as the program's tick does.
    virtual void TickStreams()
    {
        DravelStockStomp::TickPool(StreamStep());
        this->hub().RefillStreamGaps(StreamStep());
    }
    // The real time the last frame took, at most a quarter of a second: the stream clients' own
    // waits (an answer to CONNECTED, a pong, the server's heart-beats) run on it, as they do in the
    // program, so that a slow simulator on a loaded machine is not taken for a dead one.
    float StreamStep() const { return streamStep; }
    // Frames of a quarter of a second, each after a moment of real time for the network, until
    // `done` holds: the wait for what the simulator's answers bring. It gives up only after 90 s of
    // real time (and no fewer than `frames` frames), a bound that only an answer that never comes
    // reaches, however loaded the machine (a stream that missed a pong and connects again takes
    // seconds on two busy cores); so a test waits here for what it reads next, never for a count of
    // frames. The result says whether it came.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& done, int frames = 0)
    {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < frames || std::chrono::steady_clock::now() - start < kAnswerWait; ++i) {
            if (done())
                return true;
            Round();
        }
        return done();
    }
    // That many frames as RunUntil runs them, for what the screen does on its own time once what it
    // shows has come (a fade, a press's echo, a double click's interval), never for an answer.
    void Settle(int frames)
    {
        for (int i = 0; i < frames; ++i)
            Round();
    }
    // One frame of a quarter of a second after a moment of real time, with the streams ticked.
    void Round()
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
        const auto now = std::chrono::steady_clock::now();
        streamStep = std::min(0.25f, std::chrono::duration<float>(now - lastRound).count());
        lastRound = now;
        TickStreams();
        this->Frames(1, 250);
    }

    // The simulator's clock and the client's at one moment of Wednesday 2025-03-12.
    static void MoveClock(int hour, int minute)
    {
        char time[64];
        std::snprintf(time, sizeof time, R"({"time":"2025-03-12 %02d:%02d:00","rate":0})", hour, minute);
        ASSERT_EQ(sim->Control("clock", time), 200);
        TaiwanClock::Freeze(TaiwanMoment(hour, minute));
    }
    // A page opened where the main frame shows its pages (under the header and the index bar, at
    // the 1920-wide window) and shown; false when it does not open.
    static bool ShowInPagePlace(CustomUI& page)
    {
        if (!page.Open(false))
            return false;
        page.SetSize(1920, 840);
        page.MoveTo(0, 184);
        page.SetVisible(true);
        return true;
    }
    // The program's daily reset as the hub, the streams and the windows meet it, then the new
    // market-data token it asks for.
    void RunDailyReset()
    {
        ClearDailyLists(this->hub());
        DisconnectAllStreams(true);
        ResetAllStreams();
        this->Post(EventDailyReset);
        this->hub().ResetAuthToken();
        ASSERT_NO_FATAL_FAILURE(AwaitMarketDataToken("DailyReset"));
    }
    // The market-data token, asked for under the tag unless the hub holds one.
    void AwaitMarketDataToken(const std::string& tag)
    {
        ASSERT_TRUE(RunUntil([&] { return !this->hub().marketDataToken.Get().empty() || this->hub().RequestAuthToken(false, tag); }, 4));
        ASSERT_TRUE(RunUntil([&] { return !this->hub().marketDataToken.Get().empty(); }, 200)) << "the market-data token";
    }
    // The tick of the main window's frame with every stream client, and what a gap in a stock's
    // trades left out, for the fixtures with every pool.
    void TickEveryStream()
    {
        StreamingTick(StreamStep());
        this->hub().RefillStreamGaps(StreamStep());
    }
    // The end of a fixture with every pool (and the single stream clients): the window released,
    // the pools destroyed and the single clients disconnected, the session ended as TearDown ends
    // it, and the simulator's clock back at the suite's moment for the next test.
    void TearDownEveryStream()
    {
        this->Release();
        DestroyStreamPools();
        DravelStockMatchingStomp::DisconnectInstance();
        DravelStockSellBuyStomp::DisconnectInstance();
        TukExponentStompClient::DisconnectInstance(false);
        TukExponentStompClient::ClearInstance();
        ScreenOnTheSimulator::TearDown();
        ASSERT_EQ(sim->Control("clock", R"({"time":"2025-03-12 10:30:00","rate":0})"), 200);
    }
    static constexpr std::chrono::milliseconds kAnswerWait = testwait::kAnswer;
    static inline SimulatorProcess* sim = nullptr;
    static inline TaskScheduler* scheduler = nullptr;
    std::unique_ptr<HTTPConnectionImp> http;
    float streamStep { 0 };
    std::chrono::steady_clock::time_point lastRound { std::chrono::steady_clock::now() };
};
