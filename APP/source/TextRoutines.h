#pragma once
// Small text tests and edits shared by the whole program.
#include <string>
#include <string_view>
#include <vector>

bool ContainsId(int id, const std::vector<int>& ids);

// True when every character is an ASCII letter or digit; any byte of a multi-byte character, a zero
// byte or another sign fails. The empty text passes.
bool IsAsciiAlnum(std::string_view text);

// Removes every occurrence of the character; true when at least one was removed.
bool RemoveAllChars(std::string& text, char character);
