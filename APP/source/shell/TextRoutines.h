#pragma once
// Small text tests and edits shared by the whole program.
#include <string>
#include <string_view>
#include <vector>

bool ContainsId(int id, const std::vector<int>& ids);

// True when every character is an ASCII letter or digit; any byte of a multi-byte character, a zero
// byte or another sign fails. The empty text passes.
bool IsAsciiAlnum(std::string_view text);

// Re-encodes UTF-8 text (up to a zero byte; a malformed sequence ends it, keeping what came before)
// into the program's code page, then decodes JSON escapes when asked. False, leaving out alone, for
// an empty text.
bool DecodeUtf8Text(std::string_view text, std::string& out, bool jsonUnescape);

// Whether the text begins with the prefix, ASCII letters compared without case (a content type
// against "text", "image/png").
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
// Whether the part occurs anywhere in the text, ASCII letters compared without case (an address
// that names a ".pdf").
bool ContainsNoCase(std::string_view text, std::string_view part);

// The text as it must stand in an HTML document to show as itself: "&", "<", ">" and '"' as their
// entities.
std::string HtmlEscaped(std::string_view text);

// A caption bound for a wrapped line ("買超 ", "乖離率 "): a word joiner after each Chinese character
// that another one follows and a no-break space for each space, so that a narrow line wraps before the
// caption, never inside it nor, when it ends with its space, between it and the value after it.
std::string BoundCaption(std::string_view caption);

// Removes every occurrence of the character; true when at least one was removed.
bool RemoveAllChars(std::string& text, char character);
