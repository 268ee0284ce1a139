#pragma once
// What a 401 of a market-data ask means for the token the hub holds. Asks sent with a token that a
// newer one has replaced since are refused by the service as the old one's; renewing for them would
// replace a good token, and each new token sends every waiting screen's asks again, so a run of
// such refusals would keep renewing. So: a refusal of an ask made with an older token renews nothing
// (the held token is announced again, and the refused asks go again with it); a refusal of the held
// token renews it, at once when it has served a while, and after a pause that doubles (10 s to
// 5 min) while every new token is refused soon after it comes (a token held but not seen coming,
// as at the start, counts as served).
#include <string>

class TokenRefusals {
public:
    static constexpr float kFirstPause = 10;
    static constexpr float kLongestPause = 300;
    // A token held this long without a refusal has served: the next refusal renews at once.
    static constexpr float kServed = 60;

    enum class Move {
        Announce, // the refused ask had an older token: ask again with the held one
        RenewNow, // the held token was refused: a new one at once
        RenewAfterPause, // a new token refused again soon after it came: a new one after Pause()
        Wait, // no token held (a renewal is under way or paced): its answer serves the refused asks
    };

    // A reply refused with 401: the token the ask carried (empty when it carried none).
    void Refused(const std::string& askToken, const std::string& held);
    // A screen's ask was refused: what the hub does for it. A RenewAfterPause doubles the pause.
    Move OnRefusal(const std::string& held);
    // The pause before the paced renewal that OnRefusal last asked for.
    float Pause() const { return m_pause; }
    // A new token came by the hub's ask.
    void TokenCame(const std::string& token);
    // Time with a token held; once it has served, refusals renew at once again.
    void Held(float elapsed);

private:
    std::string m_lastRefused; // the token of the last refused ask
    bool m_heldRefused { false }; // an ask with the held token itself was refused
    std::string m_came; // the token that came last by the hub's ask
    float m_heldFor { 0 };
    float m_pause { kFirstPause };
    float m_nextPause { kFirstPause };
};
