#pragma once
// Which quarterly report a date may already use: listed companies publish a quarter's statements by a
// deadline (the fourth quarter with the annual report by 31 March, the first by 15 May, the second by
// 14 August, the third by 14 November), so figures shown beside a candle come from the newest quarter
// whose deadline has passed by the candle's date.
#include <string>

struct ReportedQuarter {
    int year { 0 };
    int quarter { 0 }; // 1 to 4

    // The lookup key of the quarter's records: year and two-digit quarter ("202304").
    std::string Key() const;
    // The same as a number (202304), for comparisons with a limit.
    int Number() const { return year * 100 + quarter; }
};

// From a date as the integer YYYYMMDD, the newest quarter whose report was due by then. Each cut-off
// (31 March, 15 May, 14 August, 14 November) is the last day that still belongs to the earlier quarter.
ReportedQuarter LatestReportedQuarter(int date);
