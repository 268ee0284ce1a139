/*
 * Spreads subscriptions over a list of stream clients and leaves the counting of held keys to
 * m_holders. Plain subscribes and held keys both find their client through PickClient, so a key
 * meets the same client either way. TickPool drives the clients and then the holders. Methods call
 * each other with the lock already taken, so m_lock has to allow the same thread to enter again.
 */
#include "net/StompClientPool.h"

#include "net/TukStompClient.h"
#include "shell/UiMessagePost.h"

#include <algorithm>

StompClientPool::~StompClientPool()
{
    DestroyPool();
}

void StompClientPool::CreatePool(std::size_t count, const Factory& make)
{
    CS_AutoLock lock(m_lock);
    for (std::size_t i = 0; i < count; ++i)
        m_clients.push_back(make());
}

bool StompClientPool::SubscribeOnPool(const std::string& key, std::string& id, bool allowEmptyKey)
{
    if (key.empty() && !allowEmptyKey)
        return false;
    // The lambda may capture key and id by reference because it runs before this call returns.
    return SubscribeOnPool(key, [&](TukStompClient& client) { return client.Subscribe(key, id); });
}

bool StompClientPool::SubscribeOnPool(const std::string& key, const PlainSubscriber& subscribe)
{
    CS_AutoLock lock(m_lock);
    TukStompClient* picked = PickClient(key);
    if (!picked)
        return false;
    const bool result = subscribe(*picked);
    // Asks the client rather than the result: the key is pinned whenever the client holds it, even
    // if the subscribe call answered false.
    if (picked->HoldsKey(key))
        m_holders.Pin(key, *picked);
    return result;
}

TukStompClient* StompClientPool::PickClient(const std::string& key)
{
    CS_AutoLock lock(m_lock);
    // The whole list is searched for the key before room is considered. Otherwise a key held by
    // the third client would be subscribed a second time on the first one with a free place.
    for (auto& client : m_clients) {
        if (client->HoldsKey(key))
            return client.get();
    }
    for (auto& client : m_clients) {
        // A client with 29 subscriptions takes one more, one with 30 is passed over; four clients
        // therefore offer 120 places.
        if (client->CountSubscriptions() < SubscriptionsPerClient)
            return client.get();
    }
    return nullptr;
}

void StompClientPool::TickPool(float elapsedSeconds)
{
    CS_AutoLock lock(m_lock);
    for (auto& client : m_clients)
        client->Tick(elapsedSeconds);
    // Comes after the client ticks, so keys are placed according to the state the clients have
    // just reached.
    m_holders.Restore([this](const std::string& key) { return PickClient(key); }, TukStompClient::IsOnline());
    const bool anyConnected = std::any_of(m_clients.begin(), m_clients.end(),
        [](const std::unique_ptr<TukStompClient>& client) { return client->GetState() == TukStompClient::Connected; });
    m_holders.Age(elapsedSeconds, anyConnected);
}

void StompClientPool::ResetPool()
{
    CS_AutoLock lock(m_lock);
    for (auto& client : m_clients)
        client->ResetSubscriptions();
}

void StompClientPool::DisconnectPool(int disconnectMessage)
{
    {
        CS_AutoLock lock(m_lock);
        for (auto& client : m_clients)
            client->Disconnect();
    }
    if (disconnectMessage > 0)
        BroadcastUiMessage(disconnectMessage, 0, 0, -1);
}

void StompClientPool::DestroyPool()
{
    CS_AutoLock lock(m_lock);
    // Both lists are emptied, so a later tick has no key to place; CreatePool can fill the pool
    // again.
    m_holders.Clear();
    m_clients.clear();
}

void StompClientPool::HoldOnPool(const std::string& key, SubscriptionHolders::Subscriber subscribe)
{
    CS_AutoLock lock(m_lock);
    m_holders.Hold(key, std::move(subscribe), [this](const std::string& wanted) { return PickClient(wanted); });
}

void StompClientPool::ReleaseOnPool(const std::string& key)
{
    CS_AutoLock lock(m_lock);
    m_holders.Release(key);
}

bool StompClientPool::UnpinOnPool(const std::string& key)
{
    CS_AutoLock lock(m_lock);
    return m_holders.Unpin(key);
}

void StompClientPool::SetRestoreListener(SubscriptionHolders::RestoreListener listener)
{
    CS_AutoLock lock(m_lock);
    m_holders.SetRestoreListener(std::move(listener));
}

void StompClientPool::SetFirstPlacedListener(SubscriptionHolders::RestoreListener listener)
{
    CS_AutoLock lock(m_lock);
    m_holders.SetFirstPlacedListener(std::move(listener));
}

int StompClientPool::HolderCount(const std::string& key)
{
    CS_AutoLock lock(m_lock);
    return m_holders.HolderCount(key);
}

float StompClientPool::AwaySeconds(const std::string& key)
{
    CS_AutoLock lock(m_lock);
    return m_holders.AwaySeconds(key);
}

std::string StompClientPool::HeldId(const std::string& key)
{
    CS_AutoLock lock(m_lock);
    return m_holders.IdOf(key);
}

std::vector<std::string> StompClientPool::HeldKeys()
{
    CS_AutoLock lock(m_lock);
    return m_holders.HeldKeys();
}

void StompClientPool::ForEach(const ClientVisitor& visit)
{
    CS_AutoLock lock(m_lock);
    // Counted once for each walk, not for each client, and also when the pool is empty.
    ++m_walks;
    for (auto& client : m_clients)
        visit(*client);
}

std::size_t StompClientPool::Walks()
{
    CS_AutoLock lock(m_lock);
    return m_walks;
}

std::size_t StompClientPool::Size()
{
    CS_AutoLock lock(m_lock);
    return m_clients.size();
}
