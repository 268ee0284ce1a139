#pragma once
// The latest-message streams: a pool of 30 clients on the chat service of the sibling product
// (product 1) or the product's own portfolio service (product 2). They fill no record: for each
// destination the program keeps only the latest MESSAGE body, which screens read after UI message 63
// names the number of their subscription id. A destination whose every message counts (an account's
// order replies and fills) is queued instead: its bodies are kept in arrival order until taken.
// Everything runs on the frame thread.
#include "net/TukStompClient.h"

#include <cstddef>
#include <string>
#include <vector>

class StompClientPool;

class BrixwoldStomp : public TukStompClient {
public:
    static constexpr int PoolSize = 30;

    BrixwoldStomp();

    static void CreatePool();
    static void DestroyPool();
    static void TickPool(float elapsedSeconds);
    // notify: UI message 64 to every window afterwards.
    static void DisconnectPool(bool notify);
    // True when the destination was subscribed before (read its latest body now); false with the id
    // filled when SUBSCRIBE was just sent; false with the id untouched when not yet possible.
    static bool SubscribeOnPool(const std::string& destination, std::string& id);
    // Counted subscriptions of the screens (StompClientPool::HoldOnPool), keyed by the destination.
    static void HoldDestination(const std::string& destination);
    static void ReleaseDestination(const std::string& destination);
    static int HolderCount(const std::string& destination);
    // The id a held destination is subscribed with now: ids start again at "sub-0" on every new
    // connection, so it changes after a reconnect; empty while no client carries it.
    static std::string HeldId(const std::string& destination);
    // The latest body of the destination; empty when none arrived.
    static std::string GetLatestMessage(const std::string& destination);
    static void ClearLatestMessages();
    // Keeps the body as the destination's latest (and at the back of its queue, when it has one) and
    // posts UI message 63 with the id's number.
    static void StoreLatestMessage(const std::string& subscription, const std::string& destination, const std::string& body);

    // Starts keeping every body of the destination; StopQueue forgets them and stops.
    static void QueueDestination(const std::string& destination);
    static void StopQueue(const std::string& destination);
    // The bodies kept since the last call, oldest first. A queue that reached MaxQueued bodies
    // forgets its oldest and says so once through `overflowed`.
    static std::vector<std::string> TakeQueued(const std::string& destination, bool& overflowed);
    static constexpr std::size_t MaxQueued = 4096;
    // How often the held destination was subscribed again after a drop, a reset or a broker restart:
    // what came meanwhile was lost to it.
    static int RestoreCount(const std::string& destination);

    bool Subscribe(const std::string& destination, std::string& id) override;
    void Disconnect() override;

    std::string GetName() const override { return "BrixwoldStomp"; }
    std::string GetUrl() const override;
    void SendConnect() override;
    // The portfolio stream (product 2) wants the product's token; the chat stream none.
    bool CanSignIn() const override;
    void OnMessage(const std::string& subscription, const std::string& destination, const std::string& body) override;

private:
    static StompClientPool& Pool();

    int32_t m_counter { 0 };
};
