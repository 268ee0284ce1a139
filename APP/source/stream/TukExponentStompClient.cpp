/*
 * Runs one stream client for the whole program and keeps the index data by destination. The static
 * functions take the instance lock and pass the call to that client or to the shared table of
 * holders, which each tick uses to restore held destinations. Messages go the other way: OnMessage
 * finds or makes the destination's record, fills it and then tells the screens by a UI message.
 * Disconnecting deletes the records as well.
 */
#include "stream/TukExponentStompClient.h"

#include "net/StreamSession.h"
#include "net/SubscriptionHolders.h"
#include "Plinth/base/cslock.h"
#include "Plinth/base/TextConvert.h"
#include "shell/Configuration.h"
#include "shell/StringPreset.h"
#include "shell/UiMessagePost.h"
#include "stream/QuoteAge.h"
#include "stream/StreamEvents.h"

namespace {

// The lock has to let its own thread in again: SubscribeInstance holds it while Instance() takes
// it a second time.
CS_Lock& InstanceLock()
{
    static CS_Lock lock;
    return lock;
}

// Guarded by the instance lock.
SubscriptionHolders& Holders()
{
    static SubscriptionHolders holders;
    return holders;
}

// With a single client the answer is the same for every destination.
TukStompClient* PickInstance(const std::string&)
{
    return &TukExponentStompClient::Instance();
}

} // namespace

TukExponentStompClient::TukExponentStompClient()
{
    SetErrorCallback([this](const WsError& error) {
        PrintError(error);
        BroadcastUiMessage(EventIndexStreamError, 0, 0, -1);
    });
}

TukExponentStompClient::~TukExponentStompClient()
{
    TukExponentStompClient::Disconnect();
}

TukExponentStompClient& TukExponentStompClient::Instance()
{
    static TukExponentStompClient client;
    CS_AutoLock lock(InstanceLock());
    return client;
}

bool TukExponentStompClient::SubscribeInstance(const std::string& destination, std::string& id)
{
    CS_AutoLock lock(InstanceLock());
    TukExponentStompClient& client = Instance();
    const bool result = client.Subscribe(destination, id);
    // Subscribe's result cannot decide this, as it is false also when the SUBSCRIBE frame has just
    // gone out, so the client itself is asked.
    if (client.HoldsKey(destination))
        Holders().Pin(destination, client);
    return result;
}

void TukExponentStompClient::TickInstance(float elapsedSeconds)
{
    CS_AutoLock lock(InstanceLock());
    TukExponentStompClient& client = Instance();
    // The client ticks first, so that Restore and Age work with the connection state this tick
    // leaves.
    client.Tick(elapsedSeconds);
    Holders().Restore(PickInstance, IsOnline());
    Holders().Age(elapsedSeconds, client.GetState() == Connected);
}

void TukExponentStompClient::HoldDestination(const std::string& destination)
{
    if (destination.empty())
        return;
    CS_AutoLock lock(InstanceLock());
    Holders().Hold(destination, [destination](TukStompClient& client, std::string& id) { client.Subscribe(destination, id); },
                   PickInstance);
}

void TukExponentStompClient::ReleaseDestination(const std::string& destination)
{
    CS_AutoLock lock(InstanceLock());
    Holders().Release(destination);
}

int TukExponentStompClient::HolderCount(const std::string& destination)
{
    CS_AutoLock lock(InstanceLock());
    return Holders().HolderCount(destination);
}

float TukExponentStompClient::AwaySeconds(const std::string& destination)
{
    CS_AutoLock lock(InstanceLock());
    return Holders().AwaySeconds(destination);
}

void TukExponentStompClient::ClearInstance()
{
    CS_AutoLock lock(InstanceLock());
    // Only the records go. A destination still subscribed then has none, so its next Subscribe
    // sends the frame again and returns false.
    Instance().ResetSubscriptions();
}

void TukExponentStompClient::DisconnectInstance(bool notify)
{
    {
        // The inner block gives the lock back before the broadcast, so that nothing the message
        // sets off runs under it.
        CS_AutoLock lock(InstanceLock());
        Instance().Disconnect();
    }
    if (notify)
        BroadcastUiMessage(EventIndexStreamError, 0, 0, -1);
}

std::string TukExponentStompClient::SubscriptionIdOf(const std::string& destination)
{
    // "securitiesIndex.12" gives "sub-12"; without a dot the number is sought in the whole text.
    if (destination.find("securitiesIndex") != std::string::npos) {
        const std::size_t dot = destination.find('.');
        int number = 0;
        ExtractInt(dot == std::string::npos ? std::string_view(destination) : std::string_view(destination).substr(dot + 1),
                   number);
        return "sub-" + std::to_string(number);
    }
    if (destination.find("taiex") != std::string::npos)
        return "sub-2";
    if (destination.find("tpex") != std::string::npos)
        return "sub-3";
    return {};
}

bool TukExponentStompClient::Subscribe(const std::string& destination, std::string& id)
{
    // The empty test stands first, so that an empty destination never starts a connection. All
    // three refusals leave id untouched.
    if (destination.empty() || Connect() != Connected || IsSendBusy())
        return false;
    const std::string subscription = SubscriptionIdOf(destination);
    // A destination already subscribed counts as ready only when its record holds data. With no
    // record, or an empty one, the code goes on to send the frame again under the same id.
    if (IsSubscribed(destination)) {
        if (SubscribedExponent* record = FindSubscription(destination)) {
            record->SetName(subscription);
            if (!record->IsEmpty()) {
                id = subscription;
                return true;
            }
            record->Clear();
        }
    } else {
        m_subscriptions[destination] = subscription;
    }
    SendSubscribe(subscription, destination);
    id = subscription;
    return false;
}

void TukExponentStompClient::Disconnect()
{
    TukStompClient::Disconnect();
    ResetSubscriptions();
}

void TukExponentStompClient::ResetSubscriptions()
{
    m_records.clear();
}

void TukExponentStompClient::OnMessage(const std::string& subscription, const std::string& destination, const std::string& body)
{
    quoteage::HeardFromQuoteService();
    SubscribedExponent* record = FindSubscription(destination);
    if (!record) {
        auto made = std::make_unique<SubscribedExponent>();
        // The plain pointer stays good after the move below, since only the ownership passes to
        // the map.
        record = made.get();
        AddSubscription(destination, std::move(made));
    }
    record->SetName(subscription);
    if (destination == GetString(3021) || destination == GetString(3022))
        record->SetContent(body);
    else
        record->OnMessage(body);
    // Sent last, so that a screen reading the record on this message finds the new body in it.
    BroadcastUiTextMessage(EventIndexStreamReady, record->name, 0, -1);
}

std::string TukExponentStompClient::GetUrl() const
{
    return GetTukStreamUrl();
}

void TukExponentStompClient::SendConnect()
{
    SendConnectFrame(StreamMarketDataToken());
}

bool TukExponentStompClient::CanSignIn() const
{
    return !StreamMarketDataToken().empty();
}

SubscribedExponent* TukExponentStompClient::FindSubscription(const std::string& destination)
{
    const auto found = m_records.find(destination);
    return found == m_records.end() ? nullptr : found->second.get();
}

void TukExponentStompClient::AddSubscription(const std::string& destination, std::unique_ptr<SubscribedExponent> record)
{
    // A record already held for the destination is deleted here, and pointers FindSubscription
    // gave out for it end with it.
    m_records[destination] = std::move(record);
}
