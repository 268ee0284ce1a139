/*
 * Keeps one shared record per symbol and routes each stream message into it by destination.
 * Dispatch finds the symbol, changes the record and its gap under the lock, then posts the UI
 * message once the lock is released. Screens hold records by counted reference, and a count of 1
 * means that only the map still has it, which is what ReleaseStock and Clear test before they free
 * one. A gap moves from Waiting to Due to Asked through FollowGap and TakeDueRefills, and ends
 * when the backlog asked for is loaded.
 */
#include "stream/SubscriptionHub.h"

#include "Plinth/base/TextConvert.h"
#include "shell/StringPreset.h"
#include "shell/UiMessagePost.h"
#include "stream/StreamEvents.h"
#include "stream/TukStockStompClient.h"

namespace {

constexpr const char* MinuteKBarsDestination = "/topic/mk";

// What Dispatch needs after routing: the event and number to post, and whether the body was a
// quote, which decides on the trade lookup and the gap's next step.
struct Route {
    int event { EventStockStreamReady };
    intptr_t b { 0 };
    bool quote { false };   // a content of the quote stream
};

int KBarsEvent(int period)
{
    switch (period) {
    case 1:
        return EventKBars1Ready;
    case 5:
        return EventKBars5Ready;
    case 15:
        return EventKBars15Ready;
    case 30:
        return EventKBars30Ready;
    case 60:
        return EventKBars60Ready;
    default:
        return EventStockStreamReady;
    }
}

// The two destinations whose bodies name their symbol.
struct BodyNamedDestinations {
    // Looked up once per message and handed to both SymbolIn and RouteBody, so the two compare
    // with the same texts.
    std::string details = GetString(4103);
    std::string sellBuy = GetString(4111);
};

std::string SymbolIn(const BodyNamedDestinations& named, const std::string& id, const std::string& destination,
                     const std::string& body)
{
    if (destination == named.details || destination == named.sellBuy) {
        // Matched as plain text, without blanks around the colon: a body with "symbol":"AB1" gives
        // AB1. A body without the key gives an empty symbol, and one without the closing quote
        // gives the rest of the body.
        constexpr std::string_view key = "\"symbol\":\"";
        const std::size_t found = body.find(key);
        if (found == std::string::npos)
            return {};
        const std::size_t start = found + key.size();
        const std::size_t end = body.find('"', start);
        return body.substr(start, end == std::string::npos ? std::string::npos : end - start);
    }
    // "sub-AB1" gives AB1; an id of four characters or fewer gives an empty symbol.
    return id.size() > 4 ? id.substr(4) : std::string();
}

// Applies the body to the record by the first row of the routing table its destination matches.
Route RouteBody(DravelStock& stock, const BodyNamedDestinations& named, const std::string& symbol,
                const std::string& destination, std::string& body)
{
    if (destination == named.details) {
        // The body is moved away here, so nothing after this route may read it.
        stock.SetPendingDetails(std::move(body));
        return { EventMatchDetailsPending };
    }
    if (destination == GetString(4104)) {
        stock.SetLatestValueText(body);
        return { EventStockStreamReady };
    }
    if (destination == MinuteKBarsDestination) {
        stock.SetMinuteKBarsText(body);
        return { EventMinuteKBarsReady };
    }
    if (destination == named.sellBuy) {
        stock.ParseSellBuy(body);
        return { EventSellBuyStreamReady };
    }
    if (destination == GetString(3211)) {
        stock.SetFundsFlowText(body);
        return { EventFundsFlowReady };
    }
    // The first ten characters must equal the preset and the rest is the period, so a destination
    // ending in "5" after them posts the five-minute event. The test for an empty preset is needed
    // because an empty destination would compare equal to it.
    if (const std::string kbars = GetString(3201); !kbars.empty() && destination.compare(0, 10, kbars) == 0) {
        int period = 0;
        if (destination.size() > 10)
            ExtractInt(std::string_view(destination).substr(10), period);
        stock.SetKBarsText(period, body);
        return { KBarsEvent(period) };
    }
    if (destination == GetString(3202)) {
        stock.dayKText = body;
        return { EventDayKTextReady };
    }
    if (destination == GetString(3205)) {
        stock.corporateText = body;
        return { EventCorporateTextReady };
    }
    if (destination == GetString(3203)) {
        stock.weekKText = body;
        return { EventWeekKTextReady };
    }
    if (destination == GetString(3204)) {
        stock.monthKText = body;
        return { EventMonthKTextReady };
    }
    // This destination carries the symbol at its end, so it matches only for the symbol already
    // taken from the message.
    if (destination == GetString(4102) + symbol) {
        stock.ParseSnapshot(body);
        return { EventBestFiveReady };
    }
    // A destination that matched no row above counts as the quote stream. This is the only route
    // that sets quote, so a new destination needs its own row before this line or its body is
    // parsed as a quote.
    stock.OnMessage(body);
    return { EventStockStreamReady, 1, true };
}

} // namespace

SubscriptionHub& SubscriptionHub::Instance()
{
    static SubscriptionHub hub;
    return hub;
}

SubscriptionHub::~SubscriptionHub() = default;

DravelStock& SubscriptionHub::GetOrCreateStock(const std::string& symbol)
{
    // The temporary reference ends with this statement; the map's own reference keeps the record
    // alive for the caller.
    return *HoldStock(symbol);
}

std::shared_ptr<DravelStock> SubscriptionHub::HoldStock(const std::string& symbol)
{
    CS_AutoLock lock(m_lock);
    // A new symbol gets an empty pointer here that is filled under the same lock, so two threads
    // asking at once receive the same record.
    std::shared_ptr<DravelStock>& record = m_records[symbol];
    if (!record) {
        record = std::make_shared<DravelStock>();
        record->SetOwnerLock(&m_lock);
        // Made again: it starts from the newest quote the symbol's last record held.
        if (const auto kept = m_lastQuotes.find(symbol); kept != m_lastQuotes.end())
            record->RestoreQuote(kept->second);
    }
    return record;
}

void SubscriptionHub::ReleaseStock(const std::string& symbol, std::shared_ptr<DravelStock>& held)
{
    CS_AutoLock lock(m_lock);
    if (!held)
        return;
    // Given up before the count is read, so that 1 below means the map's reference alone. New
    // holders come through HoldStock, which takes the same lock, so the count cannot rise between
    // the test and the erase.
    held.reset();
    const auto found = m_records.find(symbol);
    if (found != m_records.end() && found->second.use_count() == 1) {
        // A record that never had a trade leaves an earlier kept quote in place.
        if (!found->second->match.empty())
            m_lastQuotes[symbol] = found->second->CopyQuote();
        m_records.erase(found);
        m_gaps.erase(symbol);
    }
}

std::string SubscriptionHub::SymbolOf(const std::string& id, const std::string& destination, const std::string& body)
{
    return SymbolIn(BodyNamedDestinations(), id, destination, body);
}

void SubscriptionHub::Dispatch(const std::string& id, const std::string& destination, std::string body, int windowId)
{
    const BodyNamedDestinations named;
    const std::string symbol = SymbolIn(named, id, destination, body);
    std::string name = "sub-" + symbol;
    Route route;
    MatchTick trade;
    {
        // The block ends the lock before the book is followed and the messages are posted.
        // GetOrCreateStock locks again inside it, which works because the lock is re-entrant.
        CS_AutoLock lock(m_lock);
        DravelStock& stock = GetOrCreateStock(symbol);
        stock.SetName(name);
        route = RouteBody(stock, named, symbol, destination, body);
        // Copied out as a value, since the record may change once the lock is released.
        if (route.quote && !stock.match.empty())
            trade = MatchTick::FromMatchText(stock.match);
        // A backlog that comes before the symbol's first quote (its subscription already placed,
        // the quote not yet delivered) has no day to place its trades in: the quote brings it
        // again, as after a reconnect.
        if (route.event == EventMatchDetailsPending && !symbol.empty() && stock.match.empty())
            m_gaps.try_emplace(symbol);
        // Comes after routing, because FollowGap looks at the match and the details the message
        // has just written.
        if (!m_gaps.empty())
            FollowGap(symbol, stock, route.quote, route.event == EventMatchDetailsPending);
    }
    // The symbol's book that came before this trade, of its moment, is as new as the trade.
    const std::string tradeTime = trade.timeText.Str();
    if (SubscribedFivePrice* book = tradeTime.empty() ? nullptr : TukStockStompClient::FindSubscription(symbol);
        book && book->FollowTrade(tradeTime, trade.bidPrice, trade.askPrice))
        BroadcastUiTextMessage(EventBestFiveReady, book->name, 0, -1);
    BroadcastUiTextMessage(route.event, std::move(name), route.b, windowId);
}

void SubscriptionHub::OnStompMessage(const std::string& id, const std::string& destination, const std::string& body)
{
    Dispatch(id, destination, body, -1);
}

void SubscriptionHub::CopyTicks(const std::string& symbol, std::vector<MatchTick>& out)
{
    CS_AutoLock lock(m_lock);
    const auto found = m_records.find(symbol);
    if (found != m_records.end())
        found->second->ticks.CopyTo(out);
}

std::size_t SubscriptionHub::CopyTicksFrom(const std::string& symbol, std::size_t first, std::vector<MatchTick>& out)
{
    CS_AutoLock lock(m_lock);
    out.clear();
    const auto found = m_records.find(symbol);
    if (found == m_records.end())
        return 0;
    const TickStore& ticks = found->second->ticks;
    // Returns the whole length so the caller can pass it as first next time: with 5 ticks and
    // first 3, two are copied and 5 is returned. When first lies past the end, out stays empty and
    // the smaller length shows that the list shrank.
    for (std::size_t i = first; i < ticks.size(); ++i)
        out.push_back(ticks[i]);
    return ticks.size();
}

TickChange SubscriptionHub::TakeTicks(const std::string& symbol, TickCursor& cursor, std::vector<MatchTick>& out)
{
    CS_AutoLock lock(m_lock);
    const auto found = m_records.find(symbol);
    if (found != m_records.end())
        return found->second->ticks.TakeSince(cursor, out);
    out.clear();
    // A cursor at zero means the reader already holds an empty list. Otherwise it is told Replaced
    // once, and the reset cursor makes the next call answer None.
    if (cursor.list == 0 && cursor.count == 0)
        return TickChange::None;
    cursor = {};
    return TickChange::Replaced;
}

TickChange SubscriptionHub::TakeTicks(const std::string& symbol, TickCursor& cursor, TickStore& mirror)
{
    CS_AutoLock lock(m_lock);
    const auto found = m_records.find(symbol);
    if (found != m_records.end())
        return found->second->ticks.TakeSince(cursor, mirror);
    if (cursor.list == 0 && cursor.count == 0)
        return TickChange::None;
    cursor = {};
    mirror.clear();
    return TickChange::Replaced;
}

void SubscriptionHub::MarkGap(const std::string& symbol)
{
    CS_AutoLock lock(m_lock);
    const auto found = m_records.find(symbol);
    if (found == m_records.end())
        return;
    // Only a tick list grows from the stream; everything else the next message replaces.
    const DravelStock& stock = *found->second;
    // Assigning a new Gap restarts the wait even when a refill was already asked for, since that
    // backlog may lack the trades missed since.
    if (stock.detailsLoaded || !stock.pendingDetails.empty())
        m_gaps[symbol] = Gap {};
}

bool SubscriptionHub::HasGap(const std::string& symbol)
{
    CS_AutoLock lock(m_lock);
    return m_gaps.contains(symbol);
}

std::vector<SubscriptionHub::Refill> SubscriptionHub::TakeDueRefills(float elapsedSeconds)
{
    CS_AutoLock lock(m_lock);
    std::vector<Refill> due;
    for (auto it = m_gaps.begin(); it != m_gaps.end();) {
        const auto record = m_records.find(it->first);
        if (record == m_records.end()) {
            // erase returns the next entry, so the loop continues without stepping again.
            it = m_gaps.erase(it);
            continue;
        }
        Gap& gap = it->second;
        gap.seconds += elapsedSeconds;
        // A backlog is placed by the day of the record's quote: without a quote there is none to
        // ask for yet, however long the stream stays away.
        const bool quoted = !record->second->match.empty();
        // Marked with a quote and called once a second, a gap reaches 3 seconds at the third call
        // and is handed out in that same call. It is then Asked with its seconds at 0, and comes
        // out again after 15 more without an answer.
        if ((gap.state == Gap::Waiting && gap.seconds >= RefillWait && quoted)
            || (gap.state == Gap::Asked && gap.seconds >= RefillRetry))
            gap.state = Gap::Due;
        // Tested apart from the waits above because FollowGap also sets Due when a quote arrives,
        // and that refill goes out at the next call whatever its seconds.
        if (gap.state == Gap::Due) {
            due.push_back({ it->first, record->second->exchange });
            gap = { Gap::Asked, 0 };
        }
        ++it;
    }
    return due;
}

void SubscriptionHub::FollowGap(const std::string& symbol, DravelStock& stock, bool quote, bool details)
{
    const auto found = m_gaps.find(symbol);
    if (found == m_gaps.end())
        return;
    Gap& gap = found->second;
    // Only a Waiting gap reacts to a quote; if an Asked one did too, each further quote would ask
    // for the backlog again.
    if (quote && gap.state == Gap::Waiting) {
        // The restored subscription delivers: a backlog asked for from now on misses nothing.
        gap = { Gap::Due, 0 };
    } else if (details && gap.state == Gap::Asked) {
        // A backlog that came before any quote cannot be placed in a day: the quote brings the
        // refill again.
        if (stock.match.empty()) {
            gap = { Gap::Waiting, 0 };
            return;
        }
        // The pending backlog is loaded before the gap goes. The erase ends the life of gap, so
        // nothing may use it afterwards.
        stock.LoadDetailsTicks();
        m_gaps.erase(found);
    }
}

void SubscriptionHub::Clear()
{
    CS_AutoLock lock(m_lock);
    // Noted under the same lock that empties the records, so a reader of ClearedAt sees the new
    // time only once the records are empty.
    m_clearedAt = std::chrono::steady_clock::now();
    m_gaps.clear();
    m_lastQuotes.clear();
    for (auto it = m_records.begin(); it != m_records.end();) {
        if (it->second.use_count() == 1) {
            it = m_records.erase(it);
            continue;
        }
        DravelStock& record = *it->second;
        // Assigned in place so that the holders' pointers stay good. The record assigned was made
        // without an owner lock, hence the lock is set again.
        record = DravelStock();
        record.SetOwnerLock(&m_lock);
        ++it;
    }
}

std::chrono::steady_clock::time_point SubscriptionHub::ClearedAt()
{
    CS_AutoLock lock(m_lock);
    return m_clearedAt;
}

void SubscriptionHub::ResetAllHistory()
{
    CS_AutoLock lock(m_lock);
    // The marks go with the tick lists they were to refill; the records and the kept quotes stay.
    m_gaps.clear();
    for (auto& [symbol, record] : m_records)
        record->ResetHistory();
}

std::size_t SubscriptionHub::Size()
{
    CS_AutoLock lock(m_lock);
    return m_records.size();
}

std::size_t SubscriptionHub::HeldCount()
{
    CS_AutoLock lock(m_lock);
    std::size_t held = 0;
    // The map's own reference counts as one, so a record held by a single screen has a count of 2.
    for (const auto& [symbol, record] : m_records)
        held += record.use_count() > 1 ? 1 : 0;
    return held;
}
