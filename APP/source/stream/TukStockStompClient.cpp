/*
 * Spreads stock symbols over a pool of clients but gathers their messages in one map that all the
 * clients share. The static functions hand holding, ticking and subscribing to the pool, while the
 * records are reached through the map alone. OnMessage takes the symbol back out of the id that
 * Subscribe built from it, so the two must agree on its form.
 */
#include "stream/TukStockStompClient.h"

#include "net/StompClientPool.h"
#include "net/StreamSession.h"
#include "Plinth/base/cslock.h"
#include "shell/Configuration.h"
#include "shell/StringPreset.h"
#include "shell/UiMessagePost.h"
#include "stream/QuoteAge.h"
#include "stream/StreamEvents.h"
#include "stream/SubscriptionHub.h"

#include <map>

namespace {

// The lock covers the map, not the records: FindSubscription lets go of it before its caller uses
// the pointer, which lasts until the record is replaced or deleted.
struct BestFiveRecords {
    CS_Lock lock;
    std::map<std::string, std::unique_ptr<SubscribedFivePrice>> records;
};

BestFiveRecords& BestFive()
{
    static BestFiveRecords bestFive;
    return bestFive;
}

} // namespace

TukStockStompClient::TukStockStompClient()
{
    SetErrorCallback([this](const WsError& error) {
        PrintError(error);
        BroadcastUiMessage(EventBestFiveStreamError, 0, 0, -1);
    });
}

TukStockStompClient::~TukStockStompClient()
{
    // The records belong to the whole pool, so a client that goes leaves them in place.
    TukStompClient::Disconnect();
}

StompClientPool& TukStockStompClient::Pool()
{
    static StompClientPool pool;
    return pool;
}

void TukStockStompClient::CreatePool()
{
    Pool().CreatePool(PoolSize, [] { return std::make_unique<TukStockStompClient>(); });
}

void TukStockStompClient::DestroyPool()
{
    Pool().DestroyPool();
}

void TukStockStompClient::TickPool(float elapsedSeconds)
{
    Pool().TickPool(elapsedSeconds);
}

void TukStockStompClient::DisconnectPool(bool notify)
{
    Pool().DisconnectPool();
    if (notify)
        BroadcastUiMessage(EventBestFiveStreamError, 0, 0, -1);
}

void TukStockStompClient::ClearPoolDestinations()
{
    Pool().ForEach([](TukStompClient& client) { client.ClearDestinations(); });
}

void TukStockStompClient::DeleteSubscriptions()
{
    // The pool's lock comes before the map's. Code that needs both must keep this order, or two
    // threads could each wait for the lock the other holds.
    CS_AutoLock poolLock(Pool().Lock());
    CS_AutoLock lock(BestFive().lock);
    BestFive().records.clear();
}

bool TukStockStompClient::SubscribeOnPool(const std::string& symbol, std::string& id)
{
    return Pool().SubscribeOnPool(symbol, id);
}

void TukStockStompClient::HoldSymbol(const std::string& symbol)
{
    if (symbol.empty())
        return;
    Pool().HoldOnPool(symbol, [symbol](TukStompClient& client, std::string& id) { client.Subscribe(symbol, id); });
}

void TukStockStompClient::ReleaseSymbol(const std::string& symbol)
{
    Pool().ReleaseOnPool(symbol);
}

int TukStockStompClient::HolderCount(const std::string& symbol)
{
    return Pool().HolderCount(symbol);
}

float TukStockStompClient::AwaySeconds(const std::string& symbol)
{
    return Pool().AwaySeconds(symbol);
}

SubscribedFivePrice* TukStockStompClient::FindSubscription(const std::string& symbol)
{
    CS_AutoLock lock(BestFive().lock);
    const auto found = BestFive().records.find(symbol);
    return found == BestFive().records.end() ? nullptr : found->second.get();
}

void TukStockStompClient::AddSubscription(const std::string& symbol, std::unique_ptr<SubscribedFivePrice> record)
{
    CS_AutoLock lock(BestFive().lock);
    BestFive().records[symbol] = std::move(record);
}

bool TukStockStompClient::Subscribe(const std::string& symbol, std::string& id)
{
    if (Connect() != Connected || IsSendBusy())
        return false;
    const std::string subscription = "sub-" + symbol;
    // A symbol new to this client is entered and sent for even when an older record of it exists,
    // so true can come only from a later call. A symbol entered but still without a record is sent
    // for again, as long as the socket is open.
    if (!IsSubscribed(symbol)) {
        m_subscriptions[symbol] = subscription;
    } else if (FindSubscription(symbol)) {
        id = subscription;
        return true;
    }
    if (HasOpenSocket())
        SendSubscribe(subscription, GetString(3102, symbol));
    id = subscription;
    return false;
}

void TukStockStompClient::OnMessage(const std::string& subscription, const std::string&, const std::string& body)
{
    quoteage::HeardFromQuoteService();
    // "sub-1234" gives "1234". An id of four characters or fewer gives an empty symbol, whose
    // record is kept under the empty key and never stamped.
    const std::string symbol = subscription.size() > 4 ? subscription.substr(4) : std::string();
    SubscribedFivePrice* record = FindSubscription(symbol);
    if (!record) {
        auto made = std::make_unique<SubscribedFivePrice>();
        record = made.get();
        AddSubscription(symbol, std::move(made));
    }
    record->SetName(subscription);
    // Cleared first, so that the success of an earlier message cannot get this one stamped.
    record->lastParseResult = false;
    record->OnMessage(body);
    // The levels are as new as the newest trade held now, however often a screen copies them later.
    if (record->lastParseResult && !symbol.empty()) {
        double price = 0, value4 = 0, bid = 0, ask = 0;
        int volume = 0, total = 0;
        std::string time;
        // Only the time is used; the other values are there for GetMatch to fill. When it returns
        // false the levels are stamped with an empty time.
        if (!SubscriptionHub::Instance().GetOrCreateStock(symbol).GetMatch(price, volume, total, value4, time, bid, ask))
            time.clear();
        record->Stamp(time);
    }
    BroadcastUiTextMessage(EventBestFiveReady, record->name, 0, -1);
}

std::string TukStockStompClient::GetUrl() const
{
    return GetTukStreamUrl();
}

void TukStockStompClient::SendConnect()
{
    SendConnectFrame(StreamMarketDataToken());
}

bool TukStockStompClient::CanSignIn() const
{
    return !StreamMarketDataToken().empty();
}
