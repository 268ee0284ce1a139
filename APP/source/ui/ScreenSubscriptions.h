#pragma once
// What one screen subscribes on the streams. Every CustomUI owns one (CustomUI::Subscriptions());
// a screen takes its stream keys through it and never calls the pools' subscribe, reset or
// disconnect operations, nor SubscriptionHub::Clear or ResetAllHistory, itself.
//
// Taking a key:
//   Quote(symbol), BondQuote(symbol), BestFive(symbol), MinuteKBars(period, symbol),
//   Future(key, destination), Index(destination), LatestMessage(destination).
//   Each returns the subscription id that the stream's UI messages name (compare it with their
//   first argument); the latest-message streams number their ids per connection, so ask
//   LatestMessageId when one arrives. Taking a key the set already has changes nothing, so calling
//   these from Update every frame is cheap and always right. A key counts once per set however
//   often it is taken; across screens the pools count holders, so a key two screens take is
//   subscribed once and stays until both have let it go.
//   Quote and BondQuote also hold the symbol's hub record: read it through Stock(symbol), which
//   stays valid while the set has the symbol (the daily reset empties it in place, never frees it).
//
// What happens by itself:
//   - Hidden: every key is released on the pools (the set remembers them), and taken again when
//     the screen is shown; a hidden screen holds nothing. Keys taken while hidden wait for the show.
//   - Closed (and so a closed window): released and forgotten when the screen is deleted.
//   - The pools keep every held key subscribed across drops, resets and broker restarts.
//
// Changing symbol:
//   ChangeSymbol(newSymbol) releases everything the set took for any other symbol (quotes, best
//   five, minute bars, futures by their key, and the topics taken for a stock) before the screen
//   takes the new symbol's keys; index and latest-message topics of no stock stay. A list screen lets go of a
//   row with ReleaseSymbol(symbol), of a topic with ReleaseDestination(destination), and of
//   everything with ReleaseAll().
//
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class DravelStock;

class ScreenSubscriptions {
public:
    enum class Stream { Quote, BondQuote, BestFive, MinuteKBars, Future, Index, LatestMessage };

    ScreenSubscriptions() = default;
    ~ScreenSubscriptions();
    ScreenSubscriptions(const ScreenSubscriptions&) = delete;
    ScreenSubscriptions& operator=(const ScreenSubscriptions&) = delete;

    // The quote stream of a stock ("sub-" and the symbol) and its hub record.
    std::string Quote(const std::string& symbol);
    // The same stream on the convertible-bond pages' own pool.
    std::string BondQuote(const std::string& symbol);
    // The best five prices ("sub-" and the symbol).
    std::string BestFive(const std::string& symbol);
    // Minute K-bars of a period ("1", "5", ...); the id is the bar record's key.
    std::string MinuteKBars(const std::string& period, const std::string& symbol);
    // A futures destination; the key names the id ("sub-" and the key) and counts as its symbol.
    std::string Future(const std::string& key, const std::string& destination);
    // An index destination (TukExponentStompClient::SubscriptionIdOf gives the id).
    std::string Index(const std::string& destination);
    // A latest-message destination; its id comes from LatestMessageId.
    void LatestMessage(const std::string& destination);
    // A latest-message destination of one stock ("/topic/cowbear." and the symbol): it goes with
    // the stock's other keys (ChangeSymbol, ReleaseSymbol).
    void LatestMessage(const std::string& destination, const std::string& symbol);
    std::string LatestMessageId(const std::string& destination) const;

    // The symbol's hub record while the set has its quote; null otherwise.
    DravelStock* Stock(const std::string& symbol) const;

    // See the header's notes.
    void ChangeSymbol(const std::string& symbol);
    void ReleaseSymbol(const std::string& symbol);
    void ReleaseDestination(const std::string& destination);
    void ReleaseAll();

    // The owning screen's visibility: keys are held on the pools only while shown.
    void SetShown(bool shown);
    bool IsShown() const { return m_shown; }
    // What the set has (held or waiting for the show).
    std::size_t Size() const { return m_entries.size(); }
    // Whether the set has the key: the symbol for quotes and best five, the id for minute bars, the
    // destination for the others.
    bool Has(Stream stream, const std::string& key) const;

private:
    struct Entry {
        Stream stream { Stream::Quote };
        std::string key;      // the pool's key
        std::string symbol;   // what ChangeSymbol and ReleaseSymbol compare; empty for topics
        std::string period;   // minute bars
        std::string id;
        std::shared_ptr<DravelStock> record;
        bool held { false };
    };

    std::string Take(Stream stream, std::string key, std::string symbol, std::string period, std::string id);
    Entry* Find(Stream stream, const std::string& key);
    void Hold(Entry& entry);
    void Release(Entry& entry);
    // Releases and forgets the entries that match.
    void Forget(const std::function<bool(const Entry&)>& match);

    std::vector<Entry> m_entries;
    bool m_shown { false };
};
