#include "ui/SelectionReplies.h"

#include "Plinth/ui/UiMessage.h"

#include <atomic>

namespace {

std::atomic<int> g_pages { 0 };

} // namespace

SelectionReplies::SelectionReplies()
    : m_owner("page" + std::to_string(++g_pages) + "/")
    , m_tag(m_owner + "0")
{
}

void SelectionReplies::NewSelection()
{
    m_tag = m_owner + std::to_string(++m_selection);
}

bool SelectionReplies::IsOwn(const UiMessage& message) const
{
    return message.text.starts_with(m_owner);
}

bool SelectionReplies::IsCurrent(const UiMessage& message) const
{
    return message.text == m_tag;
}
