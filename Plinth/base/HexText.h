#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Two lower-case hexadecimal digits per byte, in order, without separators.
std::string LowerHex(const uint8_t* bytes, size_t length);

// The value of one hexadecimal digit (either case), or -1 for any other character.
int HexDigitValue(char c);
