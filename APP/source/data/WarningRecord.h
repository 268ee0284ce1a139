#pragma once
// The long/short warnings of one stock, in message order: five parallel sequences, one element per
// warning. A type starting with 'l' is a long warning, with 's' a short one.
#include <string>
#include <vector>

struct WarningRecord {
    std::vector<std::string> types;
    std::vector<std::string> times;
    std::vector<float> prices;
    std::vector<float> priceSpreads;
    // The raw "pxSpread", then "(", the raw "pxSpreadRate" and ")".
    std::vector<std::string> spreadTexts;
};
