#pragma once
// The two rules of a refused reply together, for a screen that asks again for what a reply refused:
// a 401 waits for the new token and goes again once it is there (TokenRetry); any other refusal goes
// again after the pause of RetryPause, 1 s doubling to 30 s; a good reply starts the pace over. An
// ask is the screen's own number for what it sends again (its reply event, a step).
#include "data/TokenRetry.h"
#include "shell/RetryPause.h"
#include "shell/SessionPoll.h"

#include <string>
#include <utility>
#include <vector>

class GameCenter;
struct UiMessage;

class AskRetry {
public:
    explicit AskRetry(TokenRetry::Token token = TokenRetry::Token::MarketData, std::string tag = {})
        : m_token(token, std::move(tag))
    {
    }

    // The reply of the ask with its error (0: a good one). A refusal other than 401 arms the ask's
    // countdown at the pace (one already due sooner keeps its time). True for a good reply.
    bool Took(GameCenter* hub, int ask, int error, float& countdown)
    {
        m_tell = false;
        if (error == 0) {
            m_pause.Answered();
            return true;
        }
        if (error == kUnauthorised) {
            m_token.Refused(hub, ask);
        } else {
            m_tell = m_pause.Fresh();
            m_pause.Arm(countdown);
        }
        return false;
    }
    // The same for an ask a session poll repeats: a refusal starts the poll's round within the pause.
    bool Took(GameCenter* hub, int ask, int error, SessionPoll& poll)
    {
        float pause = 0;
        const bool good = Took(hub, ask, error, pause);
        if (pause > 0)
            poll.StartWithin(pause);
        return good;
    }
    // The refusal Took last had is the first since a good reply (a 401 is none): a screen that tells
    // a refusal in a box tells that one, not each one asked again after it.
    bool Tell() const { return m_tell; }
    // The asks refused with 401 that the message's token lets go again, in the order refused.
    std::vector<int> TokenCame(const UiMessage& message) { return m_token.TokenCame(message); }
    // The screen starts over (a reset, another subject): no ask waits for a token any more.
    void Clear() { m_token.Clear(); }

    static constexpr int kUnauthorised = 401;

private:
    TokenRetry m_token;
    RetryPause m_pause;
    bool m_tell { false };
};
