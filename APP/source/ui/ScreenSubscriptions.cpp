/*
 * Keeps one entry for each stream and key a screen has asked for, and turns the entries into holds
 * on the stream clients. The request methods go through Take, which adds an entry and holds it at
 * once if the screen is shown; SetShown drops or restores the holds while the entries stay. The
 * release methods pass a test to Forget, which ends the matching holds and gives the stock records
 * back. An entry's held flag pairs each client hold with one release.
 */
#include "ui/ScreenSubscriptions.h"

#include "stream/BrixwoldStomp.h"
#include "stream/DravelCBStockStomp.h"
#include "stream/DravelFutureStomp.h"
#include "stream/DravelStockMinuteKBarStomp.h"
#include "stream/DravelStockStomp.h"
#include "stream/SubscriptionHub.h"
#include "stream/TukExponentStompClient.h"
#include "stream/TukStockStompClient.h"

#include <algorithm>

ScreenSubscriptions::~ScreenSubscriptions()
{
    ReleaseAll();
}

std::string ScreenSubscriptions::Quote(const std::string& symbol)
{
    return Take(Stream::Quote, symbol, symbol, {}, "sub-" + symbol);
}

std::string ScreenSubscriptions::BondQuote(const std::string& symbol)
{
    return Take(Stream::BondQuote, symbol, symbol, {}, "sub-" + symbol);
}

std::string ScreenSubscriptions::BestFive(const std::string& symbol)
{
    return Take(Stream::BestFive, symbol, symbol, {}, "sub-" + symbol);
}

std::string ScreenSubscriptions::MinuteKBars(const std::string& period, const std::string& symbol)
{
    std::string id = DravelStockMinuteKBarStomp::SubscriptionIdOf(period, symbol);
    return Take(Stream::MinuteKBars, id, symbol, period, id);
}

std::string ScreenSubscriptions::Future(const std::string& key, const std::string& destination)
{
    // The destination is the entry's key and the caller's key goes in as its symbol, which is why
    // ChangeSymbol and ReleaseSymbol reach futures too.
    return Take(Stream::Future, destination, key, {}, "sub-" + key);
}

std::string ScreenSubscriptions::Index(const std::string& destination)
{
    return Take(Stream::Index, destination, {}, {}, TukExponentStompClient::SubscriptionIdOf(destination));
}

void ScreenSubscriptions::LatestMessage(const std::string& destination)
{
    Take(Stream::LatestMessage, destination, {}, {}, {});
}

void ScreenSubscriptions::LatestMessage(const std::string& destination, const std::string& symbol)
{
    Take(Stream::LatestMessage, destination, symbol, {}, {});
}

std::string ScreenSubscriptions::LatestMessageId(const std::string& destination) const
{
    // Take stored an empty id for this stream, so the id is asked of the client, and just while
    // the screen is shown; otherwise the result is empty.
    return Has(Stream::LatestMessage, destination) && m_shown ? BrixwoldStomp::HeldId(destination) : std::string();
}

// The record stays owned by the subscription, so the pointer must not be kept past the release of
// the symbol. Hiding the screen leaves the records in place, so a hidden screen still finds them.
DravelStock* ScreenSubscriptions::Stock(const std::string& symbol) const
{
    for (const Entry& entry : m_entries) {
        if (entry.record && entry.symbol == symbol)
            return entry.record.get();
    }
    return nullptr;
}

void ScreenSubscriptions::ChangeSymbol(const std::string& symbol)
{
    // Entries without a symbol, such as an index, survive the change. After a change to "2317" a
    // quote of "2330" goes, while one of "2317" stays held without a break.
    Forget([&](const Entry& entry) { return !entry.symbol.empty() && entry.symbol != symbol; });
}

void ScreenSubscriptions::ReleaseSymbol(const std::string& symbol)
{
    // Without this an empty symbol would match the entries that have none, such as the indexes.
    if (symbol.empty())
        return;
    Forget([&](const Entry& entry) { return entry.symbol == symbol; });
}

void ScreenSubscriptions::ReleaseDestination(const std::string& destination)
{
    Forget([&](const Entry& entry) {
        // In these three streams the key is a destination; in the others it is a symbol or an id,
        // so they are left out.
        return (entry.stream == Stream::Future || entry.stream == Stream::Index || entry.stream == Stream::LatestMessage)
            && entry.key == destination;
    });
}

void ScreenSubscriptions::ReleaseAll()
{
    Forget([](const Entry&) { return true; });
}

void ScreenSubscriptions::SetShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    for (Entry& entry : m_entries) {
        if (shown)
            Hold(entry);
        else
            Release(entry);
    }
}

bool ScreenSubscriptions::Has(Stream stream, const std::string& key) const
{
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& entry) { return entry.stream == stream && entry.key == key; });
}

std::string ScreenSubscriptions::Take(Stream stream, std::string key, std::string symbol, std::string period, std::string id)
{
    if (key.empty())
        return {};
    // Asking again for the same stream and key adds no second hold, so one release ends it however
    // often it was asked for. The entry keeps the symbol it was first taken with.
    if (Entry* found = Find(stream, key))
        return found->id;
    Entry& entry = m_entries.emplace_back();
    entry.stream = stream;
    entry.key = std::move(key);
    entry.symbol = std::move(symbol);
    entry.period = std::move(period);
    entry.id = std::move(id);
    // The record is taken even while the screen is hidden; the stream itself waits for SetShown.
    if (stream == Stream::Quote || stream == Stream::BondQuote)
        entry.record = SubscriptionHub::Instance().HoldStock(entry.symbol);
    if (m_shown)
        Hold(entry);
    return entry.id;
}

ScreenSubscriptions::Entry* ScreenSubscriptions::Find(Stream stream, const std::string& key)
{
    for (Entry& entry : m_entries) {
        if (entry.stream == stream && entry.key == key)
            return &entry;
    }
    return nullptr;
}

void ScreenSubscriptions::Hold(Entry& entry)
{
    // A client hold is made just on the change from not held to held, so a repeated call adds
    // none.
    if (entry.held)
        return;
    entry.held = true;
    switch (entry.stream) {
    case Stream::Quote:
        DravelStockStomp::HoldSymbol(entry.key);
        break;
    case Stream::BondQuote:
        DravelCBStockStomp::HoldSymbol(entry.key);
        break;
    case Stream::BestFive:
        TukStockStompClient::HoldSymbol(entry.key);
        break;
    case Stream::MinuteKBars:
        DravelStockMinuteKBarStomp::HoldBars(entry.period, entry.symbol);
        break;
    case Stream::Future:
        DravelFutureStomp::HoldDestination(entry.symbol, entry.key);
        break;
    case Stream::Index:
        TukExponentStompClient::HoldDestination(entry.key);
        break;
    case Stream::LatestMessage:
        BrixwoldStomp::HoldDestination(entry.key);
        break;
    }
}

void ScreenSubscriptions::Release(Entry& entry)
{
    if (!entry.held)
        return;
    entry.held = false;
    switch (entry.stream) {
    case Stream::Quote:
        DravelStockStomp::ReleaseSymbol(entry.key);
        break;
    case Stream::BondQuote:
        DravelCBStockStomp::ReleaseSymbol(entry.key);
        break;
    case Stream::BestFive:
        TukStockStompClient::ReleaseSymbol(entry.key);
        break;
    case Stream::MinuteKBars:
        DravelStockMinuteKBarStomp::ReleaseBars(entry.period, entry.symbol);
        break;
    case Stream::Future:
        DravelFutureStomp::ReleaseDestination(entry.key);
        break;
    case Stream::Index:
        TukExponentStompClient::ReleaseDestination(entry.key);
        break;
    case Stream::LatestMessage:
        BrixwoldStomp::ReleaseDestination(entry.key);
        break;
    }
}

void ScreenSubscriptions::Forget(const std::function<bool(const Entry&)>& match)
{
    // Released in one pass before anything is erased, so that a symbol change frees its old keys
    // before the screen takes the new ones.
    for (Entry& entry : m_entries) {
        if (!match(entry))
            continue;
        // Does nothing for an entry of a hidden screen, whose hold is already gone, but its record
        // still has to be given back below.
        Release(entry);
        if (entry.record)
            SubscriptionHub::Instance().ReleaseStock(entry.symbol, entry.record);
    }
    std::erase_if(m_entries, [&](const Entry& entry) { return !entry.held && !entry.record && match(entry); });
}
