#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The standard Base64 alphabet; index i is the character of the 6-bit group i.
extern const std::string_view Base64Alphabet;

// Standard Base64 with "=" pad characters and no line breaks.
std::string Base64EncodeToString(const void* bytes, size_t length);

// URL-safe Base64 ("-" and "_" in place of "+" and "/") without pad characters.
std::string Base64Encode(const void* bytes, size_t length);

// Decodes standard Base64. Decoding stops at the first character outside the alphabet (a pad
// character, a line break, a blank, "-" or "_"); what was decoded up to there is the result.
std::string Base64DecodeToString(std::string_view text);

// Decodes either alphabet, with or without pad characters, also when split into lines.
std::string Base64Decode(std::string_view text);
