/*
 * Turns a matching tag into a call of Open or Close.
 */
#include "Plinth/html/HtmlTag.h"

bool HtmlTag::Match(std::string_view tag)
{
    bool closing = false;
    if (!MatchesName(tag, closing))
        return false;
    if (closing)
        Close();
    else
        Open(tag);
    return true;
}
