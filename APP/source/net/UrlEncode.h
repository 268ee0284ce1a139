#pragma once
// Percent-encoding of form fields and query values.

#include <string>
#include <string_view>

// Letters, digits and "-_.~" stay; a space becomes "%20" with spaceAsPercent, else "+"; every other
// byte becomes "%" and two upper-case hexadecimal digits.
std::string UrlEncode(std::string_view text, bool spaceAsPercent);

// The URL as it may appear in a log: no user name or password, and every query value replaced by
// "*" (values carry tokens, member ids and search texts), a bare item too. Names and the path stay.
std::string UrlForLog(std::string_view url);
