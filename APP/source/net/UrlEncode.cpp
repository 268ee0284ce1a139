/*
 * Percent-encodes text for queries and forms, and separately reduces a URL to the parts a log may
 * hold. Neither function keeps state, and the log form is cut out at the URL's delimiters without
 * decoding anything.
 */
#include "net/UrlEncode.h"

#include <algorithm>

namespace {

bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'
        || c == '.' || c == '~';
}

} // namespace

std::string UrlEncode(std::string_view text, bool spaceAsPercent)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Bytes are taken as unsigned so that c >> 4 stays within 0 to 15: byte 0xE9 becomes "%E9",
    // where a negative char would index before the table.
    for (unsigned char c : text) {
        if (IsUnreserved(c)) {
            out += static_cast<char>(c);
        } else if (c == ' ' && !spaceAsPercent) {
            out += '+';
        } else {
            out += '%';
            out += Hex[c >> 4];
            out += Hex[c & 15];
        }
    }
    return out;
}

std::string UrlForLog(std::string_view url)
{
    // The fragment goes first, so a "?" behind the "#" does not count as the start of a query.
    std::string_view fragmentless = url.substr(0, url.find('#'));
    const size_t query = fragmentless.find('?');
    std::string_view head = fragmentless.substr(0, query);

    std::string out;
    const size_t scheme = head.find("://");
    const size_t authorityStart = scheme == std::string_view::npos ? 0 : scheme + 3;
    // Ending the authority at the first slash keeps an "@" in the path from being read as the end
    // of a user name.
    const size_t authorityEnd = std::min(head.find('/', authorityStart), head.size());
    const size_t at = head.substr(0, authorityEnd).rfind('@');
    if (at != std::string_view::npos && at >= authorityStart) {
        out.append(head.substr(0, authorityStart));
        out.append(head.substr(at + 1));
    } else {
        out.append(head);
    }
    if (query == std::string_view::npos)
        return out;

    out += '?';
    std::string_view rest = fragmentless.substr(query + 1);
    bool first = true;
    // The test of first lets an empty query run once, leaving a bare "?"; "a=1&b&c=" becomes
    // "a=*&*&c=*".
    while (!rest.empty() || first) {
        const size_t amp = rest.find('&');
        std::string_view pair = rest.substr(0, amp);
        if (!first)
            out += '&';
        first = false;
        const size_t equals = pair.find('=');
        // A bare item may itself be a value.
        if (equals == std::string_view::npos)
            out += pair.empty() ? "" : "*";
        else
            out.append(pair.substr(0, equals)).append("=*");
        if (amp == std::string_view::npos)
            break;
        rest.remove_prefix(amp + 1);
    }
    return out;
}
