#pragma once

#include <ctime>
#include <iosfwd>
#include <string>

// Date and time routines over the C library's broken-down time record. The current time comes
// from TaiwanClock. Calendar arithmetic (DiffTime, AddDays, the week rules) treats a record as
// a plain calendar date and time, independent of the machine's time zone and its daylight
// saving rules: the records hold Taiwan times, which have neither.

// The current Taiwan time (UTC+8), whatever the machine's time zone.
void GetTaiwanLocalTime(std::tm& out);
// Today's Taiwan date as eight digits, "YYYYMMDD".
std::string GetTaiwanDateString();
// The current time in the machine's own time zone, for log stamps; `out` is left alone when
// the conversion fails.
void GetLocalTm(std::tm& out);

// Clears the record, then reads year, month (1-12), day, hour, minute and second as decimal
// numbers, skipping exactly one separator character after each of the first five. Fields not
// reached keep their defaults (1900-01-01 00:00:00); the stream's failure state tells whether
// reading stopped early.
std::istream& ReadDateTime(std::istream& in, std::tm& out);
// Writes "YYYY/MM/DD hh:mm:ss".
std::ostream& FormatDateTime(std::ostream& out, const std::tm& t);
// The current Taiwan time as FormatDateTime writes it (the form of the times the profile keeps).
std::string TaiwanNowText();
// Reads a date-time from the front of the text with ReadDateTime (so `out` is always filled)
// and returns the rest of the text, or an empty text when reading stopped early.
std::string ExtractDateTime(const std::string& text, std::tm& out);

bool IsSameDate(const std::tm& a, const std::tm& b);
// Compare the record's time of day with hour:minute:second.
bool IsTimeAfter(const std::tm& t, int hour, int minute, int second);
bool IsTimeAtOrAfter(const std::tm& t, int hour, int minute, int second);
bool IsTimeBefore(const std::tm& t, int hour, int minute, int second);
bool IsTimeAtOrBefore(const std::tm& t, int hour, int minute, int second);

// a minus b in seconds. Both records are normalised (out-of-range fields carried over,
// weekday and day of the year filled in).
double DiffTime(std::tm& a, std::tm& b);
// from <= t <= to as points in time; normalises the three records.
bool IsTimeBetween(std::tm& t, std::tm& from, std::tm& to);
// Moves the record by days × 86400 seconds (computed in single precision, cut toward zero);
// an amount that is not finite or lies millions of years away leaves it alone.
void AddDays(std::tm& t, float days);

// True when both date-time texts fall in the same Sunday-to-Saturday week.
bool IsSameWeek(const std::string& a, const std::string& b);
// Week of the year with Monday as its first day; days before the first Monday are week 0.
int WeekOfYear(int year, int month, int day);

bool IsLeapYear(int year);
// 28 to 31 for months 1 to 12; 0 for any other month.
int DaysInMonth(int year, int month);
// Weekday (0 = Sunday) of the first of the month, in the proleptic Gregorian calendar.
int FirstWeekdayOfMonth(int year, int month);
int WeekdayOfDate(int year, int month, int day);
