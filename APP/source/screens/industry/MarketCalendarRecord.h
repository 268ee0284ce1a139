#pragma once
// One date of the market calendar: its button in the date strip, the date ("YYYYMMDD"), the
// caption ("03/12" and the weekday), and per event type the date's events of that type, each a
// stock number with its event value, in the order the records came.
#include <string>
#include <vector>

struct MarketCalendarEntry {
    std::string stock;
    std::string value;

    bool operator==(const MarketCalendarEntry&) const = default;
};

struct MarketCalendarRecord {
    int x { 0 };
    int width { 0 };
    std::string date;
    std::string caption;
    std::vector<std::string> typeNames;
    // One list of events per type name.
    std::vector<std::vector<MarketCalendarEntry>> cells;
    bool selected { false };
};
