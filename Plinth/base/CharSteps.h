#pragma once
// Byte offsets in UTF-8 text stepped by whole characters, for carets, selections and limits. A
// byte that starts no character counts as a character of its own, so every walk moves on.

#include <string>
#include <string_view>

// Length of the character at the position: at least 1 inside the text, 0 at or past its end.
int CharStepAt(std::string_view text, int position);
// Length of the character that ends at the position (0 at the start).
int CharStepBefore(std::string_view text, int position);
// The start of the character the position falls in; the text length when it lies past the end,
// 0 when it is negative.
int CharStartAt(std::string_view text, int position);
int CharCount(std::string_view text);
// Keeps the first count characters.
void TruncateToChars(std::string& text, int count);
// The longest prefix of at most the given bytes that ends on a character boundary.
int WholeCharsWithin(std::string_view text, int bytes);
