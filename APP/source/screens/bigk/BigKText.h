#pragma once
// Pieces of the fixed-width date and time texts of the big-K charts ("YYYYMMDDhhmm",
// "YYYY/MM/DD hh:mm", ...): a piece that the text is too short to hold is empty, never a cut past
// its end.
#include <string>

inline std::string TextPart(const std::string& text, std::size_t position, std::size_t count)
{
    if (text.size() < position + count)
        return {};
    return text.substr(position, count);
}

// The text from the position on; empty when the text is not longer.
inline std::string TextFrom(const std::string& text, std::size_t position)
{
    return text.size() > position ? text.substr(position) : std::string();
}
