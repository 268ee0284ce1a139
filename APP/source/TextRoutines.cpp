/*
 * Linear scans over a whole list or text; characters are judged byte by byte, whatever the locale,
 * and removal edits the caller's string in place.
 */
#include "TextRoutines.h"

#include <algorithm>

bool ContainsId(int id, const std::vector<int>& ids)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool IsAsciiAlnum(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
}

bool RemoveAllChars(std::string& text, char character)
{
    const auto removed = std::erase(text, character);
    return removed > 0;
}
