/*
 * Returns the same string, so calls chain: 5, then -3, gives "5 -3".
 */
#include "Plinth/base/NumberText.h"

std::string& AppendNumber(std::string& text, int64_t value)
{
    if (!text.empty())
        text += ' ';
    text += std::to_string(value);
    return text;
}
