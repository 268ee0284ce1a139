#pragma once
// The date texts and axis labels of a day, week or month series as its builder reads the K-line
// records in order: a record's date ("YYYYMMDD...") gives the bar's key and short texts, and the
// first bar of a new month (or, in a month series, of a new year) carries the month or year piece.
#include "shell/KBarRecord.h"

#include <string>

class AxisLabeller {
public:
    // Month series label only where a year begins.
    explicit AxisLabeller(bool yearsOnly = false) : m_yearsOnly(yearsOnly) { }

    // Reads the record's date into a fresh bar (the long date text too when asked); false for a
    // date too short to read, which yields no bar and leaves the remembered month and year.
    bool StartBar(const std::string& date, KBarRecord& bar, bool withLongDate);

private:
    std::string Label(int year, int month, const std::string& yearPiece, const std::string& monthPiece);

    bool m_yearsOnly { false };
    int m_lastYear { 0 };
    int m_lastMonth { 0 };
};
