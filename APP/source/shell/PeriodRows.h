#pragma once
// The week and month bars a day's trading folds into, one rule for every chart that merges the live
// day into its newest week or month bar (and for every reading of "the running week"):
//   - a week runs Monday to Sunday, counted from a fixed Monday, so the week that straddles the new
//     year is one week, one bar;
//   - a week or month row that the service dated the day itself (or later) was written with the
//     day's trading in it, so the day's running total is added only to a row that ends before the
//     day; a bar the live quote opened carries no date and none of the day.
#include <string_view>

// Days since 1970-01-01 of a proleptic Gregorian date.
long DaysSinceEpoch(int year, int month, int day);

// The date at the start of a text, "YYYY/MM/DD..." or "YYYYMMDD..."; false, the numbers 0, when the
// text does not start with one.
bool ReadRowDate(std::string_view text, int& year, int& month, int& day);

// Whether two dates lie in the same Monday-to-Sunday week, whatever their years.
bool IsSameTradingWeek(int year1, int month1, int day1, int year2, int month2, int day2);
// The same for two date texts (ReadRowDate); false when either holds no date.
bool IsSameTradingWeek(std::string_view a, std::string_view b);

// Whether a week or month row dated rowDate (ReadRowDate) already holds the trading of the day
// year/month/day: its date is that day or later. A row without a date holds none of it.
bool RowHoldsDay(std::string_view rowDate, int year, int month, int day);
