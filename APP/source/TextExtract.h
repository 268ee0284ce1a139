#pragma once
// Readers of one number from the front of a text, as a formatted stream extraction reads it:
// leading white space is skipped and the number ends at the first character that cannot continue
// it. Each returns the unread rest of the text ("12,34" gives 12 and ",34"), or the empty text when
// the number ran to the end of the text or nothing could be read. A text that is empty or holds only
// white space leaves the value as it was; any other text that does not start with a number stores 0.
#include <string>
#include <string_view>

// Reads an int; a number beyond the 32-bit range stores the nearest limit and counts as unread.
std::string ExtractInt(std::string_view text, int& value);
// Reads a float or a double; a number out of the type's range stores 0 and counts as unread.
std::string ExtractFloat(std::string_view text, float& value);
std::string ExtractDouble(std::string_view text, double& value);
