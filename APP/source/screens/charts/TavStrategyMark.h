#pragma once
// One strategy signal of the Tav intraday chart: a picture on the price chart at the signal's time
// and price, and a toggle button in the strip under the chart that shows or hides the picture.
#include <cstdint>
#include <string>

struct TavStrategyMark {
    // The button's left edge in the strip and its width.
    int32_t x { 0 };
    int32_t width { 0 };
    std::string name;
    // Three digits, "901" and so on.
    std::string code;
    // Seconds from 09:00:00 of the signal.
    int32_t time { 0 };
    float price { 0 };
    // 0 long, any other value short; -1 when the code is not in the strategy table.
    int32_t direction { -1 };
    // The button's style, 1 to 3.
    int32_t kind { 1 };
    bool visible { true };
};
