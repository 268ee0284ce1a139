#pragma once
// What the order form's number fields take, by their "InputType": 5 a price (digits and one point
// with at most two decimals), 2 a count of lots (at most three digits, as an order carries at most
// 499 lots); any other type takes any text. A field whose text no longer passes after an input goes
// back to the text it had before it, and says why.
#include <string_view>

enum NumericInputType : int { NumericCount = 2, NumericPrice = 5 };

// Why a field's text is not taken.
enum class NumericRefusal { None, NotANumber, TooManyDecimals, TooManyDigits };

// The first reason the text fails: a character the type does not take, a price's third decimal or a
// count's fourth digit.
NumericRefusal CheckNumericText(std::string_view text, int inputType);
bool AcceptsNumericText(std::string_view text, int inputType);
