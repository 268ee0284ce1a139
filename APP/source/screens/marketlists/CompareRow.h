#pragma once
// One column of the stock comparison table: one compared stock.
#include "screens/marketlists/CompareItems.h"

#include <array>
#include <cstdint>
#include <string>

struct CompareRow {
    int32_t x { 0 }; // left edge inside the value area
    int32_t width { 0 };
    std::string stockName;
    std::string stockNo;
    std::array<double, compare_items::kCount> values {};
};
