#pragma once
// Pieces the row builders of the quarterly data sets share: sums kept in single precision, the year a
// key belongs to, and the annual rows made from four-quarter rows.
#include "screens/report/ReportPeriod.h"

#include <string_view>

// sum + value, added in double precision and kept in single precision.
void AddSingle(float& sum, double value);
// Whether the period key lies in the year (its first four characters).
bool KeyInYear(std::string_view key, std::string_view year);
// Appends the four-quarter rows of fourth quarters, each labelled by its year.
void AppendYearRows(const ReportRows& fourQuarters, ReportRows& years);
// numerator / denominator; 0 with the flag set when the denominator is 0.
double GuardedRatio(double numerator, double denominator, std::uint8_t& missing);
