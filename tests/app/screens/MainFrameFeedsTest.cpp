// The main frame's topic feeds through the real latest-message pool and the scripted broker: a feed
// switched on is subscribed on the next frames, a message on its subscription fills the frame's list
// and tells every window, and after the pool disconnects the feeds subscribe again by themselves.
#include "tests/app/screens/ScreenFixture.h"

#include "tests/app/data/UiMessageRecorder.h"

#include "net/StreamSession.h"
#include "screens/frame/MainFrameUI.h"
#include "shell/Settings.h"
#include "stream/BrixwoldStomp.h"
#include "stream/StreamEvents.h"
#include "tests/support/StreamClientFixture.h"
#include "tests/support/TaiwanMoment.h"

#include <chrono>
#include <functional>
#include <thread>

namespace {

class MainFrameFeeds : public ScreenFixture {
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
        ScreenFixture::SetUp();
        UseScriptedBroker(*server);
        SetStreamSession({ [] { return std::string("market-token"); }, [] { return 1; }, [] { return std::string(); }, nullptr });
        Settings::Instance().Set("stream.brixwold.url", server->Secure("/stomp/0,0/normal/feeds.brixwold"));
        BrixwoldStomp::CreatePool();
        BrixwoldStomp::ClearLatestMessages();
        hub().SelectProduct(1);
        hub().loginState.Set(3);
        frame = new MainFrameUI();
        ASSERT_TRUE(frame->Open(true));
        Frames(2);
    }
    void TearDown() override
    {
        TaiwanClock::UseSystemClock();
        ScreenFixture::TearDown();
        BrixwoldStomp::DestroyPool();
        BrixwoldStomp::ClearLatestMessages();
        Settings::Instance().LoadStandardFiles();
        SetStreamSession({});
        LeaveScriptedBroker();
    }

    // Frames with the pool ticked, as the application's tick does, until the condition holds.
    bool FramesUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        while (std::chrono::steady_clock::now() < deadline) {
            BrixwoldStomp::TickPool(0.06f);
            Frames(1);
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    bool Subscribed(int first, int last)
    {
        for (int i = first; i <= last; ++i) {
            if (frame->GetSubscriptionId(i).empty())
                return false;
        }
        return true;
    }

    static inline ScriptedServer* server = nullptr;
    MainFrameUI* frame { nullptr };
};

TEST_F(MainFrameFeeds, ASwitchedOnFeedSubscribesFillsItsListAndSubscribesAgainAfterADisconnect)
{
    // Subscriptions 1 and 2 are the infantry feed's long and short sides.
    frame->EnableInfantryFeeds();
    ASSERT_TRUE(FramesUntil([&] { return Subscribed(1, 2); }));
    EXPECT_TRUE(frame->GetSubscriptionId(0).empty()) << "feeds left off are not subscribed";
    EXPECT_TRUE(frame->GetSubscriptionId(3).empty());

    // The broker greets each subscription with a body that is no list: the list stays empty.
    ASSERT_TRUE(FramesUntil([] { return !BrixwoldStomp::GetLatestMessage("/topic/infantryShort").empty(); }));
    ASSERT_TRUE(FramesUntil([] { return !BrixwoldStomp::GetLatestMessage("/topic/infantry").empty(); }));
    EXPECT_EQ(frame->FindInfantryStock("2330"), nullptr);

    // A message on the long side's subscription fills the long list only, and every window hears 311.
    UiMessageRecorder posts;
    const std::string id = frame->GetSubscriptionId(1);
    BrixwoldStomp::StoreLatestMessage(id, "/topic/infantry",
        R"({"stocks":[{"stockNo":"2330","time":"10:15:00","price":"601","pxSpread":"6","pxSpreadRate":"1.01","spreadType":"1"}]})");
    ASSERT_TRUE(FramesUntil([&] { return frame->FindInfantryStock("2330") != nullptr; }));
    EXPECT_FLOAT_EQ(frame->FindInfantryStock("2330")->price, 601.0f);
    EXPECT_EQ(frame->FindInfantryShortStock("2330"), nullptr);
    bool told = false;
    for (const RecordedUiMessage& message : posts.Take())
        told = told || (message.id == 311 && message.windowId == -1);
    EXPECT_TRUE(told);

    // The pool goes: the ids are dropped and the still-enabled feed subscribes again on its own.
    BrixwoldStomp::DisconnectPool(true);
    ASSERT_TRUE(FramesUntil([&] { return frame->GetSubscriptionId(1).empty(); }));
    EXPECT_TRUE(frame->IsFeedEnabled(1));
    ASSERT_TRUE(FramesUntil([&] { return Subscribed(1, 2); }));

    // Turned off by a reset, the feeds stay unsubscribed.
    frame->ResetFeeds();
    for (int i = 0; i < 20; ++i) {
        BrixwoldStomp::TickPool(0.06f);
        Frames(1);
    }
    EXPECT_FALSE(Subscribed(1, 1));
}

// A topic with nothing new to say sends nothing to a new subscriber. The frame's lists hold the last
// message until the next one, whether the feeds were let go by a page change or the pool was
// disconnected and emptied (the daily reset, a sleep): subscribing again must not empty them.
TEST_F(MainFrameFeeds, ListsKeepTheLastMessageWhenTheFeedsSubscribeAgainToAQuietTopic)
{
    struct Case {
        const char* name;
        std::function<void(MainFrameUI&)> interrupt;
    };
    const Case cases[] = {
        { "a page change", [](MainFrameUI& f) {
             f.ResetFeeds();
             f.EnableLongShortWarningFeed();
             f.EnableInfantryFeeds();
             f.EnableTurnoverKamaFeeds();
             f.EnableDailyVEFeeds();
         } },
        { "the streams closed and emptied", [this](MainFrameUI& f) {
             BrixwoldStomp::DisconnectPool(true);
             BrixwoldStomp::ClearLatestMessages();
             // The frame hears of the disconnect with the next messages it is given.
             for (int i = 0; i < 50 && !f.GetSubscriptionId(1).empty(); ++i)
                 Frames(1);
         } },
    };
    TaiwanClock::Freeze(TaiwanMoment(13, 20)); // in the session: the warnings are taken
    Settings::Instance().Set("stream.brixwold.url", server->Secure("/stomp/0,0/nogreeting/feeds.brixwold"));
    frame->EnableLongShortWarningFeed();
    frame->EnableInfantryFeeds();
    frame->EnableTurnoverKamaFeeds();
    frame->EnableDailyVEFeeds();
    ASSERT_TRUE(FramesUntil([&] { return Subscribed(0, 4) && Subscribed(6, 7); }));
    BrixwoldStomp::StoreLatestMessage(frame->GetSubscriptionId(0), "/topic/longShortWarning",
        R"({"stocks":[{"stockNo":"2330","type":"long30","time":"13:20:00","price":"601","pxSpread":"6","pxSpreadRate":"1.01"}]})");
    const std::string list
        = R"({"stocks":[{"stockNo":"2330","time":"13:20:00","price":"601","pxSpread":"6","pxSpreadRate":"1.01","spreadType":"1"}]})";
    const char* const topics[] = { "/topic/infantry", "/topic/turnoverKama", "/topic/dailyVE1" };
    const int subscriptions[] = { 1, 3, 6 };
    for (int i = 0; i < 3; ++i)
        BrixwoldStomp::StoreLatestMessage(frame->GetSubscriptionId(subscriptions[i]), topics[i], list);
    const auto allListed = [&] {
        using Feed = MainFrameHost::SignalFeed;
        return frame->FindSignalStock(Feed::Infantry, "2330") && frame->FindSignalStock(Feed::TurnoverKama, "2330")
            && frame->FindSignalStock(Feed::DailyVE1, "2330") && frame->FindLongShortWarning("2330");
    };
    ASSERT_TRUE(FramesUntil(allListed));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.interrupt(*frame);
        ASSERT_TRUE(frame->GetSubscriptionId(1).empty());
        UiMessageRecorder posts;
        ASSERT_TRUE(FramesUntil([&] { return Subscribed(0, 4) && Subscribed(6, 7); }));
        for (int i = 0; i < 10; ++i) {
            BrixwoldStomp::TickPool(0.06f);
            Frames(1);
        }
        EXPECT_TRUE(frame->FindSignalStock(MainFrameHost::SignalFeed::Infantry, "2330"));
        EXPECT_TRUE(frame->FindSignalStock(MainFrameHost::SignalFeed::TurnoverKama, "2330"));
        EXPECT_TRUE(frame->FindSignalStock(MainFrameHost::SignalFeed::DailyVE1, "2330"));
        EXPECT_TRUE(frame->FindLongShortWarning("2330"));
        // A page waiting for the warnings hears of the ones held, as from a running feed.
        bool told = false;
        for (const RecordedUiMessage& message : posts.Take())
            told = told || message.id == 309;
        EXPECT_TRUE(told);
    }
}

} // namespace
