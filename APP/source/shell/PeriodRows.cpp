#include "shell/PeriodRows.h"

namespace {

bool Digits(std::string_view text, std::size_t at, std::size_t count, int& value)
{
    if (at + count > text.size())
        return false;
    value = 0;
    for (std::size_t k = at; k < at + count; ++k) {
        const char c = text[k];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// Monday-based weeks since the Monday before 1970-01-01 (a Thursday, three days after it).
long WeekNumber(long days)
{
    const long shifted = days + 3;
    return shifted >= 0 ? shifted / 7 : (shifted - 6) / 7;
}

} // namespace

long DaysSinceEpoch(int year, int month, int day)
{
    const int y = year - (month <= 2 ? 1 : 0);
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153L * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

bool ReadRowDate(std::string_view text, int& year, int& month, int& day)
{
    year = month = day = 0;
    const bool slashed = text.size() >= 10 && text[4] == '/' && text[7] == '/';
    int y = 0, m = 0, d = 0;
    const bool read = slashed ? Digits(text, 0, 4, y) && Digits(text, 5, 2, m) && Digits(text, 8, 2, d)
                              : Digits(text, 0, 4, y) && Digits(text, 4, 2, m) && Digits(text, 6, 2, d);
    if (!read || m < 1 || m > 12 || d < 1 || d > 31)
        return false;
    year = y;
    month = m;
    day = d;
    return true;
}

bool IsSameTradingWeek(int year1, int month1, int day1, int year2, int month2, int day2)
{
    return WeekNumber(DaysSinceEpoch(year1, month1, day1)) == WeekNumber(DaysSinceEpoch(year2, month2, day2));
}

bool IsSameTradingWeek(std::string_view a, std::string_view b)
{
    int ya = 0, ma = 0, da = 0, yb = 0, mb = 0, db = 0;
    return ReadRowDate(a, ya, ma, da) && ReadRowDate(b, yb, mb, db) && IsSameTradingWeek(ya, ma, da, yb, mb, db);
}

bool RowHoldsDay(std::string_view rowDate, int year, int month, int day)
{
    int y = 0, m = 0, d = 0;
    if (!ReadRowDate(rowDate, y, m, d))
        return false;
    return DaysSinceEpoch(y, m, d) >= DaysSinceEpoch(year, month, day);
}
