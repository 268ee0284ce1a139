#pragma once
// The counted side of a set of stream clients (a pool, or one single client): per key, how many
// holders want it subscribed and how to subscribe it. The clients keep what their connections
// carry; this table keeps what should be carried. Restore, once a frame, subscribes again every held
// key that no client carries (after drops, resets and disconnects alike), on the client the picker
// names and at the pace the clients allow. The last holder's release unsubscribes the key at once
// (UNSUBSCRIBE while the connection is open) and frees its place.
// A plain subscribe, made without a holder, pins the key, so that a holder's release does not take
// it from under its caller; the pin lasts as long as a client carries the key.
// A held key that a client carried, lost and now carries again may have missed what was sent
// meanwhile: the restore listener hears of it, once each time, so that its records can be refilled.
// The first-placed listener hears of a held key put on a client for the first time (a backlog asked
// for before, while no client could take the key, lacks what followed it).
// Age, once a frame, counts how long each held key has gone without a connected client carrying it
// (dropped, waiting for a connection, or never placed yet), and how long held keys have waited
// while none of the clients had a connection: a key taken anew in that time (a screen shown again)
// has been away as long. What a screen shows of the key is that old.
// No lock of its own: its owner calls it on the frame thread under the owner's lock.
#include <functional>
#include <map>
#include <string>
#include <vector>

class TukStompClient;

class SubscriptionHolders {
public:
    // Subscribes the key on the client (the class's own subscribe rule); whether it worked is read
    // from the client afterwards (TukStompClient::HoldsKey).
    using Subscriber = std::function<void(TukStompClient& client, std::string& id)>;
    // The client the key goes to now: the one that carries it, else one with room; none when full.
    using Picker = std::function<TukStompClient*(const std::string& key)>;
    // Told of a held key that was subscribed again after it had been lost, or for the first time.
    using RestoreListener = std::function<void(const std::string& key)>;

    void SetRestoreListener(RestoreListener listener) { m_restored = std::move(listener); }
    void SetFirstPlacedListener(RestoreListener listener) { m_firstPlaced = std::move(listener); }

    // Adds a holder. The first holder of a key puts it on a client now when one takes it; the table
    // keeps its subscriber for every later restore. True when the key had no holder before.
    bool Hold(const std::string& key, Subscriber subscribe, const Picker& pick);
    // Drops a holder; nothing for a key without holders. After the last one the key leaves its
    // client (unless pinned).
    void Release(const std::string& key);
    // After a plain subscribe: a key its client carries stays until that client forgets it.
    void Pin(const std::string& key, TukStompClient& carrier);
    // Takes the pin away; true when holders still want the key (it then stays on its client).
    bool Unpin(const std::string& key);

    // Subscribes the held keys that no client carries; a client that refuses a key (connecting,
    // pausing between SUBSCRIBE frames) is asked again at the next call. Nothing is subscribed while
    // offline.
    void Restore(const Picker& pick, bool online = true);
    // Forgets every key and holder without a frame (the clients are going).
    void Clear()
    {
        m_keys.clear();
        m_downSeconds = 0;
    }
    // Adds the seconds to every held key that no connected client carries, and starts the count
    // anew for the others; anyConnected: some client of the set has a connection.
    void Age(float elapsedSeconds, bool anyConnected);
    // Seconds the held key has gone without a connected carrier, or the set without any connection
    // while keys were held, whichever is longer; 0 for a carried key or one without holders.
    float AwaySeconds(const std::string& key) const;

    int HolderCount(const std::string& key) const;
    // The id the key's client subscribed it with; empty while no client carries it.
    std::string IdOf(const std::string& key) const;
    // The keys with holders, in key order.
    std::vector<std::string> HeldKeys() const;

private:
    struct Key {
        int holders { 0 };
        bool pinned { false };
        Subscriber subscribe;
        TukStompClient* carrier { nullptr };
        bool carriedBefore { false };   // some client has carried it since its first holder came
        float away { 0 };               // seconds without a connected carrier (Age)
    };

    bool IsCarried(const std::string& key, const Key& entry) const;
    // Puts the key on the picked client; false when the client did not take it, or could not sign
    // in to a new connection yet.
    bool Place(const std::string& key, Key& entry, TukStompClient& client);

    std::map<std::string, Key> m_keys;
    float m_downSeconds { 0 };   // held keys and no connected client (Age)
    RestoreListener m_restored;
    RestoreListener m_firstPlaced;
};
