/*
 * Judges a URL by its parsed scheme and host. Both URL functions go through ParseServiceUrl first,
 * so a text it rejects ends as a refusal or as an empty host. The encrypted schemes pass at once,
 * while the plain ones pass only when IsLoopbackHost accepts the host.
 */
#include "shell/UrlPolicy.h"

#include "shell/ServiceUrl.h"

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

bool IsLoopbackIpv4(std::string_view host)
{
    int parts = 0;
    int first = -1;
    size_t pos = 0;
    while (pos <= host.size()) {
        size_t end = host.find('.', pos);
        if (end == std::string_view::npos)
            end = host.size();
        // A trailing dot leaves an empty last part, which is refused; without one, pos ends past
        // the size and the loop stops.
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

std::string UrlHost(std::string_view url)
{
    ServiceUrl parsed;
    return ParseServiceUrl(url, parsed) ? parsed.host : std::string();
}

bool IsLoopbackHost(std::string_view host)
{
    return EqualsNoCase(host, "localhost") || host == "::1" || IsLoopbackIpv4(host);
}

bool IsUrlAllowed(std::string_view url)
{
    ServiceUrl parsed;
    if (!ParseServiceUrl(url, parsed))
        return false;
    if (parsed.scheme == "https" || parsed.scheme == "wss")
        return true;
    if (parsed.scheme == "http" || parsed.scheme == "ws")
        return IsLoopbackHost(parsed.host);
    return false;
}
