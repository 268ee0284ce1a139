#pragma once
// Our own web pages: those served over https from one of the origins the setting "web.own_origins"
// lists (blanks or commas between entries of the form "https://host[:port]"). Only such pages may
// steer the program through the messages they post; any other page is shown and nothing more.
#include <string>
#include <string_view>

// "https://host:port", scheme and host in lower case and the port always written (443 by default);
// empty for anything but an https URL with a host, or one carrying user information.
std::string WebOrigin(std::string_view url);

bool IsOwnWebPage(std::string_view url);
