// A screen's stream subscriptions: each kind of key reaches its own pool as one holder per screen,
// held only while the screen is shown, let go on hide, close, reload and symbol change, with the
// symbol's hub record held alongside. The pools never connect here: the holder counts are what is
// looked at (the simulator test shows the frames).
#include "tests/support/ScreenHost.h"
#include "tests/support/StreamTestSupport.h"
#include "tests/support/UnconnectedPools.h"

#include "net/TukStompClient.h"
#include "stream/BrixwoldStomp.h"
#include "stream/DravelCBStockStomp.h"
#include "stream/DravelFutureStomp.h"
#include "stream/DravelStockMinuteKBarStomp.h"
#include "stream/DravelStockStomp.h"
#include "stream/SubscriptionHub.h"
#include "stream/TukExponentStompClient.h"
#include "stream/TukStockStompClient.h"
#include "ui/ScreenSubscriptions.h"

#include <functional>

namespace {

using Stream = ScreenSubscriptions::Stream;

// One kind of key: how a screen takes it, the id it gets and how many holders its pool counts.
struct Kind {
    const char* name;
    std::function<std::string(ScreenSubscriptions&)> take;
    std::string id;
    std::function<int()> holders;
};

std::vector<Kind> Kinds()
{
    const std::string index = GetString(3003);
    const std::string future = GetString(3009);
    return {
        { "quote", [](ScreenSubscriptions& s) { return s.Quote("2330"); }, "sub-2330", [] { return DravelStockStomp::HolderCount("2330"); } },
        { "bond quote", [](ScreenSubscriptions& s) { return s.BondQuote("15131"); }, "sub-15131",
          [] { return DravelCBStockStomp::HolderCount("15131"); } },
        { "best five", [](ScreenSubscriptions& s) { return s.BestFive("2330"); }, "sub-2330",
          [] { return TukStockStompClient::HolderCount("2330"); } },
        { "minute bars", [](ScreenSubscriptions& s) { return s.MinuteKBars("5", "2330"); }, "sub-mk.5.2330",
          [] { return DravelStockMinuteKBarStomp::HolderCount("sub-mk.5.2330"); } },
        { "future", [future](ScreenSubscriptions& s) { return s.Future("100001", future); }, "sub-100001",
          [future] { return DravelFutureStomp::HolderCount(future); } },
        { "index", [index](ScreenSubscriptions& s) { return s.Index(index); }, "sub-2",
          [index] { return TukExponentStompClient::HolderCount(index); } },
        { "latest message", [](ScreenSubscriptions& s) {
             s.LatestMessage("/topic/infantry");
             return std::string("(per connection)");
         },
          "(per connection)", [] { return BrixwoldStomp::HolderCount("/topic/infantry"); } },
    };
}

class ScreenSubscriptionsTest : public testing::Test {
protected:
    UnconnectedPools pools;
};

class ScreenSubscriptionsOnScreens : public screentest::ScreenHost {
protected:
    UnconnectedPools pools;
};

std::string Layout()
{
    using namespace screentest;
    return XmlLayout({ XmlObject("BasePanel", ControlPanel, 0, 0, 1920, 1024) });
}

} // namespace

TEST_F(ScreenSubscriptionsTest, EachKindReachesItsPoolOnceAScreenWhileShown)
{
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        auto first = std::make_unique<ScreenSubscriptions>();
        ScreenSubscriptions second;
        second.SetShown(true);

        // Taken while hidden: remembered, not held.
        EXPECT_EQ(kind.take(*first), kind.id);
        EXPECT_EQ(first->Size(), 1u);
        EXPECT_EQ(kind.holders(), 0);
        first->SetShown(true);
        EXPECT_EQ(kind.holders(), 1);
        // Taken again, every frame if the screen likes: still one holder for the screen.
        kind.take(*first);
        kind.take(*first);
        EXPECT_EQ(first->Size(), 1u);
        EXPECT_EQ(kind.holders(), 1);
        kind.take(second);
        EXPECT_EQ(kind.holders(), 2);

        first->SetShown(false);
        EXPECT_EQ(kind.holders(), 1);
        first->SetShown(true);
        EXPECT_EQ(kind.holders(), 2);
        first.reset();
        EXPECT_EQ(kind.holders(), 1);
        second.ReleaseAll();
        EXPECT_EQ(kind.holders(), 0);
        EXPECT_EQ(second.Size(), 0u);
    }
}

TEST_F(ScreenSubscriptionsTest, AChangeOfSymbolLetsGoOfTheOldSymbolsKeysAndRecordOnly)
{
    ScreenSubscriptions set;
    set.SetShown(true);
    const std::string index = GetString(3003);
    set.Quote("2330");
    set.BestFive("2330");
    set.MinuteKBars("1", "2330");
    set.Index(index);
    set.LatestMessage("/topic/infantry");
    set.LatestMessage("/topic/cowbear.2330", "2330");
    DravelStock* old = set.Stock("2330");
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old, &SubscriptionHub::Instance().GetOrCreateStock("2330"));

    set.ChangeSymbol("2317");
    EXPECT_EQ(DravelStockStomp::HolderCount("2330"), 0);
    EXPECT_EQ(TukStockStompClient::HolderCount("2330"), 0);
    EXPECT_EQ(DravelStockMinuteKBarStomp::HolderCount("sub-mk.1.2330"), 0);
    EXPECT_EQ(set.Stock("2330"), nullptr);
    EXPECT_EQ(SubscriptionHub::Instance().HeldCount(), 0u) << "nobody holds the old record";
    EXPECT_EQ(TukExponentStompClient::HolderCount(index), 1) << "topics belong to no symbol";
    EXPECT_EQ(BrixwoldStomp::HolderCount("/topic/infantry"), 1);
    EXPECT_EQ(BrixwoldStomp::HolderCount("/topic/cowbear.2330"), 0) << "a stock's own topic goes with it";
    set.Quote("2317");
    EXPECT_EQ(DravelStockStomp::HolderCount("2317"), 1);
    EXPECT_NE(set.Stock("2317"), nullptr);

    // A list lets go of one row, or of one topic.
    set.Quote("2303");
    set.ReleaseSymbol("2317");
    EXPECT_EQ(DravelStockStomp::HolderCount("2317"), 0);
    EXPECT_EQ(DravelStockStomp::HolderCount("2303"), 1);
    set.ReleaseDestination("/topic/infantry");
    EXPECT_EQ(BrixwoldStomp::HolderCount("/topic/infantry"), 0);
    EXPECT_TRUE(set.Has(Stream::Index, index));
    EXPECT_FALSE(set.Has(Stream::LatestMessage, "/topic/infantry"));
    set.ReleaseAll();
    EXPECT_EQ(TukExponentStompClient::HolderCount(index), 0);
    EXPECT_EQ(set.Quote(""), "") << "an empty symbol is no key";
    EXPECT_EQ(set.Size(), 0u);
}

TEST_F(ScreenSubscriptionsOnScreens, AScreenHoldsItsKeysWhileShownAndNotAfterHideReloadOrClose)
{
    screentest::RecordingScreen* first = OpenScreen(Layout(), true, "FirstScreen");
    screentest::RecordingScreen* second = OpenScreen(Layout(), true, "SecondScreen");
    first->Subscriptions().Quote("2330");
    second->Subscriptions().Quote("2330");
    EXPECT_EQ(DravelStockStomp::HolderCount("2330"), 2);

    first->SetVisible(false);
    EXPECT_EQ(DravelStockStomp::HolderCount("2330"), 1);
    first->SetVisible(true);
    EXPECT_EQ(DravelStockStomp::HolderCount("2330"), 2);
    // A layout loaded again leaves the screen hidden until shown.
    ASSERT_TRUE(first->LoadProject(first->GetLayoutFileName()));
    EXPECT_EQ(DravelStockStomp::HolderCount("2330"), 1);
    first->SetVisible(true);
    EXPECT_EQ(DravelStockStomp::HolderCount("2330"), 2);

    // Closing one screen leaves the other's hold and record.
    DravelStock* record = second->Subscriptions().Stock("2330");
    first->Close();
    Frame();
    EXPECT_EQ(DravelStockStomp::HolderCount("2330"), 1);
    EXPECT_EQ(second->Subscriptions().Stock("2330"), record);

    // The window goes with its screens.
    Release();
    EXPECT_EQ(DravelStockStomp::HolderCount("2330"), 0);
    EXPECT_EQ(SubscriptionHub::Instance().HeldCount(), 0u);
}
