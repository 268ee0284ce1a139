#include "screens/order/NumericInput.h"

NumericRefusal CheckNumericText(std::string_view text, int inputType)
{
    if (inputType != NumericCount && inputType != NumericPrice)
        return NumericRefusal::None;
    bool point = false;
    int decimals = 0;
    for (const char c : text) {
        if (c == '.' && inputType == NumericPrice && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            return NumericRefusal::NotANumber;
        if (point)
            ++decimals;
    }
    return decimals > 2 ? NumericRefusal::TooManyDecimals : NumericRefusal::None;
}

bool AcceptsNumericText(std::string_view text, int inputType)
{
    return CheckNumericText(text, inputType) == NumericRefusal::None;
}
