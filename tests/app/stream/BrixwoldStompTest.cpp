// The latest-message pool: endpoints by product, per-client ids, the latest body per destination.
#include "stream/BrixwoldStomp.h"
#include "stream/StreamEvents.h"
#include "tests/support/StreamClientFixture.h"

using stream_test::PostedMessage;
using stream_test::UiMessageLog;

namespace {

// Each test drives the static BrixwoldStomp pool by hand. Ticks move it forward, NextEvent yields
// what the fixture's server side saw, and log holds the messages posted to the UI.
class BrixwoldStompTest : public StreamClientFixture {
protected:
    void SetUp() override
    {
        StreamClientFixture::SetUp();
        BrixwoldStomp::CreatePool();
        BrixwoldStomp::ClearLatestMessages();
        // Ticks with zero elapsed time, so waiting on pump lets the pool work without using up its
        // pauses.
        pump = [] { BrixwoldStomp::TickPool(0); };
    }
    void TearDown() override
    {
        BrixwoldStomp::DestroyPool();
        // The kept bodies are static and outlast a disconnect, so they are cleared at both ends of
        // a test to keep one test's bodies out of the next.
        BrixwoldStomp::ClearLatestMessages();
        StreamClientFixture::TearDown();
    }
    // SubscribeOnPool answers in three ways: false with an empty id means nothing was sent yet,
    // false with an id means the subscription has just gone out, and true means it already
    // existed. This waits for the second, so the caller must pass an empty id; a leftover one
    // would end the wait at the first false.
    bool SubscribeUntilSent(const std::string& destination, std::string& id)
    {
        return Until([] { BrixwoldStomp::TickPool(0.06f); },
                     [&] { return !BrixwoldStomp::SubscribeOnPool(destination, id) && !id.empty(); });
    }

    UiMessageLog log;
};

} // namespace

TEST_F(BrixwoldStompTest, IdsCountPerClientAndTheLatestBodyIsKept)
{
    std::string id;
    ASSERT_TRUE(SubscribeUntilSent("/topic/volumeEnergy", id));
    EXPECT_EQ(id, "sub-0");
    EXPECT_EQ(NextEvent(), "open");
    EXPECT_EQ(NextEvent(), "connect product-token");
    EXPECT_EQ(NextEvent(), "subscribe sub-0 /topic/volumeEnergy");
    ASSERT_TRUE(Until(pump, [] { return !BrixwoldStomp::GetLatestMessage("/topic/volumeEnergy").empty(); }));
    EXPECT_EQ(BrixwoldStomp::GetLatestMessage("/topic/volumeEnergy"), "hello /topic/volumeEnergy");
    EXPECT_EQ(log.Take(), (std::vector { PostedMessage { EventLatestMessageReady, {}, 0, 0, -1 } }));
    EXPECT_EQ(BrixwoldStomp::GetLatestMessage("/topic/never"), "");

    std::string other;
    EXPECT_FALSE(BrixwoldStomp::SubscribeOnPool("/topic/rebot.1", other)); // within the pause
    EXPECT_EQ(other, "");
    BrixwoldStomp::TickPool(0.06f);
    // A repeated destination gets its existing id back and uses up neither a number nor the pause:
    // rebot.1 is sent right after it, without another tick, as sub-1.
    EXPECT_TRUE(BrixwoldStomp::SubscribeOnPool("/topic/volumeEnergy", id));
    EXPECT_EQ(id, "sub-0");
    EXPECT_FALSE(BrixwoldStomp::SubscribeOnPool("/topic/rebot.1", other));
    EXPECT_EQ(other, "sub-1");
    EXPECT_EQ(NextEvent(), "subscribe sub-1 /topic/rebot.1");
    EXPECT_FALSE(BrixwoldStomp::SubscribeOnPool("", other));

    // Any destination's body is kept, and the message carries the number of its id.
    BrixwoldStomp::StoreLatestMessage("sub-17", "/topic/unsubscribed", "first");
    // An id without a number posts 0, where sub-17 posts 17; the body is stored either way.
    BrixwoldStomp::StoreLatestMessage("sub-x", "/topic/unsubscribed", "second");
    EXPECT_EQ(BrixwoldStomp::GetLatestMessage("/topic/unsubscribed"), "second");
    auto posted = log.Take();
    ASSERT_GE(posted.size(), 2u);
    // Only the last two are compared, because the rebot.1 subscription may have posted a message
    // of its own before them.
    EXPECT_EQ(std::vector(posted.end() - 2, posted.end()),
              (std::vector { PostedMessage { EventLatestMessageReady, {}, 17, 0, -1 },
                             PostedMessage { EventLatestMessageReady, {}, 0, 0, -1 } }));

    // A disconnect starts the ids again and keeps the bodies, until they are cleared.
    BrixwoldStomp::DisconnectPool(true);
    EXPECT_EQ(log.Take(), (std::vector { PostedMessage { EventLatestMessageStreamError, {}, 0, 0, -1 } }));
    BrixwoldStomp::TickPool(2.0f);
    // Still "sub-0" from before the disconnect; uncleared, it would satisfy both the wait and the
    // check below without a new subscription.
    id.clear();
    ASSERT_TRUE(SubscribeUntilSent("/topic/rebot.1", id));
    EXPECT_EQ(id, "sub-0");
    EXPECT_EQ(BrixwoldStomp::GetLatestMessage("/topic/unsubscribed"), "second");
    BrixwoldStomp::ClearLatestMessages();
    EXPECT_EQ(BrixwoldStomp::GetLatestMessage("/topic/unsubscribed"), "");
}

TEST_F(BrixwoldStompTest, TheProductChoosesTheEndpoint)
{
    product = 1; // the chat service: no token
    std::string id;
    ASSERT_TRUE(SubscribeUntilSent("/topic/longShortWarning", id));
    EXPECT_EQ(NextEvent(), "open");
    // The empty token leaves the trailing space.
    EXPECT_EQ(NextEvent(), "connect ");
    EXPECT_EQ(NextEvent(), "subscribe sub-0 /topic/longShortWarning");

    product = 3; // no service: never connected, never subscribed
    BrixwoldStomp::DisconnectPool(false);
    for (int frame = 0; frame < 20; ++frame) {
        BrixwoldStomp::TickPool(2.0f);
        EXPECT_FALSE(BrixwoldStomp::SubscribeOnPool("/topic/longShortWarning", id));
    }
    // An empty string means no event came, neither from the disconnect nor from the twenty ticks.
    EXPECT_EQ(NextEvent(200), "");
}

TEST_F(BrixwoldStompTest, TheThirtyFirstDestinationStartsAtSubZeroOnTheNextClient)
{
    std::string id;
    // Thirty-one destinations: d0 to d29 take sub-0 to sub-29 on the first client, and d30 opens
    // the count again on the second.
    for (int i = 0; i <= 30; ++i) {
        id.clear();
        ASSERT_TRUE(SubscribeUntilSent("/topic/d" + std::to_string(i), id));
    }
    EXPECT_EQ(id, "sub-0");
}

TEST_F(BrixwoldStompTest, AQueuedDestinationKeepsEveryBodyAndARestoreIsCounted)
{
    const std::string account = "/topic/account.9203-1234567";
    BrixwoldStomp::QueueDestination(account);
    for (const char* body : { "RN", "RF 1", "RF 2" })
        BrixwoldStomp::StoreLatestMessage("sub-0", account, body);
    BrixwoldStomp::StoreLatestMessage("sub-1", "/topic/other", "not queued");
    // Starts as true so that the check below proves TakeQueued writes the flag even when nothing
    // was lost.
    bool overflowed = true;
    EXPECT_EQ(BrixwoldStomp::TakeQueued(account, overflowed), (std::vector<std::string> { "RN", "RF 1", "RF 2" }));
    EXPECT_FALSE(overflowed);
    EXPECT_TRUE(BrixwoldStomp::TakeQueued(account, overflowed).empty());
    EXPECT_TRUE(BrixwoldStomp::TakeQueued("/topic/other", overflowed).empty());

    // A queue nobody empties keeps the newest bodies and says it lost some, once.
    for (std::size_t i = 0; i < BrixwoldStomp::MaxQueued + 2; ++i)
        BrixwoldStomp::StoreLatestMessage("sub-0", account, std::to_string(i));
    std::vector<std::string> kept = BrixwoldStomp::TakeQueued(account, overflowed);
    EXPECT_TRUE(overflowed);
    ASSERT_EQ(kept.size(), BrixwoldStomp::MaxQueued);
    // Bodies "0" and "1", the two beyond MaxQueued, were dropped from the old end.
    EXPECT_EQ(kept.front(), "2");
    BrixwoldStomp::StoreLatestMessage("sub-0", account, "after");
    EXPECT_EQ(BrixwoldStomp::TakeQueued(account, overflowed), (std::vector<std::string> { "after" }));
    EXPECT_FALSE(overflowed);
    BrixwoldStomp::StopQueue(account);
    BrixwoldStomp::StoreLatestMessage("sub-0", account, "gone");
    EXPECT_TRUE(BrixwoldStomp::TakeQueued(account, overflowed).empty());

    // A held destination subscribed again after a drop counts one restore.
    BrixwoldStomp::HoldDestination(account);
    ASSERT_TRUE(Until(pump, [&] { return !BrixwoldStomp::HeldId(account).empty(); }));
    // The first subscription of a held destination is not a restore.
    EXPECT_EQ(BrixwoldStomp::RestoreCount(account), 0);
    BrixwoldStomp::DisconnectPool(false);
    // The test never subscribes again itself; ticking alone makes the pool reconnect and restore
    // the held destination.
    ASSERT_TRUE(Until([] { BrixwoldStomp::TickPool(0.5f); }, [&] { return BrixwoldStomp::RestoreCount(account) == 1; }));
    BrixwoldStomp::ReleaseDestination(account);
}
