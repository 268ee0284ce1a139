#include "data/TokenRefusals.h"

#include <algorithm>

void TokenRefusals::Refused(const std::string& askToken, const std::string& held)
{
    m_lastRefused = askToken;
    if (!held.empty() && askToken == held)
        m_heldRefused = true;
}

TokenRefusals::Move TokenRefusals::OnRefusal(const std::string& held)
{
    if (held.empty())
        return Move::Wait;
    // Only a refusal known to be of an older token spares the held one: a 401 that named no token
    // (or none seen) renews, as the held token may be the one refused.
    if (!m_heldRefused && !m_lastRefused.empty() && m_lastRefused != held)
        return Move::Announce;
    if (held != m_came || m_heldFor >= kServed)
        return Move::RenewNow;
    m_pause = m_nextPause;
    m_nextPause = std::min(m_nextPause * 2, kLongestPause);
    return Move::RenewAfterPause;
}

void TokenRefusals::TokenCame(const std::string& token)
{
    m_came = token;
    m_heldRefused = false;
    m_heldFor = 0;
}

void TokenRefusals::Held(float elapsed)
{
    m_heldFor += elapsed;
    if (m_heldFor >= kServed && !m_heldRefused)
        m_nextPause = kFirstPause;
}
