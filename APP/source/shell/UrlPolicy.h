#pragma once
// Which service addresses the program may talk to: https and wss anywhere, plain http and ws only
// to this machine (loopback), since nothing else on a plain connection can be trusted.
#include <string>
#include <string_view>

// True for an https or wss URL with a host, or an http or ws URL whose host is a loopback address
// (127.0.0.0/8, ::1 or "localhost"). Every other text, schemes included, is refused, and so is
// anything the one URL parser (ServiceUrl.h) does not read, such as a control character.
bool IsUrlAllowed(std::string_view url);

// The host part of a URL as the parser reads it (without user info, port or IPv6 brackets); empty
// when it has none.
std::string UrlHost(std::string_view url);

bool IsLoopbackHost(std::string_view host);
