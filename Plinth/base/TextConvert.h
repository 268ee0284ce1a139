#pragma once

#include <string>
#include <string_view>

// Number and text conversions in the standard stream's default format. The readers take the
// value at the front of the text (leading blanks skipped) and return the unread rest, which is
// empty when nothing could be read; the value is then 0 (false).
std::string ParseLeadingUInt(const std::string& text, unsigned& value);
// A bool written as the digit 0 or 1.
std::string ParseLeadingBool(const std::string& text, bool& value);
// One non-blank character.
std::string ParseLeadingValue(std::string_view text, char& value);

// The program's number readers, as a formatted stream extraction in the classic locale reads:
// leading white space is skipped and the number ends at the first character that cannot continue
// it. Each returns the unread rest of the text up to any zero byte ("12,34" gives 12 and ",34"), or
// the empty text when the number ran to the end of the text or nothing could be read. A text that is
// empty or only white space leaves the value as it was; any other text that does not start with a
// number stores 0. An int beyond the 32-bit range stores the nearest limit, a float or double out of
// its range stores 0; both count as unread.
std::string ExtractInt(std::string_view text, int& value);
std::string ExtractFloat(std::string_view text, float& value);
std::string ExtractDouble(std::string_view text, double& value);

// The writers append the value, with one blank in front when the text is not empty, so a list
// of values reads back with the readers above. Floats take six significant digits with no
// trailing zeros (0, 0.25, 1e+07).
void AppendBoolText(std::string& text, bool value);
void AppendSignedIntWithSpace(std::string& text, int value);
void AppendUIntWithSpace(std::string& text, unsigned value);
void AppendFloatWithSpace(std::string& text, float value);
void AppendSpacedNumber(std::string& text, double value);
// A price or an amount with every digit it has: the shortest text that reads back as the same value,
// never in exponent form (23035.73, 580, 1234567, 352345678901.5).
void AppendExactFloatWithSpace(std::string& text, float value);
void AppendExactNumberWithSpace(std::string& text, double value);
