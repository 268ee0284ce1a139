#pragma once
// One day of a month calendar of the date-range picker: its cell's place in the calendar (from the
// calendar's top left), its day, its caption and whether a bar exists for that day.
#include <string>

struct TimePickCell {
    int x { 0 };
    int width { 0 };
    int y { 0 };
    int height { 0 };
    int day { 0 };
    std::string text;
    bool enabled { false };
};
