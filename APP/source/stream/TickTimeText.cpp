/*
 * Keeps the text zero-padded in a fixed buffer and finds its length by scanning for the first
 * zero.
 */
#include "stream/TickTimeText.h"

#include <algorithm>
#include <cstring>
#include <ostream>

std::string_view TickTimeText::View() const
{
    return { m_text, strnlen(m_text, Capacity) };
}

void TickTimeText::Assign(std::string_view text)
{
    const std::size_t count = std::min(text.size(), Capacity);
    std::memcpy(m_text, text.data(), count);
    // Also wipes what a longer earlier text left behind.
    std::memset(m_text + count, 0, sizeof m_text - count);
}

std::ostream& operator<<(std::ostream& out, const TickTimeText& text)
{
    return out << text.View();
}
