#pragma once
// The time-axis labels of day, week and month K-line series, bar by bar, oldest first: a month's
// two digits on the first bar of each month (the year's four digits where a year begins), or, for
// month series, the year's four digits on the first bar of each year. Week series may label only
// the months that open a quarter (January, April, July, October), and month series may leave the
// first bar without its year.
#include <string>

struct KLineAxisLabeller {
    bool yearsOnly { false };
    bool quarterMonthsOnly { false };
    bool firstYearUnlabelled { false };
    int lastYear { 0 };
    int lastMonth { 0 };

    // The label of the next bar (empty for none), given its year and month and their pieces of text.
    std::string Label(int year, int month, const std::string& yearPiece, const std::string& monthPiece);
};
