#pragma once
// One chip of a group in the stock pool editor: a stock, or the add chip at the end ("0000").
#include <string>

struct StockEditItem {
    static constexpr const char* kAddCode = "0000";

    int x { 0 }; // from the left of the chip area
    int width { 0 };
    int y { 0 }; // from the top of the row's content
    int height { 0 };
    std::string text;
    std::string code;
    bool deleted { false };
    bool pressed { false }; // the add chip whose search is open

    bool IsAddChip() const { return code == kAddCode; }
};
