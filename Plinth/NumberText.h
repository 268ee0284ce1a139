#pragma once

#include <cstdint>
#include <string>

// Blank-separated lists of numbers, as layout properties and request parameters store them.

// Appends the decimal value, preceded by one blank when the text is not empty.
std::string& AppendNumber(std::string& text, int64_t value);
void AppendSignedIntWithSpace(std::string& text, int value);

// Appends the value with six significant digits and no trailing zeros ("0", "0.25", "1e+07"),
// preceded by one blank when the text is not empty.
void AppendFloatWithSpace(std::string& text, float value);

// Reads a number from the front of the text (leading blanks skipped) into `value` and returns
// the unread rest. When no number can be read, `value` is left alone and the rest is empty.
std::string ExtractFloat(const std::string& text, float& value);
