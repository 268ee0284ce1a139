#pragma once
// The single client of the exchange index streams (the two market indices and the per-index
// "securitiesIndex" topics). It keeps one index record per destination; screens read them after UI
// message 65 names their subscription id. Everything runs on the frame thread.
#include "net/TukStompClient.h"
#include "stream/SubscribedExponent.h"

#include <map>
#include <memory>

class TukExponentStompClient : public TukStompClient {
public:
    TukExponentStompClient();
    ~TukExponentStompClient() override;

    // The program's client; its lock is taken and released once.
    static TukExponentStompClient& Instance();
    static bool SubscribeInstance(const std::string& destination, std::string& id);
    // Ticks the client, then keeps the held destinations subscribed (SubscriptionHolders).
    static void TickInstance(float elapsedSeconds);
    // Counted subscriptions of the screens, as a pool's (StompClientPool::HoldOnPool): the first
    // holder subscribes, the last release unsubscribes, and drops are followed by a restore.
    static void HoldDestination(const std::string& destination);
    static void ReleaseDestination(const std::string& destination);
    static int HolderCount(const std::string& destination);
    // Seconds the held destination has gone without the connected client carrying it
    // (SubscriptionHolders::Age); 0 while it is carried or has no holder.
    static float AwaySeconds(const std::string& destination);
    // Deletes every record; subscriptions and connection stay.
    static void ClearInstance();
    // notify: UI message 66 to every window afterwards.
    static void DisconnectInstance(bool notify);

    // The subscription id of a destination: "sub-" with the number after the first "." of a
    // "securitiesIndex" topic, "sub-2" for "taiex", "sub-3" for "tpex", else empty.
    static std::string SubscriptionIdOf(const std::string& destination);

    // True once the destination is subscribed and its record holds data (the id filled); false
    // with the id filled when SUBSCRIBE was just sent, or untouched when not yet possible.
    bool Subscribe(const std::string& destination, std::string& id) override;
    void Disconnect() override;
    void ResetSubscriptions() override;
    void OnMessage(const std::string& subscription, const std::string& destination, const std::string& body) override;
    std::string GetName() const override { return "TukExponentStompClient"; }
    std::string GetUrl() const override;
    void SendConnect() override;
    bool CanSignIn() const override;

    // No lock: records are written and deleted on the frame thread only, where screens read them.
    SubscribedExponent* FindSubscription(const std::string& destination);
    void AddSubscription(const std::string& destination, std::unique_ptr<SubscribedExponent> record);

private:
    std::map<std::string, std::unique_ptr<SubscribedExponent>> m_records;
};
