#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Two lower-case hexadecimal digits per byte, in order, without separators.
std::string LowerHex(const uint8_t* bytes, size_t length);
