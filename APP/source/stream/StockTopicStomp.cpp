/*
 * Subscribes many symbols to one shared destination and forwards the content of its messages to
 * the subscription hub. Subscribe connects on demand, and m_subscriptions maps each symbol to its
 * id. A send pause holds back further requests until a message, an error or a disconnect resets
 * it.
 */
#include "stream/StockTopicStomp.h"

#include "net/StreamSession.h"
#include "shell/Configuration.h"
#include "shell/StringPreset.h"
#include "shell/UiMessagePost.h"
#include "stream/StreamText.h"
#include "stream/SubscriptionHub.h"

StockTopicStomp::StockTopicStomp(int destinationId, int errorEvent, bool onlyWhileOpen)
    : m_destinationId(destinationId)
    , m_errorEvent(errorEvent)
    , m_onlyWhileOpen(onlyWhileOpen)
{
    SetErrorCallback([this](const WsError& error) {
        ClearDestinations();
        ResetSendTimer();
        PrintError(error);
        BroadcastUiMessage(m_errorEvent, 0, 0, -1);
    });
}

std::string StockTopicStomp::Destination() const
{
    return GetString(m_destinationId);
}

bool StockTopicStomp::Subscribe(const std::string& symbol, std::string& id)
{
    // IsSendBusy refuses even a symbol already subscribed, so a false result does not mean the
    // symbol is unknown; callers ask again.
    if (symbol.empty() || Connect() != Connected || IsSendBusy())
        return false;
    const std::string subscription = "sub-" + symbol;
    if (IsSubscribed(symbol)) {
        id = subscription;
        return true;
    }
    m_subscriptions[symbol] = subscription;
    if (!m_onlyWhileOpen || HasOpenSocket())
        SendSubscribe(subscription, Destination());
    return false;
}

void StockTopicStomp::Disconnect()
{
    TukStompClient::Disconnect();
    // Without this, a pause begun on the old connection could delay the first SUBSCRIBE on the
    // next one.
    ResetSendTimer();
}

std::string StockTopicStomp::GetUrl() const
{
    return GetTukStreamUrl();
}

void StockTopicStomp::SendConnect()
{
    SendConnectFrame(StreamMarketDataToken());
}

bool StockTopicStomp::CanSignIn() const
{
    return !StreamMarketDataToken().empty();
}

void StockTopicStomp::OnMessage(const std::string& subscription, const std::string& destination, const std::string& body)
{
    // Checked first, so a message for another destination neither ends the pause nor reaches the
    // hub.
    if (destination != Destination())
        return;
    // A message on the destination ends the pause after a SUBSCRIBE at once.
    ResetSendTimer();
    std::string content;
    // A body without a readable content member is dropped, though it has already ended the pause.
    if (ReadContentMember(body, content))
        SubscriptionHub::Instance().OnStompMessage(subscription, destination, content);
}
