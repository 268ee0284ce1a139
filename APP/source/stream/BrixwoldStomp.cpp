/*
 * Keeps, for the whole connection pool, the last body received per destination, a queue of bodies
 * for destinations that ask for one, and a count of restores. A message goes from OnMessage to
 * StoreLatestMessage, which records it under the pool's lock and then broadcasts a UI message;
 * readers fetch the text with GetLatestMessage or TakeQueued. QueueDestination has to come before
 * the messages that are to be queued.
 */
#include "stream/BrixwoldStomp.h"

#include "net/StompClientPool.h"
#include "net/StreamSession.h"
#include "Plinth/base/TextConvert.h"
#include "shell/Configuration.h"
#include "shell/UiMessagePost.h"
#include "stream/StreamEvents.h"

#include <cstdio>
#include <deque>
#include <iterator>
#include <map>
#include <utility>

namespace {

// Guarded by the pool's lock.
std::map<std::string, std::string>& LatestMessages()
{
    static std::map<std::string, std::string> messages;
    return messages;
}

// Bodies waiting for TakeQueued, oldest first. The flag stays set from the first dropped body
// until the next take.
struct MessageQueue {
    std::deque<std::string> bodies;
    bool overflowed { false };
};

// Guarded by the pool's lock.
std::map<std::string, MessageQueue>& Queues()
{
    static std::map<std::string, MessageQueue> queues;
    return queues;
}

// Guarded by the pool's lock.
std::map<std::string, int>& RestoreCounts()
{
    static std::map<std::string, int> counts;
    return counts;
}

} // namespace

BrixwoldStomp::BrixwoldStomp()
{
    SetErrorCallback([](const WsError& error) {
        std::printf("Error %d(%s)\n", error.code, error.text.c_str());
        BroadcastUiMessage(EventLatestMessageStreamError, 0, 0, -1);
    });
}

StompClientPool& BrixwoldStomp::Pool()
{
    static StompClientPool pool;
    return pool;
}

void BrixwoldStomp::CreatePool()
{
    Pool().CreatePool(PoolSize, [] { return std::make_unique<BrixwoldStomp>(); });
    // Called under the pool's lock.
    Pool().SetRestoreListener([](const std::string& destination) { ++RestoreCounts()[destination]; });
}

void BrixwoldStomp::DestroyPool()
{
    Pool().DestroyPool();
}

void BrixwoldStomp::TickPool(float elapsedSeconds)
{
    Pool().TickPool(elapsedSeconds);
}

void BrixwoldStomp::DisconnectPool(bool notify)
{
    Pool().DisconnectPool();
    if (notify)
        BroadcastUiMessage(EventLatestMessageStreamError, 0, 0, -1);
}

bool BrixwoldStomp::SubscribeOnPool(const std::string& destination, std::string& id)
{
    return Pool().SubscribeOnPool(destination, id);
}

void BrixwoldStomp::HoldDestination(const std::string& destination)
{
    if (destination.empty())
        return;
    // The destination is captured by value, so the function does not depend on the caller's
    // string. Subscribe's result is dropped because it is false even for a subscription just sent;
    // the id tells the outcome.
    Pool().HoldOnPool(destination, [destination](TukStompClient& client, std::string& id) { client.Subscribe(destination, id); });
}

void BrixwoldStomp::ReleaseDestination(const std::string& destination)
{
    Pool().ReleaseOnPool(destination);
}

int BrixwoldStomp::HolderCount(const std::string& destination)
{
    return Pool().HolderCount(destination);
}

std::string BrixwoldStomp::HeldId(const std::string& destination)
{
    return Pool().HeldId(destination);
}

std::string BrixwoldStomp::GetLatestMessage(const std::string& destination)
{
    CS_AutoLock lock(Pool().Lock());
    const auto found = LatestMessages().find(destination);
    // Copied while the lock is held, since the next message overwrites the entry. An empty result
    // can also be a message with an empty body.
    return found == LatestMessages().end() ? std::string() : found->second;
}

void BrixwoldStomp::ClearLatestMessages()
{
    CS_AutoLock lock(Pool().Lock());
    LatestMessages().clear();
}

void BrixwoldStomp::StoreLatestMessage(const std::string& subscription, const std::string& destination, const std::string& body)
{
    int number = 0;
    {
        CS_AutoLock lock(Pool().Lock());
        // Skips the "sub-" prefix that Subscribe writes, so "sub-12" passes "12" on; an id of four
        // characters or fewer leaves the number 0.
        if (subscription.size() > 4)
            ExtractInt(std::string_view(subscription).substr(4), number);
        LatestMessages()[destination] = body;
        if (const auto queue = Queues().find(destination); queue != Queues().end()) {
            // A full queue loses its oldest body to make room, so a slow reader keeps the newest
            // MaxQueued.
            if (queue->second.bodies.size() >= MaxQueued) {
                queue->second.bodies.pop_front();
                queue->second.overflowed = true;
            }
            queue->second.bodies.push_back(body);
        }
    }
    // Sent after the lock is released. Further messages may arrive before a reader acts, so the
    // latest text can be newer than the one announced.
    BroadcastUiMessage(EventLatestMessageReady, number, 0, -1);
}

void BrixwoldStomp::QueueDestination(const std::string& destination)
{
    CS_AutoLock lock(Pool().Lock());
    // A queue that exists already keeps its bodies and flag. Calls are not counted: one StopQueue
    // ends the queue, waiting bodies included.
    Queues().try_emplace(destination);
}

void BrixwoldStomp::StopQueue(const std::string& destination)
{
    CS_AutoLock lock(Pool().Lock());
    Queues().erase(destination);
}

std::vector<std::string> BrixwoldStomp::TakeQueued(const std::string& destination, bool& overflowed)
{
    CS_AutoLock lock(Pool().Lock());
    overflowed = false;
    const auto queue = Queues().find(destination);
    if (queue == Queues().end())
        return {};
    std::vector<std::string> bodies(std::make_move_iterator(queue->second.bodies.begin()),
        std::make_move_iterator(queue->second.bodies.end()));
    // The strings were moved out but their emptied shells are still in the deque, so it must be
    // cleared.
    queue->second.bodies.clear();
    // Reads and resets the flag in one step, so a loss is reported by one take only.
    overflowed = std::exchange(queue->second.overflowed, false);
    return bodies;
}

int BrixwoldStomp::RestoreCount(const std::string& destination)
{
    CS_AutoLock lock(Pool().Lock());
    const auto found = RestoreCounts().find(destination);
    return found == RestoreCounts().end() ? 0 : found->second;
}

// True only when the destination was subscribed already. A new subscription returns false with the
// id filled in, while a refusal returns false and leaves the id as it was.
bool BrixwoldStomp::Subscribe(const std::string& destination, std::string& id)
{
    if (destination.empty() || Connect() != Connected || IsSendBusy())
        return false;
    if (const auto found = m_subscriptions.find(destination); found != m_subscriptions.end()) {
        id = found->second;
        return true;
    }
    const std::string subscription = "sub-" + std::to_string(m_counter++);
    m_subscriptions[destination] = subscription;
    id = subscription;
    SendSubscribe(subscription, destination);
    return false;
}

// Subscriptions end with their connection: an entry left in m_subscriptions would make Subscribe
// return true without sending anything. Numbering restarts, so the next id is "sub-0".
void BrixwoldStomp::Disconnect()
{
    TukStompClient::Disconnect();
    ResetSubscriptions();
    m_counter = 0;
}

std::string BrixwoldStomp::GetUrl() const
{
    switch (StreamProductNumber()) {
    case 1:
        return GetBrixwoldStreamUrl();
    case 2:
        return GetTavStreamUrl();
    default:
        return {};
    }
}

void BrixwoldStomp::SendConnect()
{
    SendConnectFrame(StreamProductString());
}

// Product 2 needs a non-empty product string, the one SendConnect passes on; other products are
// not held back here.
bool BrixwoldStomp::CanSignIn() const
{
    return StreamProductNumber() != 2 || !StreamProductString().empty();
}

void BrixwoldStomp::OnMessage(const std::string& subscription, const std::string& destination, const std::string& body)
{
    StoreLatestMessage(subscription, destination, body);
}
