/*
 * Stateless helpers that test, re-encode and escape short texts. They work byte by byte, so case
 * is folded per byte and multi-byte characters matter only where a routine looks at the UTF-8 lead
 * and continuation bits.
 */
#include "shell/TextRoutines.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TextEncoding.h"
#include "Plinth/base/TreeNode.h"

#include <algorithm>
#include <cctype>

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

bool ContainsNoCase(std::string_view text, std::string_view part)
{
    // Adding to the position, rather than subtracting the sizes, keeps the unsigned arithmetic
    // from wrapping when the part is longer than the text. An empty part matches at position 0,
    // even in an empty text.
    for (size_t at = 0; at + part.size() <= text.size(); ++at) {
        if (StartsWithNoCase(text.substr(at), part))
            return true;
    }
    return false;
}

bool RemoveAllChars(std::string& text, char character)
{
    const auto removed = std::erase(text, character);
    return removed > 0;
}

bool DecodeUtf8Text(std::string_view text, std::string& out, bool jsonUnescape)
{
    if (text.empty())
        return false;
    std::wstring wide;
    // Without a zero byte find gives npos, and substr then takes the whole text.
    Utf8ToWide(text.substr(0, text.find('\0')), wide);
    std::string narrow = WideToNarrow(wide);
    out = jsonUnescape ? JsonUnescape(narrow) : std::move(narrow);
    return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        // The casts matter: tolower is undefined for a negative char other than EOF.
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

std::string BoundCaption(std::string_view caption)
{
    std::string bound;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        const char c = caption[i];
        if (c == ' ') {
            bound += "\u00A0";
            continue;
        }
        // A line may break after a character of several bytes: bind it to the next one.
        const bool starts = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        // Tests the previous byte of the caption, not of the result, so an inserted no-break space
        // never brings a joiner. "買超 " becomes 買, joiner, 超, no-break space; "A買" gets no joiner
        // because "A" is a single byte.
        if (i > 0 && starts && (static_cast<unsigned char>(caption[i - 1]) & 0x80) != 0)
            bound += "\u2060";
        bound += c;
    }
    return bound;
}

std::string HtmlEscaped(std::string_view text)
{
    // The markup escapes of XML, and the double quote, which would end an attribute's value.
    std::string out;
    // XmlEscape runs first, so the "&" of the entity added here is not escaped again.
    for (char c : XmlEscape(text)) {
        if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}
