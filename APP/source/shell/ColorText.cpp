#include "shell/ColorText.h"

#include "Plinth/base/HexText.h"

#include <array>

ColorF ParseColorText(std::string_view text)
{
    if (text.empty() || text.front() != '#')
        return ColorF(0, 0, 0, 1);
    std::array<int, 4> components { 255, 255, 255, 255 }; // in text order
    const size_t count = text.size() == 7 ? 3 : text.size() == 9 ? 4 : 0;
    size_t pos = 1;
    for (size_t c = 0; c < count; ++c) {
        int value = 0;
        int digits = 0;
        while (digits < 2 && pos < text.size() && HexDigitValue(text[pos]) >= 0) {
            value = value * 16 + HexDigitValue(text[pos++]);
            ++digits;
        }
        if (digits == 0)
            break;
        components[c] = value;
    }
    auto unit = [](int value) { return static_cast<float>(value) / 255.0f; };
    if (count == 4)
        return ColorF(unit(components[1]), unit(components[2]), unit(components[3]), unit(components[0]));
    return ColorF(unit(components[0]), unit(components[1]), unit(components[2]), 1.0f);
}
