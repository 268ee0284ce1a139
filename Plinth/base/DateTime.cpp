#include "Plinth/base/DateTime.h"

#include "Plinth/base/TaiwanClock.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <istream>
#include <ostream>
#include <sstream>

namespace {

int64_t SecondOfDay(int hour, int minute, int second)
{
    return int64_t(hour) * 3600 + int64_t(minute) * 60 + second;
}

int64_t SecondOfDay(const std::tm& t)
{
    return SecondOfDay(t.tm_hour, t.tm_min, t.tm_sec);
}

// A field read from text less its offset, kept inside the range of the record's ints.
int FieldValue(int value, int offset)
{
    return static_cast<int>(std::clamp<int64_t>(int64_t(value) - offset, INT_MIN, INT_MAX));
}

// The record as a point on the calendar's own time line; normalises it like mktime does.
int64_t CalendarSeconds(std::tm& t)
{
    t.tm_isdst = 0;
    return static_cast<int64_t>(timegm(&t));
}

std::tm CalendarFields(int64_t seconds)
{
    std::tm t {};
    const time_t value = static_cast<time_t>(seconds);
    gmtime_r(&value, &t);
    return t;
}

int64_t FloorDivide(int64_t a, int64_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

} // namespace

void GetTaiwanLocalTime(std::tm& out)
{
    out = CalendarFields(TaiwanClock::NowTaiwan());
}

std::string GetTaiwanDateString()
{
    std::tm now;
    GetTaiwanLocalTime(now);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);
    return text;
}

void GetLocalTm(std::tm& out)
{
    const time_t now = static_cast<time_t>(TaiwanClock::NowUtc());
    std::tm local {};
    if (localtime_r(&now, &local) != nullptr)
        out = local;
}

std::istream& ReadDateTime(std::istream& in, std::tm& out)
{
    out = std::tm {};
    int fields[6] = { 1900, 1, 1, 0, 0, 0 };
    for (int i = 0; i < 6; ++i) {
        int value = 0;
        if (!(in >> value)) {
            // A field that is there but is no number reads as 0; those the text no longer holds
            // keep their defaults.
            if (!in.eof())
                fields[i] = 0;
            break;
        }
        fields[i] = value;
        if (i < 5 && in.get() == std::istream::traits_type::eof())
            break;
    }
    out.tm_year = FieldValue(fields[0], 1900);
    out.tm_mon = FieldValue(fields[1], 1);
    out.tm_mday = fields[2];
    out.tm_hour = fields[3];
    out.tm_min = fields[4];
    out.tm_sec = fields[5];
    return in;
}

std::ostream& FormatDateTime(std::ostream& out, const std::tm& t)
{
    char text[64];
    std::snprintf(text, sizeof text, "%d/%02d/%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    return out << text;
}

std::string TaiwanNowText()
{
    std::tm now {};
    GetTaiwanLocalTime(now);
    std::ostringstream out;
    FormatDateTime(out, now);
    return out.str();
}

std::string ExtractDateTime(const std::string& text, std::tm& out)
{
    std::istringstream in(text);
    ReadDateTime(in, out);
    if (!in || in.eof())
        return {};
    const auto position = in.tellg();
    return position < 0 ? std::string() : text.substr(static_cast<size_t>(position));
}

bool IsSameDate(const std::tm& a, const std::tm& b)
{
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday;
}

bool IsTimeAfter(const std::tm& t, int hour, int minute, int second)
{
    return SecondOfDay(t) > SecondOfDay(hour, minute, second);
}

bool IsTimeAtOrAfter(const std::tm& t, int hour, int minute, int second)
{
    return SecondOfDay(t) >= SecondOfDay(hour, minute, second);
}

bool IsTimeBefore(const std::tm& t, int hour, int minute, int second)
{
    return SecondOfDay(t) < SecondOfDay(hour, minute, second);
}

bool IsTimeAtOrBefore(const std::tm& t, int hour, int minute, int second)
{
    return SecondOfDay(t) <= SecondOfDay(hour, minute, second);
}

double DiffTime(std::tm& a, std::tm& b)
{
    return static_cast<double>(CalendarSeconds(a) - CalendarSeconds(b));
}

bool IsTimeBetween(std::tm& t, std::tm& from, std::tm& to)
{
    return DiffTime(t, from) >= 0 && DiffTime(to, t) >= 0;
}

void AddDays(std::tm& t, float days)
{
    const float seconds = days * 86400.0f;
    // About three million years either way, far beyond any date the records hold.
    constexpr float kLimit = 1e14f;
    if (!(seconds > -kLimit && seconds < kLimit))
        return;
    t = CalendarFields(CalendarSeconds(t) + static_cast<int64_t>(seconds));
}

bool IsSameWeek(const std::string& a, const std::string& b)
{
    // Weeks run Sunday to Saturday, counted from Sunday 2006-01-01.
    std::tm base {};
    base.tm_year = 2006 - 1900;
    base.tm_mday = 1;
    const int64_t baseSeconds = CalendarSeconds(base);
    auto weekOf = [baseSeconds](const std::string& text) {
        std::tm t;
        ExtractDateTime(text, t);
        return FloorDivide(FloorDivide(CalendarSeconds(t) - baseSeconds, 86400), 7);
    };
    return weekOf(a) == weekOf(b);
}

int WeekOfYear(int year, int month, int day)
{
    std::tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    CalendarSeconds(t);
    const int daysSinceMonday = t.tm_wday == 0 ? 6 : t.tm_wday - 1;
    return (t.tm_yday - daysSinceMonday + 7) / 7;
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static constexpr int kDays[12] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int FirstWeekdayOfMonth(int year, int month)
{
    // Day 1 of year 1 was a Monday.
    const int64_t before = int64_t(year) - 1;
    int64_t days = before * 365 + FloorDivide(before, 4) - FloorDivide(before, 100) + FloorDivide(before, 400);
    for (int m = 1; m < month && m <= 12; ++m)
        days += DaysInMonth(year, m);
    return static_cast<int>((days + 1) - FloorDivide(days + 1, 7) * 7);
}

int WeekdayOfDate(int year, int month, int day)
{
    const int64_t sum = int64_t(FirstWeekdayOfMonth(year, month)) + day - 1;
    return static_cast<int>(sum - FloorDivide(sum, 7) * 7);
}
