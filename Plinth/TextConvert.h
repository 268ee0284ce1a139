#pragma once

#include <string>

// Number and text conversions in the standard stream's default format. The readers take the
// value at the front of the text (leading blanks skipped) and return the unread rest, which is
// empty when nothing could be read; the value is then 0 (false).
std::string ExtractInt(const std::string& text, int& value);
std::string ParseLeadingUInt(const std::string& text, unsigned& value);
// A bool written as the digit 0 or 1.
std::string ParseLeadingBool(const std::string& text, bool& value);
std::string ExtractFloat(const std::string& text, float& value);

// The writers append the value, with one blank in front when the text is not empty, so a list
// of values reads back with the readers above. Floats take six significant digits with no
// trailing zeros (0, 0.25, 1e+07).
void AppendBoolText(std::string& text, bool value);
void AppendSignedIntWithSpace(std::string& text, int value);
void AppendUIntWithSpace(std::string& text, unsigned value);
void AppendFloatWithSpace(std::string& text, float value);
