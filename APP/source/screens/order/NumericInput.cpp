#include "screens/order/NumericInput.h"

bool AcceptsNumericText(std::string_view text, int inputType)
{
    if (inputType != NumericCount && inputType != NumericPrice)
        return true;
    bool point = false;
    int decimals = 0;
    for (const char c : text) {
        if (c == '.' && inputType == NumericPrice && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            return false;
        if (point && ++decimals > 2)
            return false;
    }
    return true;
}
