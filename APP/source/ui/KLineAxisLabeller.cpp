#include "ui/KLineAxisLabeller.h"

std::string KLineAxisLabeller::Label(int year, int month, const std::string& yearPiece, const std::string& monthPiece)
{
    std::string label;
    if (yearsOnly) {
        if (year != lastYear && (lastYear > 0 || !firstYearUnlabelled))
            label = yearPiece;
    } else if (month != lastMonth) {
        if (lastYear > 0 && lastYear != year)
            label = yearPiece;
        else if (!quarterMonthsOnly || month % 3 == 1)
            label = monthPiece;
    }
    lastYear = year;
    lastMonth = month;
    return label;
}
