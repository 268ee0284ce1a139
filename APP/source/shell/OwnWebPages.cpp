#include "shell/OwnWebPages.h"

#include "shell/Settings.h"

#include <cctype>

namespace {

std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool AllDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

} // namespace

std::string WebOrigin(std::string_view url)
{
    constexpr std::string_view kScheme = "https://";
    if (url.size() <= kScheme.size() || Lower(url.substr(0, kScheme.size())) != kScheme)
        return {};
    std::string_view authority = url.substr(kScheme.size());
    authority = authority.substr(0, authority.find_first_of("/?#\\"));
    // "https://ours@elsewhere/" names another host than it seems to.
    if (authority.empty() || authority.find('@') != std::string_view::npos)
        return {};
    std::string_view host = authority;
    std::string_view port = "443";
    if (host.front() == '[') {
        const size_t close = host.find(']');
        if (close == std::string_view::npos)
            return {};
        if (close + 1 < host.size()) {
            if (host[close + 1] != ':')
                return {};
            port = host.substr(close + 2);
        }
        host = host.substr(0, close + 1);
    } else if (const size_t colon = host.find(':'); colon != std::string_view::npos) {
        port = host.substr(colon + 1);
        host = host.substr(0, colon);
    }
    if (host.empty() || !AllDigits(port) || port.size() > 5)
        return {};
    // "https://host:0443" is the same origin as "https://host".
    while (port.size() > 1 && port.front() == '0')
        port.remove_prefix(1);
    return std::string(kScheme) + Lower(host) + ":" + std::string(port);
}

bool IsOwnWebPage(std::string_view url)
{
    const std::string origin = WebOrigin(url);
    if (origin.empty())
        return false;
    const std::string list = Settings::Instance().Get("web.own_origins");
    size_t at = 0;
    while (at < list.size()) {
        const size_t end = list.find_first_of(", \t", at);
        const std::string_view entry = std::string_view(list).substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (!entry.empty() && WebOrigin(entry) == origin)
            return true;
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return false;
}
