#pragma once
// Turning the market-calendar records into dates: one row per date in the order the dates first
// occur, each record's stock and value added to its date's cell of its event type; a type's cell
// as stock numbers; and the date a showing selects (today, else the last date before today).
#include "screens/industry/MarketCalendarRecord.h"

#include <string>
#include <vector>

namespace market_calendar {

// One calendar event as the rows take it: stock number, event value, date, type index.
struct Event {
    std::string stock;
    std::string value;
    std::string date;
    int type { -1 };
};

// The stock numbers of a cell, in order, repeats included.
std::vector<std::string> StocksOfCell(const std::vector<MarketCalendarEntry>& cell);

// "MM/DD" and the weekday (string texts 106 and 231 to 237) of a "YYYYMMDD" date; numbers that
// cannot be read count as 0.
std::string Caption(const std::string& date);

// Adds the event to the rows: to the first row of its date, or to a new row at the end. Events
// whose type lies outside the type names are left out.
void AddEvent(std::vector<MarketCalendarRecord>& rows, const std::vector<std::string>& typeNames, const Event& event);

// The row a showing selects: the first row dated today ("YYYYMMDD"); else the row of the latest date
// before today; else the row of the nearest date after it; -1 without rows.
int ChooseDate(const std::vector<MarketCalendarRecord>& rows, const std::string& today);

} // namespace market_calendar
