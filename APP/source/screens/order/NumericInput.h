#pragma once
// What the order form's number fields take, by their "InputType": 5 a price (digits and one point
// with at most two decimals), 2 a count (digits only); any other type takes any text. A field whose
// text no longer passes after an input goes back to the text it had before it.
#include <string_view>

enum NumericInputType : int { NumericCount = 2, NumericPrice = 5 };

bool AcceptsNumericText(std::string_view text, int inputType);
