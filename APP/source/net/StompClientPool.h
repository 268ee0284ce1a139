#pragma once
// A fixed set of stream clients of one class, each with its own connection, among which
// subscriptions are shared out: a key goes back to the client that holds it, otherwise to the first
// client with room. Created all at once at start-up, destroyed at shutdown; every operation runs on
// the frame thread under the pool's lock.
//
// Keys are subscribed in two ways. The plain, polled subscribe (SubscribeOnPool) answers as the
// class's rule says and leaves it to its caller to ask again after a drop. Held keys (HoldOnPool,
// what screens use through their ScreenSubscriptions) are counted: the first holder subscribes, more
// holders send nothing, the last release unsubscribes, and the pool's tick keeps every held key
// subscribed: after a drop, a reset or a disconnect it subscribes them again as the clients
// reconnect.

#include "Plinth/base/cslock.h"
#include "net/SubscriptionHolders.h"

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
    // The same with the class's own subscribe call on the picked client (for the classes whose
    // subscribe takes more than the key); false when the pool is full.
    using PlainSubscriber = std::function<bool(TukStompClient& client)>;
    bool SubscribeOnPool(const std::string& key, const PlainSubscriber& subscribe);
    // The client a key goes to: the first that holds it, else the first with room; none when every
    // client is full. The caller holds Lock() while it uses the client.
    TukStompClient* PickClient(const std::string& key);
    // Ticks every client, then brings the held keys and the clients together (SubscriptionHolders).
    void TickPool(float elapsedSeconds);
    // Forgets each client's subscription bookkeeping; the connections stay open. Held keys stay held
    // (the tick subscribes again those the clients forgot).
    void ResetPool();
    // Closes every connection; the next subscription reconnects, and so does the tick while keys are
    // held. A message id above 0 is then posted to every window (the class's disconnect notice),
    // once, after the pool's lock is released.
    void DisconnectPool(int disconnectMessage = 0);
    // Destroys the clients and forgets every holder.
    void DestroyPool();

    // Adds a holder of the key: the first one subscribes it with the class's rule (now, when its
    // client can take it, else on a later tick); further holders send nothing.
    void HoldOnPool(const std::string& key, SubscriptionHolders::Subscriber subscribe);
    // Drops a holder; after the last one the key's client sends UNSUBSCRIBE (while its connection is
    // open) and frees the key's place, unless a plain subscribe holds the key too.
    void ReleaseOnPool(const std::string& key);
    // A plain caller gives its key up: false when no holder keeps it (the caller then forgets it on
    // its client as its class says).
    bool UnpinOnPool(const std::string& key);
    // Told, under the pool's lock, of every held key subscribed again after a drop, a reset, a
    // disconnect or a broker restart (SubscriptionHolders::RestoreListener).
    void SetRestoreListener(SubscriptionHolders::RestoreListener listener);
    // Told, under the pool's lock, of every held key subscribed for the first time.
    void SetFirstPlacedListener(SubscriptionHolders::RestoreListener listener);
    int HolderCount(const std::string& key);
    // Seconds the held key has gone without a connected client carrying it (SubscriptionHolders::Age).
    float AwaySeconds(const std::string& key);
    // The id the held key is subscribed with now; empty while no client carries it.
    std::string HeldId(const std::string& key);
    std::vector<std::string> HeldKeys();

    // Runs the visitor on every client in pool order under the pool's lock.
    void ForEach(const ClientVisitor& visit);
    // How many times ForEach walked the clients.
    std::size_t Walks();
    std::size_t Size();
    CS_Lock& Lock() { return m_lock; }

private:
    CS_Lock m_lock;
    std::vector<std::unique_ptr<TukStompClient>> m_clients;
    std::size_t m_walks { 0 };
    SubscriptionHolders m_holders;
};
