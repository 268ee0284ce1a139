/*
 * Scans a field's text once and answers the first rule it breaks; an empty text breaks none, so a
 * field can be cleared.
 */
#include "screens/order/NumericInput.h"

namespace {

constexpr int kMostPriceDecimals = 2;
constexpr int kMostCountDigits = 3;

} // namespace

NumericRefusal CheckNumericText(std::string_view text, int inputType)
{
    if (inputType != NumericCount && inputType != NumericPrice)
        return NumericRefusal::None;
    bool point = false;
    int digits = 0;
    int decimals = 0;
    for (const char c : text) {
        // Only a price's first point passes here. A second one falls through to the digit test, so
        // "1.2.3" is NotANumber before its decimals are looked at.
        if (c == '.' && inputType == NumericPrice && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            return NumericRefusal::NotANumber;
        ++digits;
        if (point)
            ++decimals;
    }
    if (decimals > kMostPriceDecimals)
        return NumericRefusal::TooManyDecimals;
    if (inputType == NumericCount && digits > kMostCountDigits)
        return NumericRefusal::TooManyDigits;
    return NumericRefusal::None;
}

bool AcceptsNumericText(std::string_view text, int inputType)
{
    return CheckNumericText(text, inputType) == NumericRefusal::None;
}
