#pragma once
// A fixed set of stream clients of one class, each with its own connection, among which
// subscriptions are shared out: a key goes back to the client that holds it, otherwise to the first
// client with room. Created all at once at start-up, destroyed at shutdown; every operation runs on
// the frame thread under the pool's lock.

#include "Plinth/base/cslock.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TukStompClient;

class StompClientPool {
public:
    static constexpr std::size_t SubscriptionsPerClient = 30;

    using Factory = std::function<std::unique_ptr<TukStompClient>()>;
    using ClientVisitor = std::function<void(TukStompClient& client)>;

    StompClientPool() = default;
    ~StompClientPool();

    StompClientPool(const StompClientPool&) = delete;
    StompClientPool& operator=(const StompClientPool&) = delete;

    // Appends count new clients; none connects until its first subscription.
    void CreatePool(std::size_t count, const Factory& make);
    // The pooled subscribe: false when the key is empty (unless allowed), the pool is full, or the
    // picked client refuses; otherwise the client's own answer.
    bool SubscribeOnPool(const std::string& key, std::string& id, bool allowEmptyKey = false);
    // The client a key goes to: the first that holds it, else the first with room; none when every
    // client is full. The caller holds Lock() while it uses the client.
    TukStompClient* PickClient(const std::string& key);
    void TickPool(float elapsedSeconds);
    // Forgets each client's subscription bookkeeping; the connections stay open.
    void ResetPool();
    // Closes every connection; the next subscription reconnects. A message id above 0 is then posted
    // to every window (the class's disconnect notice), once, after the pool's lock is released.
    void DisconnectPool(int disconnectMessage = 0);
    void DestroyPool();

    // Runs the visitor on every client in pool order under the pool's lock.
    void ForEach(const ClientVisitor& visit);
    std::size_t Size();
    CS_Lock& Lock() { return m_lock; }

private:
    CS_Lock m_lock;
    std::vector<std::unique_ptr<TukStompClient>> m_clients;
};
