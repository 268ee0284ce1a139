#include "shell/UrlPolicy.h"

#include <cctype>

namespace {

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::string_view UrlScheme(std::string_view url)
{
    const size_t end = url.find("://");
    return end == std::string_view::npos ? std::string_view() : url.substr(0, end);
}

bool IsLoopbackIpv4(std::string_view host)
{
    int parts = 0;
    int first = -1;
    size_t pos = 0;
    while (pos <= host.size()) {
        size_t end = host.find('.', pos);
        if (end == std::string_view::npos)
            end = host.size();
        const std::string_view part = host.substr(pos, end - pos);
        if (part.empty() || part.size() > 3)
            return false;
        int value = 0;
        for (char c : part) {
            if (c < '0' || c > '9')
                return false;
            value = value * 10 + (c - '0');
        }
        if (value > 255)
            return false;
        if (parts == 0)
            first = value;
        ++parts;
        pos = end + 1;
    }
    return parts == 4 && first == 127;
}

} // namespace

std::string_view UrlHost(std::string_view url)
{
    const size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos)
        return {};
    std::string_view authority = url.substr(schemeEnd + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    if (!authority.empty() && authority.front() == '[') {
        const size_t close = authority.find(']');
        return close == std::string_view::npos ? std::string_view() : authority.substr(1, close - 1);
    }
    return authority.substr(0, authority.find(':'));
}

bool IsLoopbackHost(std::string_view host)
{
    return EqualsNoCase(host, "localhost") || host == "::1" || IsLoopbackIpv4(host);
}

bool IsUrlAllowed(std::string_view url)
{
    const std::string_view scheme = UrlScheme(url);
    const std::string_view host = UrlHost(url);
    if (host.empty())
        return false;
    if (EqualsNoCase(scheme, "https") || EqualsNoCase(scheme, "wss"))
        return true;
    if (EqualsNoCase(scheme, "http") || EqualsNoCase(scheme, "ws"))
        return IsLoopbackHost(host);
    return false;
}
