#pragma once
// The best-five (five best bid and ask prices) streams of single stocks: a pool of 30 clients whose
// messages land in one program-wide map of best-five records keyed by symbol. Screens read a record
// after UI message 67 names their subscription id. Everything runs on the frame thread.
#include "net/TukStompClient.h"
#include "stream/SubscribedFivePrice.h"

#include <memory>

class StompClientPool;

class TukStockStompClient : public TukStompClient {
public:
    static constexpr int PoolSize = 30;

    TukStockStompClient();
    ~TukStockStompClient() override;

    static void CreatePool();
    static void DestroyPool();
    static void TickPool(float elapsedSeconds);
    // notify: UI message 68 to every window afterwards. The records stay.
    static void DisconnectPool(bool notify);
    // Every client forgets what it subscribed; no frame is sent and the connections stay.
    static void ClearPoolDestinations();
    static void DeleteSubscriptions();
    // True once the symbol is subscribed and its record exists (the id filled); false with the id
    // filled while it waits for its first message, or untouched when not yet possible.
    static bool SubscribeOnPool(const std::string& symbol, std::string& id);
    // Counted subscriptions of the screens (StompClientPool::HoldOnPool); ids are "sub-" and the
    // symbol.
    static void HoldSymbol(const std::string& symbol);
    static void ReleaseSymbol(const std::string& symbol);
    static int HolderCount(const std::string& symbol);
    // Seconds the held symbol's book has gone without a connected client carrying it.
    static float AwaySeconds(const std::string& symbol);
    static SubscribedFivePrice* FindSubscription(const std::string& symbol);
    static void AddSubscription(const std::string& symbol, std::unique_ptr<SubscribedFivePrice> record);

    bool Subscribe(const std::string& symbol, std::string& id) override;
    // Parses the book into the symbol's record and stamps it with the symbol's newest trade time.
    void OnMessage(const std::string& subscription, const std::string& destination, const std::string& body) override;
    std::string GetName() const override { return "TukStockStompClient"; }
    std::string GetUrl() const override;
    void SendConnect() override;
    bool CanSignIn() const override;

private:
    static StompClientPool& Pool();
};
