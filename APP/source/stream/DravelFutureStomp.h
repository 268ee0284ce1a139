#pragma once
// The futures streams (the index future and stock futures): a pool of 10 clients, each carrying up
// to 30 destinations with one futures record per destination. UI messages 39 to 43 name the record;
// screens then read it with FindSubscription. Besides the stream, the data hub's futures-details
// replies reach the same records through Dispatch.
//
// Records are written and read on the frame thread only: Dispatch, called by reply handlers on the
// worker, hands its reply over, and the next TickPool applies it before the streams are polled.
//
// Gaps. A reconnect drops the records, and the trades and bars sent meanwhile are lost to them: a
// held destination with a backlog (the index future's ticks and minute bars, day and after-hours
// sessions) is marked when the pool subscribes it again. Its refill falls due once the restored
// stream delivers (the backlog asked for then misses nothing) or RefillWait seconds after the
// mark; the main data hub takes the due ones every frame and asks for the backlog, whose reply
// (Dispatch) fills the record and ends the gap. A refill left unanswered is due again after
// RefillRetry seconds.
#include "net/TukStompClient.h"
#include "stream/SubscribedFuture.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

class StompClientPool;

class DravelFutureStomp : public TukStompClient {
public:
    static constexpr int PoolSize = 10;

    DravelFutureStomp();
    ~DravelFutureStomp() override;

    static void CreatePool();
    static void DestroyPool();
    // Applies the replies Dispatch handed over, then polls every client.
    static void TickPool(float elapsedSeconds);
    // notify: UI message 44 to every window afterwards.
    static void DisconnectPool(bool notify);
    // Deletes every record; subscriptions and connections stay.
    static void ResetPool();
    // Never true: the id is filled when SUBSCRIBE went out, untouched when nothing was done.
    static bool SubscribeOnPool(const std::string& key, const std::string& destination, std::string& id);
    // UNSUBSCRIBE on the client that holds the destination; nothing while screens hold it.
    static void Unsubscribe(const std::string& destination);
    // Counted subscriptions of the screens (StompClientPool::HoldOnPool), keyed by the destination;
    // the key names the id ("sub-" and the key) as in SubscribeOnPool.
    static void HoldDestination(const std::string& key, const std::string& destination);
    static void ReleaseDestination(const std::string& destination);
    static int HolderCount(const std::string& destination);
    // Seconds the held destination has gone without a connected client carrying it.
    static float AwaySeconds(const std::string& destination);
    static SubscribedFuture* FindSubscription(const std::string& destination);
    // Whether a stream message, by the subscription id it carries, is of the destination. A
    // destination is subscribed once, under the id of the screen that took it first: a screen
    // holding it under another key hears its messages under that id, not its own.
    static bool IsMessageOf(const std::string& destination, const std::string& messageId);
    // The destinations a stream message is of (IsMessageOf true), in one walk of the pool: a list
    // of rows asks this once a message (FutureMessageTarget), not IsMessageOf once a row.
    static std::vector<std::string> DestinationsOfMessage(const std::string& messageId);
    // How many times the pool's clients were walked so far (the cost a message puts on the lists).
    static std::size_t PoolWalks();
    // From any thread: routes a REST reply into the pool's records on the next TickPool. The details
    // destinations take a details document, the bar destinations a bare array of bars; an empty
    // name keeps the record's.
    static void Dispatch(const std::string& name, const std::string& destination, const std::string& body, int windowId);

    static constexpr float RefillWait = 3.0f;
    static constexpr float RefillRetry = 15.0f;
    // Whether the destination's record has a backlog to be asked for after a reconnect.
    static bool HasBacklog(const std::string& destination);
    static void MarkGap(const std::string& destination);
    static bool HasGap(const std::string& destination);
    // The destinations whose refill is due (each handed out once; again after RefillRetry without
    // an answer), with the seconds since the previous call.
    static std::vector<std::string> TakeDueRefills(float elapsedSeconds);

    bool Subscribe(const std::string& key, const std::string& destination, std::string& id);
    SubscribedFuture* FindOwnSubscription(const std::string& destination);
    void AddSubscription(const std::string& destination, std::unique_ptr<SubscribedFuture> record);
    // Routes one message into this client's record of the destination and posts its UI message.
    void DispatchOnClient(const std::string& name, const std::string& destination, const std::string& body, int windowId);

    void Disconnect() override;
    void ResetSubscriptions() override
    {
        m_records.clear();
        m_keptThroughDrop.clear();
    }
    void OnMessage(const std::string& subscription, const std::string& destination, const std::string& body) override;
    std::string GetName() const override { return "DravelFutureStomp"; }
    std::string GetUrl() const override;
    void SendConnect() override;
    bool CanSignIn() const override;

private:
    static StompClientPool& Pool();
    // The first client that holds the destination; the caller holds the pool's lock.
    static DravelFutureStomp* Holder(const std::string& destination);
    // The client that kept its record of the destination through a drop; the caller holds the
    // pool's lock.
    static DravelFutureStomp* KeptHolder(const std::string& destination);
    static void ApplyForwarded(const std::string& name, const std::string& destination, const std::string& body,
                               int windowId);
    SubscribedFuture& RecordOf(const std::string& destination);

    std::map<std::string, std::unique_ptr<SubscribedFuture>> m_records;
    // Destinations subscribed when the connection dropped, whose records the screens still find.
    std::set<std::string> m_keptThroughDrop;
};
