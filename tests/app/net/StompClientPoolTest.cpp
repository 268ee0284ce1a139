#include "net/StompClientPool.h"
#include "net/TukStompClient.h"
#include "shell/UiMessagePost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <set>
#include <thread>

namespace {

// A pooled client that keeps its keys in a set, like the quote clients, without any connection.
class SetClient : public TukStompClient {
public:
    std::string GetName() const override { return "SetClient"; }
    std::string GetUrl() const override { return {}; }
    void SendConnect() override { }
    std::size_t CountSubscriptions() const override { return keys.size(); }
    bool HoldsKey(const std::string& key) const override { return keys.contains(key); }
    void ResetSubscriptions() override { keys.clear(); }
    void Disconnect() override
    {
        TukStompClient::Disconnect();
        keys.clear();
        ++disconnects;
    }
    bool Subscribe(const std::string& key, std::string& id) override
    {
        if (refusing)
            return false;
        if (keys.contains(key))
            return true;
        keys.insert(key);
        id = key;
        ++subscribesSent;
        sent.push_back(key);
        return false;
    }
    std::string IdOf(const std::string& key) const override { return keys.contains(key) ? "id-" + key : std::string(); }
    bool CanSignIn() const override { return hasToken; }
    void DropKey(const std::string& key) override
    {
        if (keys.erase(key))
            dropped.push_back(key);
    }

    std::set<std::string> keys;
    int subscribesSent { 0 };
    int disconnects { 0 };
    // Not connected yet, or pausing between two SUBSCRIBE frames.
    bool refusing { false };
    bool hasToken { true };
    std::vector<std::string> sent;      // every SUBSCRIBE, in order
    std::vector<std::string> dropped;   // every UNSUBSCRIBE, in order
};

class StompClientPoolTest : public testing::Test {
public:
    void SetUp() override
    {
        pool.CreatePool(2, [this] {
            auto client = std::make_unique<SetClient>();
            clients.push_back(client.get());
            return client;
        });
    }
    bool Subscribe(const std::string& key)
    {
        std::string id;
        return pool.SubscribeOnPool(key, id);
    }
    // Whether another thread can take the pool's lock right now.
    bool LockIsFree()
    {
        return std::async(std::launch::async, [this] {
            pool.Lock().SetTimeout(200);
            bool taken = pool.Lock().Lock(__FILE__, __LINE__);
            if (taken)
                pool.Lock().Unlock();
            pool.Lock().SetTimeout(0);
            return taken;
        }).get();
    }

    void Hold(const std::string& key)
    {
        pool.HoldOnPool(key, [key](TukStompClient& client, std::string& id) { client.Subscribe(key, id); });
    }
    std::vector<std::string> Sent()
    {
        std::vector<std::string> all;
        for (SetClient* client : clients) {
            all.insert(all.end(), client->sent.begin(), client->sent.end());
            client->sent.clear();
        }
        return all;
    }
    std::vector<std::string> Dropped()
    {
        std::vector<std::string> all;
        for (SetClient* client : clients) {
            all.insert(all.end(), client->dropped.begin(), client->dropped.end());
            client->dropped.clear();
        }
        return all;
    }

    StompClientPool pool;
    std::vector<SetClient*> clients;
};

using Keys = std::vector<std::string>;

TEST_F(StompClientPoolTest, FillsClientsInOrderAndSendsAKeyBackToItsClient)
{
    for (int i = 1; i <= 31; ++i)
        EXPECT_FALSE(Subscribe("s" + std::to_string(i)));
    EXPECT_EQ(clients[0]->keys.size(), 30u);
    EXPECT_EQ(clients[1]->keys, std::set<std::string> { "s31" });
    EXPECT_TRUE(Subscribe("s1"));
    EXPECT_EQ(clients[1]->keys.size(), 1u);
    EXPECT_TRUE(Subscribe("s31"));
}

TEST_F(StompClientPoolTest, AFullPoolRefusesNewKeysKeepsOldOnesAndFreesItsLock)
{
    for (int i = 0; i < 60; ++i)
        Subscribe("s" + std::to_string(i));
    EXPECT_FALSE(Subscribe("one too many"));
    EXPECT_EQ(clients[0]->keys.size() + clients[1]->keys.size(), 60u);
    EXPECT_TRUE(Subscribe("s59"));
    EXPECT_TRUE(LockIsFree());
}

TEST_F(StompClientPoolTest, AnEmptyKeyIsRefusedWithoutWaitingForTheLock)
{
    std::atomic<bool> held { false };
    std::promise<void> release;
    std::thread holder([&] {
        CS_AutoLock lock(pool.Lock());
        held = true;
        release.get_future().wait();
    });
    while (!held)
        std::this_thread::yield();
    std::string id;
    EXPECT_FALSE(pool.SubscribeOnPool("", id));
    release.set_value();
    holder.join();
    EXPECT_EQ(clients[0]->subscribesSent, 0);
}

TEST_F(StompClientPoolTest, ResetSubscribesAgainAndDisconnectReachesEveryClient)
{
    Subscribe("s1");
    pool.ResetPool();
    EXPECT_FALSE(Subscribe("s1"));
    EXPECT_EQ(clients[0]->subscribesSent, 2);

    pool.DisconnectPool();
    EXPECT_EQ(clients[0]->disconnects, 1);
    EXPECT_EQ(clients[1]->disconnects, 1);
    EXPECT_TRUE(LockIsFree());

    // The disconnect notice goes out once, after every client is disconnected and the lock is free.
    static StompClientPoolTest* self = nullptr;
    static std::vector<std::string> seen;
    self = this;
    SetUiMessageSink([](int id, intptr_t, intptr_t, int windowId, bool) {
        seen.push_back(std::to_string(id) + " to " + std::to_string(windowId) + " after " + std::to_string(self->clients[1]->disconnects)
            + (self->LockIsFree() ? " unlocked" : " locked"));
    });
    pool.DisconnectPool(48);
    SetUiMessageSink(nullptr);
    EXPECT_EQ(seen, std::vector<std::string> { "48 to -1 after 2 unlocked" });

    pool.DestroyPool();
    EXPECT_EQ(pool.Size(), 0u);
    std::string id;
    EXPECT_FALSE(pool.SubscribeOnPool("s1", id));
}

TEST_F(StompClientPoolTest, HoldersAreCountedAndOnlyTheLastReleaseUnsubscribes)
{
    Hold("a");
    Hold("a");
    EXPECT_EQ(Sent(), Keys { "a" }) << "the second holder sends nothing";
    EXPECT_EQ(pool.HolderCount("a"), 2);
    EXPECT_EQ(pool.HeldId("a"), "id-a");

    pool.ReleaseOnPool("a");
    pool.TickPool(0.1f);
    EXPECT_EQ(Dropped(), Keys {});
    EXPECT_TRUE(clients[0]->keys.contains("a"));
    pool.ReleaseOnPool("a");
    EXPECT_EQ(Dropped(), Keys { "a" });
    EXPECT_EQ(pool.HolderCount("a"), 0);
    EXPECT_EQ(pool.HeldId("a"), "");
    pool.ReleaseOnPool("a");
    pool.ReleaseOnPool("never held");
    pool.TickPool(0.1f);
    EXPECT_EQ(Sent(), Keys {});
    EXPECT_EQ(Dropped(), Keys {});
}

TEST_F(StompClientPoolTest, TheTickRestoresExactlyTheHeldKeysAfterDropsResetsAndDisconnects)
{
    for (const char* key : { "a", "b", "c" })
        Hold(key);
    pool.ReleaseOnPool("b");
    Sent();
    Dropped();
    const std::vector<std::pair<const char*, std::function<void()>>> losses = {
        { "a drop", [&] { clients[0]->keys.clear(); } },
        { "a reset", [&] { pool.ResetPool(); } },
        { "a disconnect", [&] { pool.DisconnectPool(); } },
    };
    for (const auto& [name, lose] : losses) {
        SCOPED_TRACE(name);
        lose();
        // The client pauses between frames: one key a tick.
        clients[0]->refusing = true;
        pool.TickPool(0.1f);
        EXPECT_EQ(Sent(), Keys {});
        clients[0]->refusing = false;
        pool.TickPool(0.1f);
        EXPECT_EQ(Sent(), (Keys { "a", "c" }));
        pool.TickPool(0.1f);
        EXPECT_EQ(Sent(), Keys {}) << "carried keys are left alone";
    }
    EXPECT_EQ(pool.HeldKeys(), (Keys { "a", "c" }));
}

// How long a held key has gone without a connected client carrying it: what the screens show of
// it is that old. A key taken anew while no client has a connection is as old as the outage.
TEST_F(StompClientPoolTest, AHeldKeyCountsTheTimeNoConnectedClientCarriesIt)
{
    clients[0]->OnConnected(0, 0);
    Hold("a");
    pool.TickPool(6.0f);
    EXPECT_EQ(pool.AwaySeconds("a"), 0.0f) << "carried on a connection";
    EXPECT_EQ(pool.AwaySeconds("x"), 0.0f) << "held by nobody";

    // Dropped, and the client refuses it again while it connects.
    clients[0]->keys.clear();
    clients[0]->refusing = true;
    pool.TickPool(4.0f);
    pool.TickPool(4.0f);
    EXPECT_FLOAT_EQ(pool.AwaySeconds("a"), 8.0f);
    clients[0]->refusing = false;
    pool.TickPool(0.1f);
    EXPECT_EQ(pool.AwaySeconds("a"), 0.0f) << "carried again";

    // Every connection gone: a key let go of and taken again, as a screen hidden and shown again
    // takes it, is as old as the outage.
    pool.DisconnectPool();
    pool.TickPool(5.0f);
    pool.TickPool(7.0f);
    EXPECT_FLOAT_EQ(pool.AwaySeconds("a"), 12.0f);
    pool.ReleaseOnPool("a");
    EXPECT_EQ(pool.AwaySeconds("a"), 0.0f) << "held by nobody";
    Hold("a");
    EXPECT_FLOAT_EQ(pool.AwaySeconds("a"), 12.0f);
    clients[0]->OnConnected(0, 0);
    pool.TickPool(0.1f);
    EXPECT_EQ(pool.AwaySeconds("a"), 0.0f) << "carried on the connection that came back";
}

TEST_F(StompClientPoolTest, OnlyHeldKeysSubscribedAgainAfterALossAreToldAsRestored)
{
    Keys restored;
    Keys first;
    pool.SetRestoreListener([&](const std::string& key) { restored.push_back(key); });
    pool.SetFirstPlacedListener([&](const std::string& key) { first.push_back(key); });
    // First subscriptions, at once or on a later tick, restore nothing: they are told as first.
    clients[0]->refusing = true;
    Hold("late");
    clients[0]->refusing = false;
    Hold("now");
    std::string id;
    pool.SubscribeOnPool("plain", id);
    pool.TickPool(0.1f);
    EXPECT_EQ(restored, Keys {});
    EXPECT_EQ(first, (Keys { "now", "late" })) << "held keys only, each once";

    // A drop: a further holder puts its key back at once, the tick the other.
    clients[0]->keys.clear();
    Hold("now");
    pool.TickPool(0.1f);
    EXPECT_EQ(restored, (Keys { "now", "late" }));
    pool.TickPool(0.1f);
    EXPECT_EQ(restored.size(), 2u) << "told once";

    // A key whose last holder went is new when held again.
    pool.ReleaseOnPool("late");
    pool.DisconnectPool();
    Hold("late");
    pool.TickPool(0.1f);
    EXPECT_EQ(restored, (Keys { "now", "late", "now" }));
    EXPECT_EQ(first, (Keys { "now", "late", "late" }));
}

TEST_F(StompClientPoolTest, AClientThatRefusesIsAskedOnceATickAndHeldKeysWaitForRoom)
{
    clients[0]->refusing = true;
    Hold("first");
    Hold("second");
    EXPECT_EQ(Sent(), Keys {});
    clients[0]->refusing = false;
    pool.TickPool(0.1f);
    EXPECT_EQ(Sent(), (Keys { "first", "second" }));

    // A full pool: the held key waits until a place comes free.
    for (int i = 0; i < 58; ++i)
        Hold("k" + std::to_string(i));
    Sent();
    Hold("waiting");
    pool.TickPool(0.1f);
    EXPECT_EQ(Sent(), Keys {});
    EXPECT_EQ(pool.HeldId("waiting"), "");
    pool.ReleaseOnPool("k7");
    EXPECT_EQ(Dropped(), Keys { "k7" });
    pool.TickPool(0.1f);
    EXPECT_EQ(Sent(), Keys { "waiting" });
    EXPECT_EQ(pool.HeldId("waiting"), "id-waiting");
}

TEST_F(StompClientPoolTest, APlainSubscribeKeepsItsKeyWhenTheHoldersGo)
{
    std::string id;
    pool.SubscribeOnPool("shared", id);
    Hold("shared");
    EXPECT_EQ(Sent(), Keys { "shared" }) << "the holder found it subscribed";
    pool.ReleaseOnPool("shared");
    pool.TickPool(0.1f);
    EXPECT_EQ(Dropped(), Keys {});
    EXPECT_TRUE(clients[0]->keys.contains("shared"));

    // The plain caller gives it up: nobody holds it, so the caller forgets it as its class says.
    EXPECT_FALSE(pool.UnpinOnPool("shared"));
    // Held again, a plain caller's give-up leaves it to the holder.
    Hold("shared");
    pool.SubscribeOnPool("shared", id);
    EXPECT_TRUE(pool.UnpinOnPool("shared"));
    pool.ReleaseOnPool("shared");
    EXPECT_EQ(Dropped(), Keys { "shared" });

    // A pin ends with its client's connection: after a drop the key is not restored.
    pool.SubscribeOnPool("plain", id);
    clients[0]->keys.clear();
    Sent();
    pool.TickPool(0.1f);
    EXPECT_EQ(Sent(), Keys {});
    EXPECT_EQ(pool.HeldKeys(), Keys {});
}

TEST_F(StompClientPoolTest, NothingIsRestoredOfflineOrWithoutATokenAndDestroyForgetsTheHolders)
{
    Hold("a");
    Sent();
    clients[0]->keys.clear();
    TukStompClient::SetServices({ [] { return false; }, [] {}, nullptr });
    pool.TickPool(0.1f);
    TukStompClient::SetServices({});
    EXPECT_EQ(Sent(), Keys {});
    // An unconnected client waits for its token before it is asked.
    clients[0]->hasToken = false;
    pool.TickPool(0.1f);
    Hold("b");
    EXPECT_EQ(Sent(), Keys {});
    clients[0]->hasToken = true;
    pool.TickPool(0.1f);
    EXPECT_EQ(Sent(), (Keys { "a", "b" }));

    pool.DestroyPool();
    clients.clear();
    EXPECT_EQ(pool.HeldKeys(), Keys {});
    pool.ReleaseOnPool("a");
}

} // namespace
