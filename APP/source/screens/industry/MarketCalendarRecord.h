#pragma once
// One date of the market calendar: its button in the date strip, the date ("YYYYMMDD"), the
// caption ("03/12" and the weekday), and per event type the date's stocks of that type, each entry
// the stock number's length in digits, the number and the event value ("41234X"), joined by ",".
#include <string>
#include <vector>

struct MarketCalendarRecord {
    int x { 0 };
    int width { 0 };
    std::string date;
    std::string caption;
    std::vector<std::string> typeNames;
    std::vector<std::string> cells;
    bool selected { false };
};
