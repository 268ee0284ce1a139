#pragma once
// The one answer to a reply refused with 401: a new token, then the same ask again. The first ask
// refused gets the hub a new token (the market data's by the hub's one rule for a refusal,
// GameCenter::RenewRefusedToken: an ask made with a token replaced since gets the held one announced
// again, a refused held token is dropped and asked for until one comes; a strategy service's is asked
// for, and asked again by the hub while none comes), and every ask refused meanwhile waits for it. Once the token is there the screen
// sends each waiting ask again; a token ask that failed leaves them waiting for the next one. An ask
// is the screen's own number for what it sends again (an event, a stage, a step).
#include <string>
#include <vector>

class GameCenter;
struct UiMessage;

class TokenRetry {
public:
    // The token the refused asks wait for.
    enum class Token { MarketData, Tav, Ostrel, CbLogic, Lecturer };

    explicit TokenRetry(Token token = Token::MarketData, std::string tag = {})
        : m_token(token)
        , m_tag(std::move(tag))
    {
    }

    // A 401 for the ask: it waits for the new token, which the first ask waiting asks for.
    void Refused(GameCenter* hub, int ask);
    // The asks that waited, in the order refused, when the message brings the token; they wait no
    // longer. Any other message hands back none.
    std::vector<int> TokenCame(const UiMessage& message);
    // Whether the message is the token's event (with a token or without).
    bool IsTokenEvent(const UiMessage& message) const;
    bool Waits(int ask) const;
    bool Waiting() const { return !m_asks.empty(); }
    // A new stock, a reset: nothing waits any more.
    void Clear() { m_asks.clear(); }

private:
    void RenewToken(GameCenter& hub) const;

    Token m_token;
    std::string m_tag;
    std::vector<int> m_asks;
};
