#pragma once
// One signal of a stock-list row's history: when it came, at what price and change, whether the
// row shows the date above it (the first signal of a day), and two optional texts of a message line
// (the message and its bean marks).
#include <string>

struct RowHistory {
    std::string time;
    // "0000/00/00" means the entry has no date: the detail block leaves it out.
    std::string date;
    float price { 0 };
    float change { 0 };
    float changePercent { 0 };
    bool showDate { false };
    std::string text1;
    std::string text2;
};
