#include "ui/HeldTopicBodies.h"

#include "stream/BrixwoldStomp.h"
#include "ui/ScreenHubs.h"

#include <iterator>

std::string HeldTopicBodies::Read(const std::string& destination)
{
    return Take(destination, BrixwoldStomp::GetLatestMessage(destination));
}

std::string HeldTopicBodies::Take(const std::string& destination, const std::string& latest)
{
    // The market day of the service's calendar: a weekday holiday keeps the last session's bodies
    // as a weekend does.
    const std::string day = MainMarketDay();
    // The bodies of a day gone are never read again.
    for (auto it = m_held.begin(); it != m_held.end();)
        it = it->second.day == day ? std::next(it) : m_held.erase(it);
    if (!latest.empty()) {
        m_held[destination] = { latest, day };
        return latest;
    }
    const auto found = m_held.find(destination);
    return found == m_held.end() ? std::string() : found->second.body;
}
