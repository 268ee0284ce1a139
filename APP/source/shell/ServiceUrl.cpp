#include "shell/ServiceUrl.h"

#include <algorithm>

namespace {

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool HasControlCharacter(std::string_view text)
{
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7F)
            return true;
    }
    return false;
}

bool IsHostName(std::string_view host)
{
    if (host.empty())
        return false;
    for (char c : host) {
        if (!IsAlpha(c) && !IsDigit(c) && c != '-' && c != '.' && c != '_' && c != '~')
            return false;
    }
    return true;
}

bool IsIpv6Literal(std::string_view host)
{
    if (host.size() < 2)
        return false;
    for (char c : host) {
        if (!IsHex(c) && c != ':' && c != '.')
            return false;
    }
    return true;
}

bool ParsePort(std::string_view text, int& port)
{
    if (text.empty() || text.size() > 5)
        return false;
    int value = 0;
    for (char c : text) {
        if (!IsDigit(c))
            return false;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 65535)
        return false;
    port = value;
    return true;
}

} // namespace

bool ParseServiceUrl(std::string_view url, ServiceUrl& out)
{
    if (HasControlCharacter(url))
        return false;
    const size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos || schemeEnd == 0 || !IsAlpha(url[0]))
        return false;
    out.scheme.clear();
    for (char c : url.substr(0, schemeEnd)) {
        if (!IsAlpha(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.')
            return false;
        out.scheme += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }

    const std::string_view rest = url.substr(schemeEnd + 3);
    const size_t authorityEnd = std::min(rest.find_first_of("/?#"), rest.size());
    std::string_view authority = rest.substr(0, authorityEnd);
    out.target.assign(rest.substr(authorityEnd));
    // Readers split a "\" or a second "@" differently; such an authority names no one host.
    if (authority.find('\\') != std::string_view::npos)
        return false;
    out.userInfo.clear();
    if (const size_t at = authority.find('@'); at != std::string_view::npos) {
        if (authority.find('@', at + 1) != std::string_view::npos)
            return false;
        out.userInfo.assign(authority.substr(0, at));
        authority.remove_prefix(at + 1);
    }

    std::string_view port;
    out.ipv6 = !authority.empty() && authority.front() == '[';
    if (out.ipv6) {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos)
            return false;
        const std::string_view host = authority.substr(1, close - 1);
        const std::string_view after = authority.substr(close + 1);
        if (!IsIpv6Literal(host) || (!after.empty() && after.front() != ':'))
            return false;
        out.host.assign(host);
        if (!after.empty())
            port = after.substr(1);
        if (!after.empty() && port.empty())
            return false;
    } else {
        const size_t colon = authority.find(':');
        const std::string_view host = authority.substr(0, colon);
        if (!IsHostName(host))
            return false;
        out.host.assign(host);
        if (colon != std::string_view::npos) {
            port = authority.substr(colon + 1);
            if (port.empty())
                return false;
        }
    }
    out.port = 0;
    return port.empty() || ParsePort(port, out.port);
}

std::string JoinServiceUrl(std::string_view base, std::string_view path)
{
    if (base.empty() || path.empty())
        return std::string(base);
    while (base.size() > 1 && base.back() == '/')
        base.remove_suffix(1);
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    std::string url(base);
    url += '/';
    url += path;
    return url;
}
