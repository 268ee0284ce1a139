/*
 * Groups calendar events into one row per date, captions each row and picks the row to open with.
 * AddEvent is called once per event and finds its row by comparing date strings; ChooseDate then
 * compares the finished rows as numbers.
 */
#include "screens/industry/MarketCalendarRows.h"

#include "Plinth/base/DateTime.h"
#include "Plinth/base/TextConvert.h"
#include "shell/StringPreset.h"

#include <cstdio>

namespace market_calendar {

namespace {

constexpr int kDayFormatText = 106;
constexpr int kFirstWeekdayText = 231;

} // namespace

std::vector<std::string> StocksOfCell(const std::vector<MarketCalendarEntry>& cell)
{
    std::vector<std::string> stocks;
    stocks.reserve(cell.size());
    for (const MarketCalendarEntry& entry : cell)
        stocks.push_back(entry.stock);
    return stocks;
}

std::string Caption(const std::string& date)
{
    int year = 0, month = 0, day = 0;
    std::sscanf(date.c_str(), "%04d%02d%02d", &year, &month, &day);
    const int weekday = WeekdayOfDate(year, month, day);
    // Text 0 stands for no weekday: a result of 3 gives text 234, while one outside 0 to 6 leaves
    // the caption with the day part alone.
    const int text = weekday >= 0 && weekday <= 6 ? kFirstWeekdayText + weekday : 0;
    return GetString(kDayFormatText, month, day) + (text ? GetString(text) : std::string());
}

void AddEvent(std::vector<MarketCalendarRecord>& rows, const std::vector<std::string>& typeNames, const Event& event)
{
    if (event.type < 0 || event.type >= static_cast<int>(typeNames.size()))
        return;
    const auto type = static_cast<std::size_t>(event.type);
    const MarketCalendarEntry entry { event.stock, event.value };
    for (MarketCalendarRecord& row : rows) {
        if (row.date != event.date)
            continue;
        row.cells[type].push_back(entry);
        return;
    }
    MarketCalendarRecord& row = rows.emplace_back();
    row.date = event.date;
    row.caption = Caption(event.date);
    row.typeNames = typeNames;
    // Every type gets a cell, empty or not, so the range check above also covers the index into an
    // existing row, provided all calls for the same rows pass the same type names.
    row.cells.assign(typeNames.size(), {});
    row.cells[type].push_back(entry);
}

int ChooseDate(const std::vector<MarketCalendarRecord>& rows, const std::string& today)
{
    for (std::size_t j = 0; j < rows.size(); ++j) {
        if (rows[j].date == today)
            return static_cast<int>(j);
    }
    int t = 0;
    std::sscanf(today.c_str(), "%d", &t);
    // The latest date before today; with none, the nearest one after it. A calendar of past dates
    // only (or of coming ones only) still shows one date and its events.
    int before = -1, after = -1;
    // These two count only once before or after is set. With rows 5, 12 and 8 and today 10, before
    // moves from row 0 to row 2 and after is row 1, so row 2 is returned. The strict comparisons
    // keep the first of equal dates.
    int latest = 0, nearest = 0;
    for (std::size_t j = 0; j < rows.size(); ++j) {
        int d = 0;
        ExtractInt(rows[j].date, d);
        if (d < t && (before < 0 || d > latest)) {
            before = static_cast<int>(j);
            latest = d;
        } else if (d > t && (after < 0 || d < nearest)) {
            after = static_cast<int>(j);
            nearest = d;
        }
    }
    return before >= 0 ? before : after;
}

} // namespace market_calendar
