#pragma once
// The program-wide table of per-symbol stock records. The stock stream clients hand it every
// MESSAGE, and the data hub's market-data replies forward selected REST replies to it, so that one
// record per symbol holds whatever channel brought the data. After each message the hub posts one
// UI message naming the record ("sub-" and the symbol); the screens then read the record.
//
// The lock guards the map and every change of a record made through the hub; it is re-entrant and
// is never held while a UI message is posted. Lock order: a stream pool's lock, then this one.
//
// Records are shared by every screen and window that shows the symbol. A screen that keeps a record
// beyond the moment holds it (HoldStock, usually through its ScreenSubscriptions): a held record is
// never freed, and the whole-hub operations (Clear, ResetAllHistory) belong to the daily reset,
// logout and shutdown only; a screen gives up what it took and nothing more.
//
// Gaps. A reconnect that subscribes a symbol's quote again may have missed trades, and so may a
// first subscription made after the symbol's day of details came (asked while no connection could
// carry the quote). The quote pools mark the symbol (MarkGap) then, if its record keeps a tick list;
// a day of details that comes before the record's first quote marks it on its own.
// The refill falls due once the stream has delivered again (the backlog asked for then holds
// everything the stream did not bring), or RefillWait seconds after the mark when the record has a
// quote; without one it waits for the quote, since a backlog's trades are placed in the quote's day. The main data
// hub takes the due refills every frame (TakeDueRefills) and asks for each symbol's day of details;
// the backlog that answers is loaded into the tick list at once, merged with the trades the stream
// brought meanwhile, each trade once, and the mark goes. A refill left unanswered is due again after
// RefillRetry seconds.
#include "Plinth/base/cslock.h"
#include "stream/DravelStock.h"

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

class SubscriptionHub {
public:
    static SubscriptionHub& Instance();

    SubscriptionHub() = default;
    ~SubscriptionHub();
    SubscriptionHub(const SubscriptionHub&) = delete;
    SubscriptionHub& operator=(const SubscriptionHub&) = delete;

    // The record of the symbol, made (unnamed) on first request. It stays the hub's; the reference
    // is for the moment (until the next Clear, or the last holder's ReleaseStock).
    DravelStock& GetOrCreateStock(const std::string& symbol);
    // The record as a counted reference: it stays valid, and stays the one the hub feeds, while
    // held.
    std::shared_ptr<DravelStock> HoldStock(const std::string& symbol);
    // Gives the holder's reference back (and empties it); the record is freed when nobody else
    // holds it, so that browsing many symbols does not keep a day of ticks for each. Its quote
    // texts stay until Clear: the symbol's record made again starts from them, so that a screen
    // that comes back while the stream is away shows what it showed, never an older quote.
    void ReleaseStock(const std::string& symbol, std::shared_ptr<DravelStock>& held);
    // Routes one message into the symbol's record by its destination and posts the destination's UI
    // message with the record's name to the window (every window for -1). A details backlog moved
    // in is kept without a copy.
    void Dispatch(const std::string& id, const std::string& destination, std::string body, int windowId);
    // The MESSAGE entry of the stock stream clients: Dispatch to every window.
    void OnStompMessage(const std::string& id, const std::string& destination, const std::string& body);
    // Replaces out with a copy of the symbol's ticks; leaves out alone without a record.
    void CopyTicks(const std::string& symbol, std::vector<MatchTick>& out);
    // The symbol's ticks from a position on into out (replacing its content), and the list's length;
    // 0 and nothing without a record. For readers that count the list by position.
    std::size_t CopyTicksFrom(const std::string& symbol, std::size_t first, std::vector<MatchTick>& out);
    // The ticks the symbol's list gained since the reader's cursor (TickStore.h): out holds the new
    // ones for Added, the whole list for Replaced (another symbol's list or this one cleared,
    // replaced or merged since), nothing for None; the cursor moves to the list's end. Without a
    // record the list counts as empty. A screen that follows a list every frame takes only this.
    TickChange TakeTicks(const std::string& symbol, TickCursor& cursor, std::vector<MatchTick>& out);
    // The same into the reader's own store, which then mirrors the list.
    TickChange TakeTicks(const std::string& symbol, TickCursor& cursor, TickStore& mirror);
    // The daily reset, logout and shutdown: destroys every record nobody holds and empties the held
    // ones in place (their holders keep a valid record that the streams go on filling); the kept
    // quotes of freed records go too.
    void Clear();
    // When Clear last emptied the records (the steady clock's epoch before any): a reply asked
    // before then would put the figures of a finished day into records emptied for the new one.
    std::chrono::steady_clock::time_point ClearedAt();
    // The daily reset's: forgets every record's tick list and K texts.
    void ResetAllHistory();
    // A symbol whose backlog is to be asked for again.
    struct Refill {
        std::string symbol;
        std::string exchange;
        bool operator==(const Refill&) const = default;
    };
    static constexpr float RefillWait = 3.0f;
    static constexpr float RefillRetry = 15.0f;
    // The symbol's quote subscription was restored: its record, when it keeps a tick list, waits
    // for a refill.
    void MarkGap(const std::string& symbol);
    bool HasGap(const std::string& symbol);
    // The refills that are due (each handed out once; again after RefillRetry without an answer),
    // with the seconds since the previous call.
    std::vector<Refill> TakeDueRefills(float elapsedSeconds);

    // Held by screens that read a record's fields directly.
    CS_Lock& Lock() { return m_lock; }
    std::size_t Size();
    // How many records are held outside the hub.
    std::size_t HeldCount();

    // The symbol of a message: from the body for the matching and sell/buy destinations, otherwise
    // the id after "sub-".
    static std::string SymbolOf(const std::string& id, const std::string& destination, const std::string& body);

private:
    struct Gap {
        enum State { Waiting, Due, Asked } state { Waiting };
        float seconds { 0 };   // since the state began
    };
    // What a message routed to the symbol's record means for its gap (under the lock).
    void FollowGap(const std::string& symbol, DravelStock& stock, bool quote, bool details);

    std::map<std::string, std::shared_ptr<DravelStock>> m_records;
    std::map<std::string, Gap> m_gaps;
    // The quote texts of the records freed since the last Clear.
    std::map<std::string, DravelStock::QuoteTexts> m_lastQuotes;
    std::chrono::steady_clock::time_point m_clearedAt {};
    CS_Lock m_lock;
};
