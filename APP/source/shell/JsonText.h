#pragma once
// Text written into JSON documents that the program composes itself.
#include <string>
#include <string_view>

// The text as the inside of a JSON string: the engine's escapes (quote, backslash, "/" and the
// named controls), and every other control character as \u00XX, so no text can end the string or
// break the document.
std::string JsonStringText(std::string_view text);
// The same between double quotes.
std::string JsonQuoted(std::string_view text);
