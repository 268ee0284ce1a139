// Screens' stream subscriptions against the simulator's broker, which counts what every connection
// has subscribed: a stock screen opened and closed over 200 symbols leaves only the keys of the
// screens still shown, two screens on one symbol share one subscription that outlives either, and a
// broker restart ends with exactly the held keys subscribed again.
#include "tests/support/ScreenHost.h"
#include "tests/support/SimulatorProcess.h"
#include "tests/support/StreamTestSupport.h"

#include "net/StreamSession.h"
#include "net/TukStompClient.h"
#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"
#include "shell/Settings.h"
#include "stream/DravelStock.h"
#include "stream/DravelStockMinuteKBarStomp.h"
#include "stream/DravelStockStomp.h"
#include "stream/StreamEvents.h"
#include "stream/SubscriptionHub.h"
#include "stream/TukStockStompClient.h"

#include <chrono>
#include <map>
#include <thread>

namespace {

using screentest::RecordingScreen;

// A stock screen as the content screens are made: from its update it takes the quote, the best
// five and the one-minute bars of its symbol.
class StockScreen : public RecordingScreen {
public:
    StockScreen(std::string layoutFile, std::string className, std::string symbol)
        : RecordingScreen(std::move(layoutFile), std::move(className))
        , m_symbol(std::move(symbol))
    {
    }
    void Update(float seconds) override
    {
        Subscriptions().Quote(m_symbol);
        Subscriptions().BestFive(m_symbol);
        Subscriptions().MinuteKBars("1", m_symbol);
        RecordingScreen::Update(seconds);
    }

private:
    std::string m_symbol;
};

// What the broker says is subscribed on the stock endpoint.
struct BrokerView {
    int total { 0 };
    int subscribeFrames { 0 };
    int unsubscribeFrames { 0 };
    std::map<std::string, int> destinations;
    // Every connection holds what its frames say: SUBSCRIBE minus UNSUBSCRIBE.
    bool balanced { true };
};

class ScreenSubscriptionsSimTest : public screentest::ScreenHost {
protected:
    static void SetUpTestSuite()
    {
        // The market stands still and there are no heart-beats, so simulated frame time may run ahead.
        sim = new SimulatorProcess({ "--clock-rate", "0", "--heartbeat", "0,0" });
        ASSERT_TRUE(sim->IsReady()) << "the simulator did not start";
    }
    static void TearDownTestSuite()
    {
        delete sim;
        sim = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(sim && sim->IsReady());
        ScreenHost::SetUp();
        stream_test::LoadShippedStrings();
        WsClient::Options options;
        options.caFile = sim->CaFile();
        WsClient::SetOptions(options);
        TukStompClient::SetServices({ nullptr, nullptr, [](std::function<void()> work) {
                                         work();
                                         return true;
                                     } });
        std::string reply;
        const Settings& settings = Settings::Instance();
        ASSERT_EQ(sim->Request("POST", "/tuk/tuk2-api/auth", "application/x-www-form-urlencoded",
                               "appId=" + settings.Get("service.tuk.app_id") + "&appSecret=" + settings.Get("service.tuk.app_secret"),
                               &reply),
                  200);
        const std::string token = JsonString(reply, "token");
        SetStreamSession({ [token] { return token; }, nullptr, nullptr, nullptr });
        Settings::Instance().Set("stream.tuk.url", sim->Wss("/tuk/tuk2-realtime/portfolio/websocket"));
        Settings::Instance().Set("stream.heartbeat_ms", "0,0");
        DravelStockStomp::CreatePool();
        TukStockStompClient::CreatePool();
        DravelStockMinuteKBarStomp::CreatePool();
    }
    void TearDown() override
    {
        Release();
        DravelStockStomp::DestroyPool();
        TukStockStompClient::DestroyPool();
        DravelStockMinuteKBarStomp::DestroyPool();
        TukStockStompClient::DeleteSubscriptions();
        DravelStockMinuteKBarStomp::DeleteSubscriptions();
        SubscriptionHub::Instance().Clear();
        Settings::Instance().LoadStandardFiles();
        SetStreamSession({});
        TukStompClient::SetServices({});
        WsClient::SetOptions({});
    }

    StockScreen* OpenStock(const std::string& symbol)
    {
        static int screens = 0;
        const std::string name = "StockScreen" + std::to_string(++screens);
        auto* screen = new StockScreen(Write(name + ".xml", screentest::XmlLayout({ screentest::XmlObject(
                                                             "BasePanel", ControlPanel, 0, 0, 1920, 1024) })),
                                       name, symbol);
        EXPECT_TRUE(screen->Open(true));
        return screen;
    }
    // One frame of the window and of the streams, 0.06 s of frame time.
    void Step()
    {
        Frame();
        DravelStockStomp::TickPool(0.06f);
        TukStockStompClient::TickPool(0.06f);
        DravelStockMinuteKBarStomp::TickPool(0.06f);
    }
    static BrokerView Broker()
    {
        BrokerView view;
        std::string reply;
        if (sim->Request("GET", "/_sim/subscriptions?endpoint=stock", {}, {}, &reply) != 200)
            return view;
        TreeNode root;
        JsonDocument(&root).ParseObject(reply);
        for (TreeNode& child : root.children) {
            if (child.name == "total") {
                view.total = std::atoi(child.value.c_str());
            } else if (child.name == "destinations") {
                for (const TreeNode& destination : child.children)
                    view.destinations[destination.name] = std::atoi(destination.value.c_str());
            } else if (child.name == "connections") {
                const TreeNode* count = child.FindChild("count");
                const TreeNode* subscribes = child.FindChild("subscribe_frames");
                const TreeNode* unsubscribes = child.FindChild("unsubscribe_frames");
                if (!count || !subscribes || !unsubscribes)
                    continue;
                view.subscribeFrames += std::atoi(subscribes->value.c_str());
                view.unsubscribeFrames += std::atoi(unsubscribes->value.c_str());
                view.balanced = view.balanced
                    && std::atoi(subscribes->value.c_str()) - std::atoi(unsubscribes->value.c_str())
                        == std::atoi(count->value.c_str());
            }
        }
        return view;
    }
    // The three destinations of a stock screen, each subscribed once.
    static std::map<std::string, int> KeysOf(const std::vector<std::string>& symbols)
    {
        std::map<std::string, int> keys;
        for (const std::string& symbol : symbols) {
            keys[GetString(4101) + symbol] = 1;
            keys[GetString(3102, symbol)] = 1;
            keys[DravelStockMinuteKBarStomp::DestinationOf("1", symbol)] = 1;
        }
        return keys;
    }
    // Frames until the broker shows exactly these keys; false after the time-out.
    bool StepUntilBrokerHolds(const std::map<std::string, int>& keys, int seconds = 90)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            for (int i = 0; i < 5; ++i)
                Step();
            if (Broker().destinations == keys)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    static inline SimulatorProcess* sim = nullptr;
};

} // namespace

TEST_F(ScreenSubscriptionsSimTest, BrowsingTwoHundredSymbolsLeavesOnlyTheShownScreensKeys)
{
    OpenStock("2330");
    ASSERT_TRUE(StepUntilBrokerHolds(KeysOf({ "2330" })));

    std::vector<std::string> symbols = { "2317", "2303", "2454", "2412", "0050", "1101", "2881", "2882" };
    for (int i = static_cast<int>(symbols.size()); i < 200; ++i)
        symbols.push_back(std::to_string(8000 + i));
    for (const std::string& symbol : symbols) {
        StockScreen* screen = OpenStock(symbol);
        Step();
        screen->Close();
        Step();
    }
    OpenStock("2308");
    ASSERT_TRUE(StepUntilBrokerHolds(KeysOf({ "2330", "2308" })));

    const BrokerView view = Broker();
    EXPECT_EQ(view.total, 6);
    EXPECT_EQ(view.subscribeFrames, 3 * 202) << "every browsed symbol was subscribed";
    EXPECT_EQ(view.unsubscribeFrames, 3 * 200) << "and unsubscribed when its screen closed";
    EXPECT_TRUE(view.balanced);
    EXPECT_EQ(SubscriptionHub::Instance().HeldCount(), 2u);
    EXPECT_EQ(DravelStockStomp::HolderCount("2317"), 0);
}

TEST_F(ScreenSubscriptionsSimTest, TwoScreensShareOneSubscriptionThatOutlivesEither)
{
    StockScreen* first = OpenStock("2330");
    StockScreen* second = OpenStock("2330");
    ASSERT_TRUE(StepUntilBrokerHolds(KeysOf({ "2330" })));
    EXPECT_EQ(DravelStockStomp::HolderCount("2330"), 2);
    EXPECT_EQ(first->Subscriptions().Stock("2330"), second->Subscriptions().Stock("2330"));

    first->Close();
    for (int i = 0; i < 10; ++i)
        Step();
    EXPECT_EQ(Broker().destinations, KeysOf({ "2330" }));

    // A new trade reaches the screen that stays, in the record it holds.
    second->received.clear();
    const std::string content = R"({"tradingSession":0,"seq":900,"match":"612,7,40000,612,20250312103001,611,612"})";
    ASSERT_EQ(sim->Control("publish", R"({"endpoint":"stock","destination":"/topic/stock/2330","body":")"
                                          + JsonEscape(stream_test::Body(content)) + "\"}"),
              200);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    auto told = [&] {
        for (const UiMessage& message : second->received) {
            if (message.id == EventStockStreamReady && message.text == "sub-2330")
                return true;
        }
        return false;
    };
    while (!told() && std::chrono::steady_clock::now() < deadline)
        Step();
    ASSERT_TRUE(told());
    EXPECT_EQ(second->Subscriptions().Stock("2330")->match, "612,7,40000,612,20250312103001,611,612,900");
}

TEST_F(ScreenSubscriptionsSimTest, ABrokerRestartEndsWithExactlyTheHeldKeysSubscribedAgain)
{
    OpenStock("2330");
    OpenStock("2317");
    StockScreen* gone = OpenStock("2303");
    ASSERT_TRUE(StepUntilBrokerHolds(KeysOf({ "2330", "2317", "2303" })));
    gone->Close();
    ASSERT_TRUE(StepUntilBrokerHolds(KeysOf({ "2330", "2317" })));

    ASSERT_EQ(sim->Control("broker/restart", R"({"down_ms": 400})"), 200);
    ASSERT_TRUE(StepUntilBrokerHolds(KeysOf({ "2330", "2317" })));
    // And it stays so: nothing is subscribed twice as the frames go on.
    for (int i = 0; i < 40; ++i)
        Step();
    const BrokerView view = Broker();
    EXPECT_EQ(view.destinations, KeysOf({ "2330", "2317" }));
    EXPECT_EQ(view.total, 6);
    EXPECT_TRUE(view.balanced);
}
