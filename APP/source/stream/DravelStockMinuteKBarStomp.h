#pragma once
// The minute K-bar streams of single stocks and indices: a pool of 30 clients, one bar series
// record per subscription id in a program-wide map. UI message 49 names the id and gives the
// period. Everything runs on the frame thread.
#include "net/TukStompClient.h"
#include "stream/DravelKBars.h"

#include <memory>
#include <set>

class StompClientPool;

class DravelStockMinuteKBarStomp : public TukStompClient {
public:
    static constexpr int PoolSize = 30;

    DravelStockMinuteKBarStomp();
    ~DravelStockMinuteKBarStomp() override;

    static void CreatePool();
    static void DestroyPool();
    static void TickPool(float elapsedSeconds);
    static void DisconnectPool();
    static void DeleteSubscriptions();
    // True once the period and symbol are subscribed (the id filled); false with the id filled when
    // SUBSCRIBE was just sent, or untouched when not yet possible.
    static bool SubscribeOnPool(const std::string& period, const std::string& symbol, std::string& id);
    // Counted subscriptions of the screens (StompClientPool::HoldOnPool), keyed by the id.
    static void HoldBars(const std::string& period, const std::string& symbol);
    static void ReleaseBars(const std::string& period, const std::string& symbol);
    static int HolderCount(const std::string& id);
    static DravelKBars* FindSubscription(const std::string& id);
    static void AddSubscription(const std::string& id, std::unique_ptr<DravelKBars> record);

    // The destination and subscription id of a period and symbol; the index symbols "001" and
    // "101" have their own topics.
    static std::string DestinationOf(const std::string& period, const std::string& symbol);
    static std::string SubscriptionIdOf(const std::string& period, const std::string& symbol);

    bool Subscribe(const std::string& period, const std::string& symbol, std::string& id);
    bool HasSubscriptionId(const std::string& id) const { return m_ids.contains(id); }
    std::size_t SubscriptionIdCount() const { return m_ids.size(); }
    void ClearSubscriptionIds() { m_ids.clear(); }

    void Disconnect() override;
    void OnMessage(const std::string& subscription, const std::string& destination, const std::string& body) override;
    std::size_t CountSubscriptions() const override { return SubscriptionIdCount(); }
    bool HoldsKey(const std::string& key) const override { return HasSubscriptionId(key); }
    std::string IdOf(const std::string& key) const override { return HasSubscriptionId(key) ? key : std::string(); }
    void DropKey(const std::string& key) override;
    std::string GetName() const override { return "DravelStockMinuteKBarStomp"; }
    std::string GetUrl() const override;
    void SendConnect() override;
    bool CanSignIn() const override;

private:
    static StompClientPool& Pool();

    std::set<std::string> m_ids;
};
