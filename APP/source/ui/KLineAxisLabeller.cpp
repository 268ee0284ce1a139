#include "ui/KLineAxisLabeller.h"

std::string KLineAxisLabeller::Label(int year, int month, const std::string& yearPiece, const std::string& monthPiece)
{
    std::string label;
    if (yearsOnly) {
        if (year != lastYear)
            label = yearPiece;
    } else if (month != lastMonth) {
        label = (lastYear > 0 && lastYear != year) ? yearPiece : monthPiece;
    }
    lastYear = year;
    lastMonth = month;
    return label;
}
