#include "stream/DravelStockMinuteKBarStomp.h"

#include "net/StompClientPool.h"
#include "net/StompFrame.h"
#include "net/StreamSession.h"
#include "Plinth/base/cslock.h"
#include "Plinth/base/TextConvert.h"
#include "shell/Configuration.h"
#include "shell/TextSplitter.h"
#include "shell/UiMessagePost.h"
#include "stream/StreamEvents.h"

#include <map>

namespace {

struct KBarRecords {
    CS_Lock lock;
    std::map<std::string, std::unique_ptr<DravelKBars>> records;
};

KBarRecords& KBars()
{
    static KBarRecords kbars;
    return kbars;
}

bool IsIndexSymbol(const std::string& symbol)
{
    return symbol == "001" || symbol == "101";
}

} // namespace

DravelStockMinuteKBarStomp::DravelStockMinuteKBarStomp()
{
    SetErrorCallback([this](const WsError& error) {
        PrintError(error);
        BroadcastUiMessage(EventMinuteKBarStreamError, 0, 0, -1);
    });
}

DravelStockMinuteKBarStomp::~DravelStockMinuteKBarStomp()
{
    DravelStockMinuteKBarStomp::Disconnect();
}

StompClientPool& DravelStockMinuteKBarStomp::Pool()
{
    static StompClientPool pool;
    return pool;
}

void DravelStockMinuteKBarStomp::CreatePool()
{
    Pool().CreatePool(PoolSize, [] { return std::make_unique<DravelStockMinuteKBarStomp>(); });
}

void DravelStockMinuteKBarStomp::DestroyPool()
{
    Pool().DestroyPool();
}

void DravelStockMinuteKBarStomp::TickPool(float elapsedSeconds)
{
    Pool().TickPool(elapsedSeconds);
}

void DravelStockMinuteKBarStomp::DisconnectPool()
{
    Pool().DisconnectPool();
}

void DravelStockMinuteKBarStomp::DeleteSubscriptions()
{
    CS_AutoLock poolLock(Pool().Lock());
    CS_AutoLock lock(KBars().lock);
    KBars().records.clear();
}

std::string DravelStockMinuteKBarStomp::DestinationOf(const std::string& period, const std::string& symbol)
{
    return (IsIndexSymbol(symbol) ? "/topic/securitiesIndex.mk" : "/topic/mk") + period + "." + symbol;
}

std::string DravelStockMinuteKBarStomp::SubscriptionIdOf(const std::string& period, const std::string& symbol)
{
    return (IsIndexSymbol(symbol) ? "sub-se-in-mk." : "sub-mk.") + period + "." + symbol;
}

bool DravelStockMinuteKBarStomp::SubscribeOnPool(const std::string& period, const std::string& symbol, std::string& id)
{
    if (symbol.empty())
        return false;
    return Pool().SubscribeOnPool(SubscriptionIdOf(period, symbol), [&](TukStompClient& client) {
        return static_cast<DravelStockMinuteKBarStomp&>(client).Subscribe(period, symbol, id);
    });
}

void DravelStockMinuteKBarStomp::HoldBars(const std::string& period, const std::string& symbol)
{
    if (symbol.empty())
        return;
    Pool().HoldOnPool(SubscriptionIdOf(period, symbol), [period, symbol](TukStompClient& client, std::string& id) {
        static_cast<DravelStockMinuteKBarStomp&>(client).Subscribe(period, symbol, id);
    });
}

void DravelStockMinuteKBarStomp::ReleaseBars(const std::string& period, const std::string& symbol)
{
    Pool().ReleaseOnPool(SubscriptionIdOf(period, symbol));
}

int DravelStockMinuteKBarStomp::HolderCount(const std::string& id)
{
    return Pool().HolderCount(id);
}

void DravelStockMinuteKBarStomp::DropKey(const std::string& key)
{
    if (!HasSubscriptionId(key))
        return;
    SendFrame(StompFrame("UNSUBSCRIBE", { "id", key }));
    m_ids.erase(key);
}

DravelKBars* DravelStockMinuteKBarStomp::FindSubscription(const std::string& id)
{
    CS_AutoLock lock(KBars().lock);
    const auto found = KBars().records.find(id);
    return found == KBars().records.end() ? nullptr : found->second.get();
}

void DravelStockMinuteKBarStomp::AddSubscription(const std::string& id, std::unique_ptr<DravelKBars> record)
{
    CS_AutoLock lock(KBars().lock);
    KBars().records[id] = std::move(record);
}

bool DravelStockMinuteKBarStomp::Subscribe(const std::string& period, const std::string& symbol, std::string& id)
{
    if (Connect() != Connected || symbol.empty() || IsSendBusy())
        return false;
    const std::string subscription = SubscriptionIdOf(period, symbol);
    if (HasSubscriptionId(subscription)) {
        id = subscription;
        return true;
    }
    m_ids.insert(subscription);
    SendSubscribe(subscription, DestinationOf(period, symbol));
    id = subscription;
    return false;
}

void DravelStockMinuteKBarStomp::Disconnect()
{
    TukStompClient::Disconnect();
    ClearSubscriptionIds();
    ResetSendTimer();
}

void DravelStockMinuteKBarStomp::OnMessage(const std::string& subscription, const std::string&, const std::string& body)
{
    const TextSplitter pieces(subscription, '.');
    int period = 0;
    if (pieces.Count() > 1)
        ExtractInt(*pieces.Piece(1), period);
    DravelKBars* record = FindSubscription(subscription);
    if (!record) {
        auto made = std::make_unique<DravelKBars>();
        record = made.get();
        AddSubscription(subscription, std::move(made));
    }
    record->SetName(subscription);
    record->OnMessage(body);
    BroadcastUiTextMessage(EventMinuteKBarsReady, record->name, period, -1);
}

std::string DravelStockMinuteKBarStomp::GetUrl() const
{
    return GetTukStreamUrl();
}

void DravelStockMinuteKBarStomp::SendConnect()
{
    SendConnectFrame(StreamMarketDataToken());
}

bool DravelStockMinuteKBarStomp::CanSignIn() const
{
    return !StreamMarketDataToken().empty();
}
