#include "net/StompClientPool.h"
#include "net/TukStompClient.h"
#include "shell/UiMessagePost.h"

#include <gtest/gtest.h>

#include <atomic>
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
        ++disconnects;
    }
    bool Subscribe(const std::string& key, std::string& id) override
    {
        if (keys.contains(key))
            return true;
        keys.insert(key);
        id = key;
        ++subscribesSent;
        return false;
    }

    std::set<std::string> keys;
    int subscribesSent { 0 };
    int disconnects { 0 };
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

    StompClientPool pool;
    std::vector<SetClient*> clients;
};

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

} // namespace
