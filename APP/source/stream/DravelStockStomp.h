#pragma once
// The real-time quote of single stock symbols, streamed into the subscription hub, where the
// screens read each symbol's record when the hub's UI messages name it. A pool of 30 clients, each
// carrying up to 30 symbols on its own connection. DravelCBStockStomp is a second pool of the same
// stream for the convertible-bond pages.
#include "net/TukStompClient.h"

#include <set>

class StompClientPool;

class DravelStockStomp : public TukStompClient {
public:
    static constexpr int PoolSize = 30;

    DravelStockStomp();

    // The pool: every operation on the frame thread, under the pool's lock.
    static void CreatePool();
    // True when the symbol was subscribed before; false with the id filled when SUBSCRIBE was just
    // sent; false with the id untouched when not yet possible (not connected, pausing, pool full).
    static bool SubscribeOnPool(const std::string& symbol, std::string& id);
    // The client that holds the symbol forgets it; the server keeps streaming it. A symbol that
    // screens hold stays subscribed for them.
    static void UnsubscribeSymbol(const std::string& symbol);
    // Counted subscriptions of the screens (StompClientPool::HoldOnPool): one holder more or less of
    // the symbol's quote; the first subscribes, the last release unsubscribes. Ids are "sub-" and
    // the symbol.
    static void HoldSymbol(const std::string& symbol);
    static void ReleaseSymbol(const std::string& symbol);
    static int HolderCount(const std::string& symbol);
    // The id a held symbol is subscribed with now ("sub-" and the symbol); empty while no client
    // carries it.
    static std::string HeldId(const std::string& symbol);
    // Seconds the held symbol's quote has gone without a connected client carrying it.
    static float AwaySeconds(const std::string& symbol);
    static void ResetPool();
    static void TickPool(float elapsedSeconds);
    // post: UI message 48 to every window afterwards.
    static void DisconnectPool(bool post);
    static void DestroyPool();

    bool Subscribe(const std::string& symbol, std::string& id) override;
    bool HasSymbol(const std::string& symbol) const { return m_symbols.contains(symbol); }
    int SymbolCount() const { return static_cast<int>(m_symbols.size()); }
    void RemoveSymbol(const std::string& symbol) { m_symbols.erase(symbol); }

    std::string GetName() const override { return "DravelStockStomp"; }
    std::string GetUrl() const override;
    void SendConnect() override;
    bool CanSignIn() const override;
    void Disconnect() override;
    void ResetSubscriptions() override { m_symbols.clear(); }
    void OnMessage(const std::string& subscription, const std::string& destination, const std::string& body) override;
    std::size_t CountSubscriptions() const override { return m_symbols.size(); }
    bool HoldsKey(const std::string& key) const override { return HasSymbol(key); }
    std::string IdOf(const std::string& key) const override;
    void DropKey(const std::string& key) override;

protected:
    static StompClientPool& QuotePool();
    static void UnsubscribeOn(StompClientPool& pool, const std::string& symbol);
    static void HoldOn(StompClientPool& pool, const std::string& symbol);
    // A symbol whose subscription the pool restores after a loss, or makes for the first time after
    // its day of details came (asked while no connection could carry it), gets its hub record's gap
    // marked.
    static void MarkGapsOnRestore(StompClientPool& pool);

private:
    std::set<std::string> m_symbols;
};
