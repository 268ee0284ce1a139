#pragma once
// The latest-message streams: a pool of 30 clients on the chat service of the sibling product
// (product 1) or the product's own portfolio service (product 2). They fill no record: for each
// destination the program keeps only the latest MESSAGE body, which screens read after UI message 63
// names the number of their subscription id. Everything runs on the frame thread.
#include "net/TukStompClient.h"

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
    // Keeps the body as the destination's latest and posts UI message 63 with the id's number.
    static void StoreLatestMessage(const std::string& subscription, const std::string& destination, const std::string& body);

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
