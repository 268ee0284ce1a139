/*
 * Collects the asks refused for want of a valid token and hands them back once the token's event
 * reports success. The token kind chosen at construction decides both which hub call renews it and
 * which event ends the wait.
 */
#include "data/TokenRetry.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "Plinth/ui/UiMessage.h"

#include <algorithm>
#include <utility>

namespace {

int EventOf(TokenRetry::Token token)
{
    switch (token) {
    case TokenRetry::Token::Tav:
        return EventTavTokenReady;
    case TokenRetry::Token::Ostrel:
        return EventOstrelTokenReady;
    case TokenRetry::Token::CbLogic:
        return EventCbLogicTokenReady;
    case TokenRetry::Token::Lecturer:
        return EventLecturerTokenReady;
    case TokenRetry::Token::MarketData:
        break;
    }
    // MarketData leaves the switch to arrive here, so a value outside the enum gets this event
    // too.
    return EventAuthTokenReady;
}

} // namespace

void TokenRetry::Refused(GameCenter* hub, int ask)
{
    // Taken before the push, as the list is never empty after it. An ask refused twice is kept
    // once.
    const bool first = m_asks.empty();
    if (!Waits(ask))
        m_asks.push_back(ask);
    // Asks refused after the first were sent with the same token: one new token serves them all.
    if (first && hub)
        RenewToken(*hub);
}

void TokenRetry::RenewToken(GameCenter& hub) const
{
    switch (m_token) {
    case Token::MarketData:
        hub.RenewRefusedToken(false, m_tag);
        break;
    case Token::Tav:
        hub.RequestTavAuth(m_tag);
        break;
    case Token::Ostrel:
        hub.RequestOstrelAuth(m_tag);
        break;
    case Token::CbLogic:
        hub.RequestCbLogicAuth(m_tag);
        break;
    case Token::Lecturer:
        hub.RequestLecturerLogicAuth(m_tag);
        break;
    }
}

bool TokenRetry::IsTokenEvent(const UiMessage& message) const
{
    return message.id == EventOf(m_token);
}

std::vector<int> TokenRetry::TokenCame(const UiMessage& message)
{
    if (!IsTokenEvent(message) || message.param1 != 0)
        return {};
    // The list is emptied before the caller sends anything, so an ask refused again counts as a
    // first one and renews the token.
    return std::exchange(m_asks, {});
}

bool TokenRetry::Waits(int ask) const
{
    return std::find(m_asks.begin(), m_asks.end(), ask) != m_asks.end();
}
