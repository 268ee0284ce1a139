// The pages fed by the latest-message pool's topics through the real pool and the scripted broker,
// when the pool is emptied under them and they subscribe again to a topic with nothing new to say:
// after a sleep within the market day each keeps what it showed; after a sleep through the next
// morning's reset (a new market day) each shows its own no-data state, not yesterday's figures.
#include "tests/app/screens/stock/PageFrameFixture.h"

#include "app/Application.h"
#include "app/DailyReset.h"
#include "data/DataHubEvents.h"
#include "net/StreamSession.h"
#include "Plinth/ui/VC_Label.h"
#include "screens/ai/AIPageframeUI.h"
#include "screens/ai/AnalyseBrixKamaUI.h"
#include "screens/stock/VolumePageframeUI.h"
#include "screens/strategy/ConbinePageframeUI.h"
#include "screens/strategy/PowerBrixPageframeUI.h"
#include "screens/strategy/PowerTavPageframeUI.h"
#include "screens/strategy/ScoutPageframeUI.h"
#include "shell/Settings.h"
#include "ui/ScreenEvents.h"
#include "shell/TacticsListText.h"
#include "stream/BrixwoldStomp.h"
#include "tests/support/StreamClientFixture.h"

#include <chrono>
#include <functional>
#include <thread>

namespace {

constexpr const char* kList
    = R"({"stocks":[{"stockNo":"2330","time":"20250312093000","price":"600","power":"2.1"},{"stockNo":"2317","time":"20250312094500","price":"100","power":"3.5"}]})";
constexpr const char* kSentiment = R"({"content":"{\"up_p\":60,\"down_p\":40}"})";

// The stock page a tab is hosted by, reduced to its stock.
class StandInHost : public StockPageHost {
public:
    const std::string& GetCurrentSymbol() const override { return symbol; }
    StockInfo* GetOpenedStock() const override { return nullptr; }
    void ConsumeRealtimeItems() override { }
    std::string symbol { "2330" };
};

class QuietTopicPages : public PageFrameFixture {
protected:
    static void SetUpTestSuite()
    {
        server = new ScriptedServer;
        ASSERT_TRUE(server->Start()) << "the scripted broker did not start";
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(server);
        PageFrameFixture::SetUp();
        UseScriptedBroker(*server);
        SetStreamSession({ [] { return std::string("market-token"); }, [] { return 1; }, [] { return std::string(); }, nullptr });
        Settings::Instance().Set("stream.brixwold.url", server->Secure("/stomp/0,0/nogreeting/quiet.brixwold"));
        BrixwoldStomp::CreatePool();
        BrixwoldStomp::ClearLatestMessages();
    }
    void TearDown() override
    {
        PageFrameFixture::TearDown();
        BrixwoldStomp::DestroyPool();
        BrixwoldStomp::ClearLatestMessages();
        Settings::Instance().LoadStandardFiles();
        SetStreamSession({});
        LeaveScriptedBroker();
    }
    // Frames with the pool ticked, as the application's tick does, until the condition holds.
    bool FramesUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            BrixwoldStomp::TickPool(0.06f);
            Frames(1);
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    // A message on the topic as the pool stores it, once the page holds the topic's subscription.
    void Speak(const std::string& destination, const std::string& body)
    {
        ASSERT_TRUE(FramesUntil([&] { return !BrixwoldStomp::HeldId(destination).empty(); }));
        BrixwoldStomp::StoreLatestMessage(BrixwoldStomp::HeldId(destination), destination, body);
        Frames(2);
    }
    // The machine sleeps for the given seconds and wakes, as the application goes through it: the
    // streams closed and emptied, then the daily reset when one of its moments passed meanwhile.
    void Sleep(int64_t seconds)
    {
        DailyResetClock clock;
        clock.Start();
        ApplicationSuspend();
        TaiwanClock::Advance(seconds);
        ReloadAfterSleep(clock);
    }
    // The page subscribed again, and the quiet topic's subscription left some frames to speak.
    void SubscribedAgain(const std::string& destination)
    {
        ASSERT_TRUE(FramesUntil([&] { return !BrixwoldStomp::HeldId(destination).empty(); }));
        for (int i = 0; i < 10; ++i) {
            BrixwoldStomp::TickPool(0.06f);
            Frames(1);
        }
    }
    std::vector<std::string> Listed()
    {
        std::vector<std::string> symbols;
        for (const auto& row : List()->GetRows())
            symbols.push_back(row->symbol);
        std::sort(symbols.begin(), symbols.end());
        return symbols;
    }

    static ScriptedServer* server;
    StandInHost host;
};

ScriptedServer* QuietTopicPages::server = nullptr;

// What each page shows of its topic, as one text: "" is the page's no-data state.
struct QuietPage {
    const char* name;
    std::function<std::string()> open; // opens the page, returns its topic
    const char* body;
    std::function<std::string()> shown;
    const char* figures; // what shows after the message
    std::function<void()> again {}; // what has the page read the topic anew, besides the pool's reconnect
};

TEST_F(QuietTopicPages, APageKeepsItsDaysFiguresThroughASleepAndShowsNoDataOnTheNextDay)
{
    static CustomUI* page = nullptr;
    const auto listed = [this] {
        std::string text;
        for (const std::string& symbol : Listed())
            text += symbol + " ";
        return text;
    };
    const QuietPage pages[] = {
        { "the volume-energy page",
            [this] {
                auto* volume = OpenFrame<VolumePageframeUI>();
                page = volume;
                return volume->GetTopic();
            },
            kList, listed, "2317 2330 " },
        { "the robot topics of the AI page",
            [this] {
                auto* ai = OpenFrame<AIPageframeUI>();
                page = ai;
                return ai->RobotSlot(0).topic;
            },
            kList,
            [] {
                std::string text;
                for (const std::string& symbol : static_cast<AIPageframeUI*>(page)->GetRobotList(0))
                    text += symbol + " ";
                return text;
            },
            "2330 2317 " },
        { "a live group of the strategy page",
            [this] {
                auto* brix = OpenFrame<PowerBrixPageframeUI>();
                page = brix;
                return brix->CurrentItem() ? brix->CurrentItem()->id : std::string();
            },
            kList, listed, "2317 2330 " },
        { "the sentiment bar",
            [this] {
                hub().productType = 2;
                page = OpenFrame<PowerTavPageframeUI>();
                return std::string(SentimentBar::kDestination);
            },
            kSentiment,
            [] {
                auto* bar = &static_cast<PowerTavPageframeUI*>(page)->Sentiment();
                auto* label = ControlOf<VC_Label>(*page, "EmotionGLabel");
                if (bar->DownShare() <= 0 && bar->UpShare() <= 0)
                    return label->IsVisible() ? std::string("labels without figures") : std::string();
                return std::to_string(static_cast<int>(bar->DownShare())) + "/" + std::to_string(static_cast<int>(bar->UpShare()))
                    + " " + label->GetCaption();
            },
            "40/60 40.00%" },
        { "a stream condition of the combined strategies",
            [this] {
                auto* combined = OpenFrame<ConbinePageframeUI>();
                page = combined;
                hub().tacticsList.Clear();
                ReadTacticsListText(R"([{"uid":"1","name":"A","tactics":"6303"}])", "MyTactics", hub().tacticsList);
                Post(EventBrixwoldTacticsReady, 0, 0);
                Frames(2);
                const auto& steps = combined->GetRun().Steps();
                return steps.size() == 1 ? steps.front().destination : std::string();
            },
            kList, listed, "2317 2330 ",
            // Shown again, the page runs its strategy anew.
            [] {
                auto* combined = static_cast<ConbinePageframeUI*>(page);
                combined->StartStrategy(combined->GetBoards().at(0).conditions);
            } },
        { "the kama title of a stock's kama tab",
            [this] {
                // The tab takes its topics once it has the day's minutes.
                host.minuteBars.clear();
                for (int minute = 1; minute <= 5; ++minute) {
                    MinuteBar bar;
                    bar.time = "2025/03/12 09:0" + std::to_string(minute);
                    bar.seconds = minute * 60;
                    bar.open = bar.close = bar.high = bar.low = 100;
                    bar.volume = 5;
                    host.minuteBars.push_back(bar);
                }
                auto* tab = new AnalyseBrixKamaUI(host);
                EXPECT_TRUE(tab->Open(true));
                page = tab;
                Frames(2);
                return tab->GetTitleDestination();
            },
            "KAMA 2330",
            [] { return ControlOf<VC_Label>(*page, "KamaLabel")->GetCaption(); },
            "KAMA 2330",
            // The page frame has the day's minutes again, as after its reload.
            [this] {
                Post(EventMinuteBarsRebuilt, 0, 5);
                Frames(2);
            } },
        { "the long pool of the scout page",
            [this] {
                auto* scout = OpenFrame<ScoutPageframeUI>();
                page = scout;
                ControlOf<VC_Button>(*scout, "HistoryButton")->SetDown(true);
                scout->OnHistoryClick();
                return std::string("/topic/poolFilter");
            },
            kList, listed, "2317 2330 " },
        { "the warnings of the scout page",
            [this] {
                page = OpenFrame<ScoutPageframeUI>();
                // The main frame's feed carries the topic, and tells the pages when it has spoken.
                BrixwoldStomp::HoldDestination("/topic/longShortWarning");
                return std::string("/topic/longShortWarning");
            },
            kList, listed, "2317 2330 ",
            [this] {
                Post(EventLongShortWarningFeed);
                Frames(2);
            } },
    };
    struct Interrupt {
        const char* name;
        int64_t seconds;
        bool newDay;
    };
    const Interrupt interrupts[] = { { "a sleep within the day", 3600, false }, { "a sleep through the next morning's reset", 24 * 3600, true } };
    for (const QuietPage& p : pages) {
        for (const Interrupt& in : interrupts) {
            SCOPED_TRACE(std::string(p.name) + ", " + in.name);
            TaiwanClock::Freeze(TaiwanMoment(10, 0));
            hub().productType = 1;
            const std::string topic = p.open();
            ASSERT_FALSE(topic.empty());
            Speak(topic, p.body);
            if (p.again) {
                p.again();
                SubscribedAgain(topic);
            }
            ASSERT_EQ(p.shown(), p.figures);
            Sleep(in.seconds);
            SubscribedAgain(topic);
            if (p.again) {
                p.again();
                SubscribedAgain(topic);
            }
            EXPECT_EQ(p.shown(), in.newDay ? "" : p.figures);
            // A new window for the next row.
            probe = nullptr;
            frame = nullptr;
            page = nullptr;
            BrixwoldStomp::ReleaseDestination("/topic/longShortWarning");
            BrixwoldStomp::DisconnectPool(false);
            BrixwoldStomp::ClearLatestMessages();
            Host(1280, 720);
            PrepareHub();
        }
    }
}

} // namespace
