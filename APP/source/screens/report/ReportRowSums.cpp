/*
 * Shared arithmetic and filtering for the quarterly row builders; nothing here keeps state between
 * calls.
 */
#include "screens/report/ReportRowSums.h"

#include "screens/report/ReportTexts.h"

void AddSingle(float& sum, double value)
{
    sum = static_cast<float>(static_cast<double>(sum) + value);
}

bool KeyInYear(std::string_view key, std::string_view year)
{
    return key.size() >= 4 && key.substr(0, 4) == year;
}

void AppendYearRows(const ReportRows& fourQuarters, ReportRows& years)
{
    for (const ReportPeriod& row : fourQuarters) {
        // The empty test must come first because it guards label[0]. "4Q23" passes and becomes
        // "2023".
        if (row.label.empty() || row.label[0] != '4')
            continue;
        ReportPeriod year = row;
        year.label = YearLabel(row.label);
        years.push_back(year);
    }
}

double GuardedRatio(double numerator, double denominator, std::uint8_t& missing)
{
    if (denominator == 0) {
        // The flag is only ever set here, so callers pass it in cleared.
        missing = 1;
        return 0;
    }
    return numerator / denominator;
}
