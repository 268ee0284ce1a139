#pragma once
// One row of a strategy trigger list (the induction screens and the strategy induction pages): the
// signal's title and its colour, its date, time, price and change texts, and the row's place in the
// list. A plain value.
#include <cstdint>
#include <string>

struct TriggerRecord {
    int32_t top { 0 };
    int32_t height { 0 };
    int32_t titleColor { 0 }; // red in the lowest byte
    std::string strategyId;
    std::string title;
    std::string dateText; // YYYY/MM/DD
    std::string timeText; // hh:mm and the trigger suffix
    std::string priceText;
    std::string changeText;
    int32_t changeColor { 0 }; // red in the lowest byte
    bool dateHeader { false }; // the first shown row of its date
    bool visible { true };     // passes the list's filter
    bool scout { false };      // a scout row: its title takes the scout template where there is one
};
