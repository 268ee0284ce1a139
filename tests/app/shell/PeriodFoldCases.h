#pragma once
// The moments at which a chart folds the live day into its newest week or month bar, one table for
// every screen that does (the rule of shell/PeriodRows.h). The newest loaded row (date rowDate) holds
// kRowVolume lots, the day's running total is kDayTotal: a day of the row's period joins it, adding
// its total only to a row dated before the day (a row the service dated today holds the day's lots
// already); a day of another period opens a bar of its own with the day's total.
namespace period_fold {

enum class Period { Week, Month };

struct Case {
    const char* what;
    Period period;
    const char* rowDate; // "YYYYMMDD"
    int year, month, day; // the trade's day
    bool joins;           // the day joins the row's bar
    bool rowHoldsDay;     // the row was dated the day
};

inline constexpr int kRowVolume = 5000;
inline constexpr int kDayTotal = 3000;

inline constexpr Case kCases[] = {
    { "a week row of Monday, a trade on Wednesday", Period::Week, "20250310", 2025, 3, 12, true, false },
    { "a week row the service dated today", Period::Week, "20250312", 2025, 3, 12, true, true },
    { "a week row dated today, a Monday", Period::Week, "20250310", 2025, 3, 10, true, true },
    { "Friday's week row, a trade on the Monday after", Period::Week, "20250307", 2025, 3, 10, false, false },
    { "the week across the new year: Tuesday's row, a trade on Thursday", Period::Week, "20241231", 2025, 1, 2, true, false },
    { "the week before the new year's week", Period::Week, "20241227", 2025, 1, 2, false, false },
    { "the same week number a year before", Period::Week, "20240313", 2025, 3, 12, false, false },
    { "a month row of an earlier day", Period::Month, "20250303", 2025, 3, 12, true, false },
    { "a month row the service dated today", Period::Month, "20250312", 2025, 3, 12, true, true },
    { "last month's row", Period::Month, "20250228", 2025, 3, 12, false, false },
    { "the same month a year before", Period::Month, "20240305", 2025, 3, 12, false, false },
};

// The newest bar's volume (or amount) after the fold.
constexpr int FoldedVolume(const Case& c)
{
    if (!c.joins)
        return kDayTotal;
    return c.rowHoldsDay ? kRowVolume : kRowVolume + kDayTotal;
}

} // namespace period_fold
