#pragma once
// The time-axis labels of day, week and month K-line series, bar by bar, oldest first: a month's
// two digits on the first bar of each month (the year's four digits where a year begins), or, for
// month series, the year's four digits on the first bar of each year.
#include <string>

struct KLineAxisLabeller {
    bool yearsOnly { false };
    int lastYear { 0 };
    int lastMonth { 0 };

    // The label of the next bar (empty for none), given its year and month and their pieces of text.
    std::string Label(int year, int month, const std::string& yearPiece, const std::string& monthPiece);
};
