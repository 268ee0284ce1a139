#include "ui/SelectionReplies.h"

void SelectionReplies::Asked(int event, bool sent)
{
    if (sent)
        m_awaited[event].push_back(m_selection);
}

bool SelectionReplies::TakeCurrent(int event)
{
    const auto found = m_awaited.find(event);
    if (found == m_awaited.end() || found->second.empty())
        return true;
    const int askedFor = found->second.front();
    found->second.pop_front();
    return askedFor == m_selection;
}
