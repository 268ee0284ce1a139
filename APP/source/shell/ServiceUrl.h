#pragma once
// A service address as the program reads it: the one parser behind both the address policy
// (UrlPolicy.h) and the connectors (the HTTP transfer and the WebSocket client), so that the host
// the policy judges is the host that is connected to.
//
// The form is scheme "://" [user info "@"] host [":" port] [target]. Only what every reader of
// URLs agrees on is accepted: no control characters anywhere, one "@" at most, no "\" in the
// authority, a host of letters, digits, "-", ".", "_" and "~" or an IPv6 literal in brackets, and
// a port of 1 to 65535. Anything else is refused rather than guessed at.
#include <string>
#include <string_view>

struct ServiceUrl {
    std::string scheme;   // lower case
    std::string userInfo; // as written, without its "@"
    std::string host;     // without the brackets of an IPv6 literal
    bool ipv6 { false };
    int port { 0 };       // 0 when the URL names none
    std::string target;   // everything after the authority: path, query and fragment, may be empty

    // The host as it stands in a URL (an IPv6 literal in brackets).
    std::string HostForUrl() const { return ipv6 ? "[" + host + "]" : host; }
};

// False, with out unspecified, for text that is not such a URL.
bool ParseServiceUrl(std::string_view url, ServiceUrl& out);

// The address of a path of a service: the base and the path with exactly one "/" between them,
// whichever of the two brings it (the configured bases end with "/", a path may begin with one), so
// that no request goes to "base//api/..." or "baseapi/...". An empty path leaves the base as it is
// (an address configured whole); an empty base gives an empty address (no service to ask).
std::string JoinServiceUrl(std::string_view base, std::string_view path);
