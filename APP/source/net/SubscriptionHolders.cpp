/*
 * Counts the holders of each subscription key and keeps the key on a stream client while it is
 * wanted. Hold and Restore share Place, which does the subscribing, and IsCarried asks the client
 * itself each time, so a key the client has dropped is noticed without any message to this table.
 * Carriers are plain pointers that the table does not own: Clear has to run before the clients go.
 */
#include "net/SubscriptionHolders.h"

#include "net/TukStompClient.h"

#include <algorithm>
#include <cmath>

bool SubscriptionHolders::Hold(const std::string& key, Subscriber subscribe, const Picker& pick)
{
    Key& entry = m_keys[key];
    const bool first = entry.holders == 0;
    // Counted before Place, which tells the listeners only of keys with holders.
    ++entry.holders;
    if (!entry.subscribe)
        entry.subscribe = std::move(subscribe);
    if (!IsCarried(key, entry)) {
        if (TukStompClient* client = pick(key))
            Place(key, entry, *client);
    }
    return first;
}

void SubscriptionHolders::Release(const std::string& key)
{
    const auto found = m_keys.find(key);
    if (found == m_keys.end() || found->second.holders == 0)
        return;
    Key& entry = found->second;
    // A pin protects the key only while it is carried; a pinned key that was lost goes with its
    // last holder.
    const bool carried = IsCarried(key, entry);
    if (--entry.holders > 0 || (entry.pinned && carried))
        return;
    if (carried)
        entry.carrier->DropKey(key);
    m_keys.erase(found);
}

void SubscriptionHolders::Pin(const std::string& key, TukStompClient& carrier)
{
    Key& entry = m_keys[key];
    entry.pinned = true;
    entry.carrier = &carrier;
    entry.carriedBefore = true;
}

// Nothing is sent to the client here: on false the entry is gone and a subscription still open
// there is no longer tracked.
bool SubscriptionHolders::Unpin(const std::string& key)
{
    const auto found = m_keys.find(key);
    if (found == m_keys.end())
        return false;
    found->second.pinned = false;
    if (found->second.holders > 0)
        return true;
    m_keys.erase(found);
    return false;
}

void SubscriptionHolders::Restore(const Picker& pick, bool online)
{
    // A client that refused one key is not tried with further keys in this pass.
    std::vector<TukStompClient*> refused;
    for (auto it = m_keys.begin(); it != m_keys.end();) {
        const std::string& key = it->first;
        Key& entry = it->second;
        const bool carried = IsCarried(key, entry);
        if (!carried)
            entry.pinned = false;
        if (entry.holders == 0) {
            // Only plain subscriptions stay without holders, as long as their client carries them.
            if (entry.pinned)
                ++it;
            else
                it = m_keys.erase(it);
            continue;
        }
        if (!carried && online) {
            TukStompClient* client = pick(key);
            if (client && std::find(refused.begin(), refused.end(), client) == refused.end() && !Place(key, entry, *client))
                refused.push_back(client);
        }
        ++it;
    }
}

void SubscriptionHolders::Age(float elapsedSeconds, bool anyConnected)
{
    // A negative, infinite or NaN step counts as 0, so it cannot spoil the sums.
    const float step = std::isfinite(elapsedSeconds) && elapsedSeconds > 0 ? elapsedSeconds : 0.0f;
    bool held = false;
    for (auto& [key, entry] : m_keys) {
        held = held || entry.holders > 0;
        if (entry.holders > 0 && (!IsCarried(key, entry) || entry.carrier->GetState() != TukStompClient::Connected))
            entry.away += step;
        else
            entry.away = 0;
    }
    m_downSeconds = held && !anyConnected ? m_downSeconds + step : 0.0f;
}

float SubscriptionHolders::AwaySeconds(const std::string& key) const
{
    const auto found = m_keys.find(key);
    if (found == m_keys.end() || found->second.holders == 0)
        return 0.0f;
    // A key first held 12 seconds into an outage has an away count of 0 but answers 12.
    return std::max(found->second.away, m_downSeconds);
}

int SubscriptionHolders::HolderCount(const std::string& key) const
{
    const auto found = m_keys.find(key);
    return found == m_keys.end() ? 0 : found->second.holders;
}

std::string SubscriptionHolders::IdOf(const std::string& key) const
{
    const auto found = m_keys.find(key);
    if (found == m_keys.end() || !IsCarried(key, found->second))
        return {};
    return found->second.carrier->IdOf(key);
}

std::vector<std::string> SubscriptionHolders::HeldKeys() const
{
    std::vector<std::string> keys;
    for (const auto& [key, entry] : m_keys) {
        if (entry.holders > 0)
            keys.push_back(key);
    }
    return keys;
}

bool SubscriptionHolders::IsCarried(const std::string& key, const Key& entry) const
{
    return entry.carrier && entry.carrier->HoldsKey(key);
}

bool SubscriptionHolders::Place(const std::string& key, Key& entry, TukStompClient& client)
{
    // A key the client already has is only adopted, without a second subscribe or a listener call.
    if (!client.HoldsKey(key)) {
        if (!entry.subscribe || (client.GetState() == TukStompClient::Idle && !client.CanSignIn()))
            return false;
        std::string id;
        entry.subscribe(client, id);
        if (!client.HoldsKey(key))
            return false;
        if (entry.holders > 0) {
            const RestoreListener& listener = entry.carriedBefore ? m_restored : m_firstPlaced;
            // The entry is still written after this call, so a listener must not release the key
            // or clear the table. The carrier is not yet updated either, so IdOf cannot be relied
            // on here.
            if (listener)
                listener(key);
        }
    }
    entry.carrier = &client;
    entry.carriedBefore = true;
    return true;
}
