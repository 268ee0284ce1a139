#include "net/StompClientPool.h"

#include "net/TukStompClient.h"
#include "shell/UiMessagePost.h"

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
    CS_AutoLock lock(m_lock);
    TukStompClient* picked = PickClient(key);
    return picked && picked->Subscribe(key, id);
}

TukStompClient* StompClientPool::PickClient(const std::string& key)
{
    CS_AutoLock lock(m_lock);
    for (auto& client : m_clients) {
        if (client->HoldsKey(key))
            return client.get();
    }
    for (auto& client : m_clients) {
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
    m_clients.clear();
}

void StompClientPool::ForEach(const ClientVisitor& visit)
{
    CS_AutoLock lock(m_lock);
    for (auto& client : m_clients)
        visit(*client);
}

std::size_t StompClientPool::Size()
{
    CS_AutoLock lock(m_lock);
    return m_clients.size();
}
