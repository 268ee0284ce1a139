/*
 * Brings futures messages and REST replies into one record for a destination and tells the screens
 * by UI message. Live messages come through OnMessage to DispatchOnClient; REST replies are queued
 * by Dispatch, on whatever thread it is called, and applied by the next TickPool. A record can
 * outlive its connection: Disconnect marks it as kept, FindSubscription still finds it, and
 * RecordOf moves it to the client that carries the destination next. The gap table, which decides
 * when a backlog is asked for, and the walks over the records are guarded by the pool's lock, the
 * reply queue by a mutex of its own.
 */
#include "stream/DravelFutureStomp.h"

#include "net/StompClientPool.h"
#include "net/StreamSession.h"
#include "Plinth/base/cslock.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/base/TextConvert.h"
#include "shell/Configuration.h"
#include "shell/StringPreset.h"
#include "shell/UiMessagePost.h"
#include "stream/QuoteAge.h"
#include "stream/StreamEvents.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>

namespace {

// One REST reply waiting for the frame thread. The strings are copies, so the worker may drop its
// own at once; windowId goes into the UI message, where live messages pass -1.
struct ForwardedReply {
    std::string name;
    std::string destination;
    std::string body;
    int windowId { -1 };
};

// The queue has its own mutex, so a worker handing over a reply does not wait while the frame
// thread works on records under the pool's lock.
struct ForwardedReplies {
    std::mutex lock;
    std::deque<ForwardedReply> replies;
};

ForwardedReplies& Forwarded()
{
    // A function-local static is initialised once even when two threads arrive together, which
    // matters because Dispatch may be the first caller.
    static ForwardedReplies forwarded;
    return forwarded;
}

// The refill of one destination: waiting for the restored stream, due, or asked for.
struct Gap {
    // A gap goes from Waiting to Due when the stream delivers or RefillWait passes, to Asked when
    // TakeDueRefills hands it out, and back to Due after RefillRetry seconds without a reply.
    // ApplyForwarded ends it.
    enum State { Waiting, Due, Asked } state { Waiting };
    float seconds { 0 }; // since the state began
};

// Kept under the pool's lock.
std::map<std::string, Gap>& Gaps()
{
    static std::map<std::string, Gap> gaps;
    return gaps;
}

// Matches the whole destination, not a prefix. HasBacklog is true for exactly these two
// destinations and the two of IsBarsDestination.
bool IsDetailsDestination(const std::string& destination)
{
    return destination == GetString(3009) || destination == GetString(3016);
}

bool IsBarsDestination(const std::string& destination)
{
    return destination == GetString(3012) || destination == GetString(3019);
}

} // namespace

DravelFutureStomp::DravelFutureStomp()
{
    SetErrorCallback([](const WsError& error) {
        std::tm now {};
        GetLocalTm(now);
        char stamp[64];
        // tm_year counts from 1900 and tm_mon from 0, so a tm_year of 130 with a tm_mon of 0 is
        // printed as 2030/01.
        std::snprintf(stamp, sizeof stamp, "%d/%02d/%02d %02d:%02d:%02d", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday,
                      now.tm_hour, now.tm_min, now.tm_sec);
        std::printf("%s DravelFutureStomp Error %d(%s)\n", stamp, error.code, error.text.c_str());
        BroadcastUiMessage(EventFutureStreamError, 0, 0, -1);
    });
}

DravelFutureStomp::~DravelFutureStomp()
{
    m_records.clear();
}

StompClientPool& DravelFutureStomp::Pool()
{
    static StompClientPool pool;
    return pool;
}

void DravelFutureStomp::CreatePool()
{
    Pool().CreatePool(PoolSize, [] { return std::make_unique<DravelFutureStomp>(); });
    // The pool reports each destination it subscribes again; MarkGap drops those without a
    // backlog.
    Pool().SetRestoreListener([](const std::string& destination) { MarkGap(destination); });
}

void DravelFutureStomp::DestroyPool()
{
    // The clients go first, then the gaps, then the queued replies, so that a pool created later
    // starts without old refills or replies. The two locks are taken one after the other, never
    // nested.
    Pool().DestroyPool();
    {
        CS_AutoLock lock(Pool().Lock());
        Gaps().clear();
    }
    std::lock_guard lock(Forwarded().lock);
    Forwarded().replies.clear();
}

bool DravelFutureStomp::HasBacklog(const std::string& destination)
{
    return IsDetailsDestination(destination) || IsBarsDestination(destination);
}

void DravelFutureStomp::MarkGap(const std::string& destination)
{
    if (!HasBacklog(destination))
        return;
    CS_AutoLock lock(Pool().Lock());
    // A new mark replaces an older one whatever its state. A refill already asked for starts again
    // at Waiting with 0 seconds, since a second drop may have lost more than that reply covers.
    Gaps()[destination] = Gap {};
}

bool DravelFutureStomp::HasGap(const std::string& destination)
{
    CS_AutoLock lock(Pool().Lock());
    return Gaps().contains(destination);
}

// Ages the gaps and returns those to ask for now. With calls 1 second apart, a gap on a silent
// stream is handed out on the third call and, left unanswered, again 15 calls later. One that
// DispatchOnClient made Due is handed out on the next call.
std::vector<std::string> DravelFutureStomp::TakeDueRefills(float elapsedSeconds)
{
    CS_AutoLock lock(Pool().Lock());
    std::vector<std::string> due;
    for (auto it = Gaps().begin(); it != Gaps().end();) {
        // A destination nobody holds any longer needs nothing.
        if (Pool().HolderCount(it->first) == 0) {
            // erase returns the following entry, so the loop goes on without the increment at its
            // end.
            it = Gaps().erase(it);
            continue;
        }
        Gap& gap = it->second;
        gap.seconds += elapsedSeconds;
        if ((gap.state == Gap::Waiting && gap.seconds >= RefillWait) || (gap.state == Gap::Asked && gap.seconds >= RefillRetry))
            gap.state = Gap::Due;
        if (gap.state == Gap::Due) {
            due.push_back(it->first);
            // Marked as asked in the same pass that hands it out, with the time back at 0, so the
            // next frame does not ask again.
            gap = { Gap::Asked, 0 };
        }
        ++it;
    }
    return due;
}

void DravelFutureStomp::TickPool(float elapsedSeconds)
{
    std::deque<ForwardedReply> replies;
    {
        std::lock_guard lock(Forwarded().lock);
        // Swapping empties the queue in one short step. The replies are then applied without the
        // mutex held, and one that arrives meanwhile waits for the next tick.
        replies.swap(Forwarded().replies);
    }
    for (const ForwardedReply& reply : replies)
        ApplyForwarded(reply.name, reply.destination, reply.body, reply.windowId);
    Pool().TickPool(elapsedSeconds);
}

void DravelFutureStomp::DisconnectPool(bool notify)
{
    Pool().DisconnectPool();
    if (notify)
        BroadcastUiMessage(EventFutureStreamError, 0, 0, -1);
}

void DravelFutureStomp::ResetPool()
{
    Pool().ResetPool();
}

// ForEach has no early stop here, so the test of holder keeps the first match. The cast holds
// because CreatePool's factory makes nothing but DravelFutureStomp clients.
DravelFutureStomp* DravelFutureStomp::Holder(const std::string& destination)
{
    DravelFutureStomp* holder = nullptr;
    Pool().ForEach([&](TukStompClient& client) {
        if (!holder && client.IsSubscribed(destination))
            holder = static_cast<DravelFutureStomp*>(&client);
    });
    return holder;
}

bool DravelFutureStomp::SubscribeOnPool(const std::string& key, const std::string& destination, std::string& id)
{
    return Pool().SubscribeOnPool(destination, [&](TukStompClient& client) {
        return static_cast<DravelFutureStomp&>(client).Subscribe(key, destination, id);
    });
}

void DravelFutureStomp::HoldDestination(const std::string& key, const std::string& destination)
{
    if (destination.empty())
        return;
    // Key and destination are captured by value because the callback is needed after this call has
    // returned, when a held destination is subscribed again.
    Pool().HoldOnPool(destination, [key, destination](TukStompClient& client, std::string& id) {
        static_cast<DravelFutureStomp&>(client).Subscribe(key, destination, id);
    });
}

void DravelFutureStomp::ReleaseDestination(const std::string& destination)
{
    Pool().ReleaseOnPool(destination);
}

int DravelFutureStomp::HolderCount(const std::string& destination)
{
    return Pool().HolderCount(destination);
}

float DravelFutureStomp::AwaySeconds(const std::string& destination)
{
    return Pool().AwaySeconds(destination);
}

void DravelFutureStomp::Unsubscribe(const std::string& destination)
{
    if (destination.empty())
        return;
    CS_AutoLock lock(Pool().Lock());
    // A true result means screens still hold the destination, and then no UNSUBSCRIBE goes out.
    if (Pool().UnpinOnPool(destination))
        return;
    if (DravelFutureStomp* holder = Holder(destination))
        holder->TukStompClient::Unsubscribe(destination);
}

// The client that carries the destination now comes first, then one that kept its record through a
// drop. A client that has just subscribed may have no record yet; the kept one is then returned,
// so screens go on showing the old values until the first message. The pointer must not be held
// across a pool reset, which deletes records.
SubscribedFuture* DravelFutureStomp::FindSubscription(const std::string& destination)
{
    CS_AutoLock lock(Pool().Lock());
    if (DravelFutureStomp* holder = Holder(destination)) {
        if (SubscribedFuture* record = holder->FindOwnSubscription(destination))
            return record;
    }
    DravelFutureStomp* kept = KeptHolder(destination);
    return kept ? kept->FindOwnSubscription(destination) : nullptr;
}

bool DravelFutureStomp::IsMessageOf(const std::string& destination, const std::string& messageId)
{
    // An empty id would match a record that has no name yet, such as one ApplyForwarded made for a
    // reply without a name.
    if (messageId.empty())
        return false;
    // FindSubscription takes the same lock again on this thread, so the pool's lock has to be
    // re-entrant.
    CS_AutoLock lock(Pool().Lock());
    const SubscribedFuture* record = FindSubscription(destination);
    return record && record->name == messageId;
}

std::vector<std::string> DravelFutureStomp::DestinationsOfMessage(const std::string& messageId)
{
    std::vector<std::string> destinations;
    if (messageId.empty())
        return destinations;
    CS_AutoLock lock(Pool().Lock());
    // Candidates are gathered first and checked after the walk. A client can still have a record
    // of a destination that another client now carries, so a matching name alone does not prove
    // that screens see that record.
    std::vector<std::pair<std::string, const SubscribedFuture*>> named;
    Pool().ForEach([&](TukStompClient& client) {
        for (const auto& [destination, record] : static_cast<DravelFutureStomp&>(client).m_records) {
            if (record && record->name == messageId)
                named.emplace_back(destination, record.get());
        }
    });
    // A record of that name counts where the screens find it, as IsMessageOf has it.
    for (const auto& [destination, record] : named) {
        if (FindSubscription(destination) == record && std::find(destinations.begin(), destinations.end(), destination) == destinations.end())
            destinations.push_back(destination);
    }
    return destinations;
}

std::size_t DravelFutureStomp::PoolWalks()
{
    return Pool().Walks();
}

// The mark and the record are both required: Disconnect marks every subscribed destination,
// including those that never got a message and so have no record. RecordOf relies on this when it
// takes the record without a test.
DravelFutureStomp* DravelFutureStomp::KeptHolder(const std::string& destination)
{
    DravelFutureStomp* kept = nullptr;
    Pool().ForEach([&](TukStompClient& client) {
        auto& future = static_cast<DravelFutureStomp&>(client);
        if (!kept && future.m_keptThroughDrop.contains(destination) && future.FindOwnSubscription(destination))
            kept = &future;
    });
    return kept;
}

void DravelFutureStomp::Dispatch(const std::string& name, const std::string& destination, const std::string& body, int windowId)
{
    std::lock_guard lock(Forwarded().lock);
    Forwarded().replies.push_back({ name, destination, body, windowId });
}

// Puts one REST reply into the record of its destination. The client carrying the destination is
// used when there is one. Otherwise a picked client takes a details or bars reply here, and any
// other reply goes the way of a live message through DispatchOnClient.
void DravelFutureStomp::ApplyForwarded(const std::string& name, const std::string& destination, const std::string& body,
                                       int windowId)
{
    int event = EventFutureMessageReady;
    std::string recordName;
    {
        StompClientPool& pool = Pool();
        CS_AutoLock lock(pool.Lock());
        DravelFutureStomp* holder = Holder(destination);
        // A details backlog stays one even when it arrives before the destination is subscribed.
        const bool details = IsDetailsDestination(destination);
        // An answer ends the gap before its body is looked at, so TakeDueRefills does not ask for
        // this backlog again unless a new gap is marked.
        Gaps().erase(destination);
        if (!holder && IsBarsDestination(destination))
            holder = static_cast<DravelFutureStomp*>(pool.PickClient(destination));
        if (!holder) {
            auto* client = static_cast<DravelFutureStomp*>(pool.PickClient(destination));
            if (client && !details)
                client->DispatchOnClient(name, destination, body, windowId);
            // DispatchOnClient has posted its own UI message by now, so returning here avoids a
            // second one. Without a client the reply is dropped.
            if (!client || !details)
                return;
            holder = client;
        }
        SubscribedFuture& record = holder->RecordOf(destination);
        if (!name.empty())
            record.SetName(name);
        if (details) {
            record.SetPendingFutureDetails(body);
            event = EventFutureDetailsReady;
        } else if (IsBarsDestination(destination)) {
            // The minute bars a reconnect missed, as a bare array: each minute once.
            record.lastParseResult = record.ParseContent(body);
            event = EventFuture3012Ready;
        } else {
            record.OnMessage(body);
        }
        // The backlog itself: nothing more to ask for.
        record.TakeSessionBegun();
        // The name is copied under the lock because the message is posted after the lock is
        // released.
        recordName = record.name;
    }
    BroadcastUiTextMessage(event, std::move(recordName), 0, windowId);
}

// The result is false on each path; a caller learns from the filled id that SUBSCRIBE went out.
// While the client is connecting or busy sending, nothing is changed and the caller has to try
// again.
bool DravelFutureStomp::Subscribe(const std::string& key, const std::string& destination, std::string& id)
{
    if (Connect() != Connected || IsSendBusy())
        return false;
    // A key of "list" gives the id "sub-list". If another screen subscribed the destination
    // earlier under the key "chart", the id stays "sub-chart", and the records' names follow it.
    std::string subscription = "sub-" + key;
    if (const auto held = m_subscriptions.find(destination); held != m_subscriptions.end())
        subscription = held->second;
    else
        m_subscriptions[destination] = subscription;
    m_keptThroughDrop.erase(destination); // subscribed here again: found as its holder's
    if (HasOpenSocket()) {
        SendSubscribe(subscription, destination);
        id = subscription;
    }
    return false;
}

SubscribedFuture* DravelFutureStomp::FindOwnSubscription(const std::string& destination)
{
    const auto found = m_records.find(destination);
    return found == m_records.end() ? nullptr : found->second.get();
}

void DravelFutureStomp::AddSubscription(const std::string& destination, std::unique_ptr<SubscribedFuture> record)
{
    // An older record of the destination is deleted here, and pointers to it are no longer valid.
    m_records[destination] = std::move(record);
}

// Looks for the record in this client, then in one that kept it through a drop, and makes an empty
// one last. The caller holds the pool's lock.
SubscribedFuture& DravelFutureStomp::RecordOf(const std::string& destination)
{
    if (SubscribedFuture* record = FindOwnSubscription(destination))
        return *record;
    // A record another client kept through a drop moves here whole, so what was shown stays.
    std::unique_ptr<SubscribedFuture> made;
    if (DravelFutureStomp* other = KeptHolder(destination)) {
        other->m_keptThroughDrop.erase(destination);
        const auto kept = other->m_records.find(destination);
        // Moving the unique_ptr leaves the record at the same address, so a pointer a screen got
        // from FindSubscription stays valid through the change of client. The emptied map entry is
        // then erased.
        made = std::move(kept->second);
        other->m_records.erase(kept);
    }
    if (!made)
        made = std::make_unique<SubscribedFuture>();
    // The reference is taken before the pointer is moved from; afterwards `made` is null.
    SubscribedFuture& record = *made;
    AddSubscription(destination, std::move(made));
    return record;
}

// The caller holds the pool's lock, which also covers the gap table. The record is named with the
// subscription id first, because IsMessageOf and the UI message go by that name.
void DravelFutureStomp::DispatchOnClient(const std::string& name, const std::string& destination, const std::string& body,
                                         int windowId)
{
    SubscribedFuture& record = RecordOf(destination);
    record.SetName(name);
    // The restored stream delivers: a backlog asked for from now on misses nothing.
    if (const auto gap = Gaps().find(destination); gap != Gaps().end() && gap->second.state == Gap::Waiting)
        gap->second = { Gap::Due, 0 };
    // Splits the destination after its last dot: "quotes.x.5" gives the prefix "quotes.x." and
    // leaves "5" to be read as the period. Without a dot the prefix is empty and the two prefix
    // branches are passed over.
    const std::size_t dot = destination.rfind('.');
    const std::string prefix = dot == std::string::npos ? std::string() : destination.substr(0, dot + 1);
    int event = EventFutureMessageReady;
    intptr_t b = 0;
    if (destination == GetString(3012) || destination == GetString(3019)) {
        record.OnMessage(body);
        event = EventFuture3012Ready;
    } else if (!prefix.empty() && prefix == GetString(3112)) {
        record.OnMessage(body);
        event = EventFuture3112Ready;
    } else if (!prefix.empty() && (prefix == GetString(3013) || prefix == GetString(3019))) {
        record.SetPendingFutureDetails(body);
        event = EventFutureHistoryReady;
        int period = 0;
        ExtractInt(std::string_view(destination).substr(dot + 1), period);
        // The period travels in the UI message, so a screen can tell which history has arrived.
        b = period;
    } else {
        record.OnMessage(body);
    }
    // A new session began in the record: what it held was of the session that ended, and what the
    // new one sent before this message is asked for as after a reconnect.
    if (record.TakeSessionBegun() && HasBacklog(destination))
        Gaps()[destination] = Gap {};
    BroadcastUiTextMessage(event, record.name, b, windowId);
}

void DravelFutureStomp::Disconnect()
{
    // The records of the subscribed destinations stay through a drop: the screens show them until
    // the restored stream and its refill replace them; a reset of the pool (logout, daily reset)
    // empties them.
    for (const auto& [destination, id] : m_subscriptions)
        m_keptThroughDrop.insert(destination);
    // The base call comes last because the marks are made from m_subscriptions, which must still
    // list what this connection carried.
    TukStompClient::Disconnect();
}

void DravelFutureStomp::OnMessage(const std::string& subscription, const std::string& destination, const std::string& body)
{
    // Counted even when the destination has no holder any more: a message that is then dropped
    // still shows that the service is alive.
    quoteage::HeardFromFuturesService();
    CS_AutoLock lock(Pool().Lock());
    // The record belongs to the first client carrying the destination, which need not be the
    // client that received the message.
    if (DravelFutureStomp* holder = Holder(destination))
        holder->DispatchOnClient(subscription, destination, body, -1);
}

std::string DravelFutureStomp::GetUrl() const
{
    return GetTaifexStreamUrl();
}

void DravelFutureStomp::SendConnect()
{
    SendConnectFrame(StreamMarketDataToken());
}

bool DravelFutureStomp::CanSignIn() const
{
    // Until a market-data token exists there is nothing for SendConnect to send, so the client
    // does not sign in.
    return !StreamMarketDataToken().empty();
}
