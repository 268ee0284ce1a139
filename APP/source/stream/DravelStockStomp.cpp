/*
 * Spreads stock quote subscriptions over a pool of clients and passes each message body on to the
 * subscription hub. The static methods work on the pool, which calls Subscribe on its clients;
 * each client keeps the set of symbols it has asked for. A symbol enters that set before the
 * server has answered, so it means requested, not confirmed. The set lasts only as long as the
 * connection.
 */
#include "stream/DravelStockStomp.h"

#include "net/StompClientPool.h"
#include "net/StompFrame.h"
#include "net/StreamSession.h"
#include "shell/Configuration.h"
#include "shell/StringPreset.h"
#include "shell/UiMessagePost.h"
#include "stream/QuoteAge.h"
#include "stream/StreamEvents.h"
#include "stream/SubscriptionHub.h"

DravelStockStomp::DravelStockStomp()
{
    SetErrorCallback([this](const WsError& error) {
        PrintError(error);
        // The set is left alone: the next tick finds the socket closed and disconnects.
        BroadcastUiMessage(EventStockStreamError, 0, 0, -1);
    });
}

StompClientPool& DravelStockStomp::QuotePool()
{
    static StompClientPool pool;
    return pool;
}

void DravelStockStomp::CreatePool()
{
    QuotePool().CreatePool(PoolSize, [] { return std::make_unique<DravelStockStomp>(); });
    MarkGapsOnRestore(QuotePool());
}

void DravelStockStomp::MarkGapsOnRestore(StompClientPool& pool)
{
    const auto mark = [](const std::string& symbol) { SubscriptionHub::Instance().MarkGap(symbol); };
    pool.SetRestoreListener(mark);
    pool.SetFirstPlacedListener(mark);
}

bool DravelStockStomp::SubscribeOnPool(const std::string& symbol, std::string& id)
{
    return QuotePool().SubscribeOnPool(symbol, id);
}

void DravelStockStomp::UnsubscribeOn(StompClientPool& pool, const std::string& symbol)
{
    // The lock spans both the unpin and the search, so the symbol cannot change clients between
    // them.
    if (symbol.empty())
        return;
    CS_AutoLock lock(pool.Lock());
    // A true result ends the call with the clients' sets untouched, which keeps the symbol for the
    // screens holding it.
    if (pool.UnpinOnPool(symbol))
        return;
    bool done = false;
    // ForEach gets no stop signal from the callback, so the flag limits the removal to the first
    // client found.
    pool.ForEach([&](TukStompClient& client) {
        auto& quote = static_cast<DravelStockStomp&>(client);
        if (!done && quote.HasSymbol(symbol)) {
            quote.RemoveSymbol(symbol);
            done = true;
        }
    });
}

void DravelStockStomp::UnsubscribeSymbol(const std::string& symbol)
{
    UnsubscribeOn(QuotePool(), symbol);
}

void DravelStockStomp::HoldOn(StompClientPool& pool, const std::string& symbol)
{
    if (symbol.empty())
        return;
    // The symbol is captured by value, so the callback does not depend on the caller's string.
    // Subscribe's result is dropped; the pool learns the outcome from the id.
    pool.HoldOnPool(symbol, [symbol](TukStompClient& client, std::string& id) {
        static_cast<DravelStockStomp&>(client).Subscribe(symbol, id);
    });
}

void DravelStockStomp::HoldSymbol(const std::string& symbol)
{
    HoldOn(QuotePool(), symbol);
}

void DravelStockStomp::ReleaseSymbol(const std::string& symbol)
{
    QuotePool().ReleaseOnPool(symbol);
}

int DravelStockStomp::HolderCount(const std::string& symbol)
{
    return QuotePool().HolderCount(symbol);
}

std::string DravelStockStomp::HeldId(const std::string& symbol)
{
    return QuotePool().HeldId(symbol);
}

float DravelStockStomp::AwaySeconds(const std::string& symbol)
{
    return QuotePool().AwaySeconds(symbol);
}

void DravelStockStomp::ResetPool()
{
    QuotePool().ResetPool();
}

void DravelStockStomp::TickPool(float elapsedSeconds)
{
    QuotePool().TickPool(elapsedSeconds);
}

void DravelStockStomp::DisconnectPool(bool post)
{
    QuotePool().DisconnectPool();
    if (post)
        BroadcastUiMessage(EventStockStreamError, 0, 0, -1);
}

void DravelStockStomp::DestroyPool()
{
    QuotePool().DestroyPool();
}

// With an open, idle connection, the first call for "2330" sends SUBSCRIBE, sets the id to
// "sub-2330" and returns false; the next call returns true and sends nothing. The empty check
// comes first, so an empty symbol never starts a connection.
bool DravelStockStomp::Subscribe(const std::string& symbol, std::string& id)
{
    if (symbol.empty() || Connect() != Connected || IsSendBusy())
        return false;
    const std::string subscription = "sub-" + symbol;
    if (HasSymbol(symbol)) {
        SubscriptionHub::Instance().GetOrCreateStock(symbol);
        id = subscription;
        return true;
    }
    m_symbols.insert(symbol);
    if (HasOpenSocket()) {
        SendSubscribe(subscription, GetString(4101) + symbol);
        id = subscription;
    }
    return false;
}

std::string DravelStockStomp::IdOf(const std::string& key) const
{
    return HasSymbol(key) ? "sub-" + key : std::string();
}

void DravelStockStomp::DropKey(const std::string& key)
{
    if (!HasSymbol(key))
        return;
    // The frame carries the same "sub-" id that Subscribe sent; the check above avoids an
    // UNSUBSCRIBE for a symbol this client never asked for.
    SendFrame(StompFrame("UNSUBSCRIBE", { "id", "sub-" + key }));
    RemoveSymbol(key);
}

std::string DravelStockStomp::GetUrl() const
{
    return GetTukStreamUrl();
}

void DravelStockStomp::SendConnect()
{
    SendConnectFrame(StreamMarketDataToken());
}

bool DravelStockStomp::CanSignIn() const
{
    return !StreamMarketDataToken().empty();
}

void DravelStockStomp::Disconnect()
{
    TukStompClient::Disconnect();
    // A symbol left here would make Subscribe answer true on the next connection without sending a
    // frame.
    m_symbols.clear();
}

void DravelStockStomp::OnMessage(const std::string& subscription, const std::string& destination, const std::string& body)
{
    // Noted before the body is looked at, so any message restarts the silence count, whatever it
    // contains.
    quoteage::HeardFromQuoteService();
    SubscriptionHub::Instance().OnStompMessage(subscription, destination, body);
}
