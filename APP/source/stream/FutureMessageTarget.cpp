/*
 * Matches list rows to one message, by row id first and then by destination.
 */
#include "stream/FutureMessageTarget.h"

#include "stream/DravelFutureStomp.h"

#include <algorithm>

bool FutureMessageTarget::IsOf(const std::string& rowId, const std::string& destination)
{
    if (m_id.empty())
        return false;
    if (!rowId.empty() && rowId == m_id)
        return true;
    // An empty result also fills the optional, so it is not looked up again.
    if (!m_destinations)
        m_destinations = DravelFutureStomp::DestinationsOfMessage(m_id);
    return std::find(m_destinations->begin(), m_destinations->end(), destination) != m_destinations->end();
}
