#pragma once
// The period labels and list-box cell texts of the financial report tab.
//
// Quarterly data sets key a quarter "YYYY0Q" (202304 is the fourth quarter of 2023). Its quarter label
// is the quarter digit, "Q" and the two-digit year ("4Q23"); the year label of a quarter label is "20"
// and the label from its third character ("2023"); the year-to-date label is the key's year and the
// string table's word for "so far".
#include <string>
#include <string_view>

// Empty for a key shorter than six characters, which names no quarter.
std::string QuarterLabel(std::string_view key);
std::string YearLabel(std::string_view quarterLabel);
std::string YearToDateLabel(std::string_view key);
// "20230715" as "2023/07/15"; a text shorter than eight characters stays as it is.
std::string SlashedDate(std::string_view date);

// Cell texts: a value in the table's number format, a value without data, and a value whose amount
// is the no-value sentinel.
std::string ValueCell(double value);
inline const char* const kMissingCell = "n-";
inline const char* const kNoValueCell = "n- -";
// The value's cell, or kMissingCell when the flag says it has no data.
std::string FlaggedCell(double value, bool missing);
// The value's cell, or kNoValueCell for the sentinel and above.
std::string SentinelCell(double value);
