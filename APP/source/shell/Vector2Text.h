#pragma once
// Vector2<float> as text: x, one blank, y, each in the stream's default float format (six
// significant digits: 1.5 2, 1.23457e+06).
#include "shell/Vector2.h"

#include <iosfwd>
#include <string>
#include <string_view>

std::istream& operator>>(std::istream& in, Vector2<float>& value);
std::ostream& operator<<(std::ostream& out, const Vector2<float>& value);

// Reads x and y from the front of the text (white space before and between them skipped) and
// returns the rest after them; empty when either could not be read. A component whose number is
// missing keeps its value and one that is not a number becomes 0, so (0, 0) read from "3" gives
// (3, 0).
std::string ExtractVector2f(std::string_view text, Vector2<float>& value);

// Appends x, a blank and y to the text, with a blank in front when the text is not empty.
std::string AppendVector2fWithSpace(const std::string& text, const Vector2<float>& value);
