/*
 * Turns period keys, dates and numbers into the strings the report lists show, with a leading "n"
 * on each value cell.
 */
#include "screens/report/ReportTexts.h"

#include "screens/report/ReportPeriod.h"
#include "shell/StringPreset.h"

namespace {

constexpr int kNumberText = 9;
constexpr int kSoFarText = 8100;

} // namespace

std::string QuarterLabel(std::string_view key)
{
    if (key.size() < 6)
        return {};
    std::string label;
    label += key[5];
    label += 'Q';
    label += key.substr(2, 2);
    return label;
}

std::string YearLabel(std::string_view quarterLabel)
{
    // The size test keeps substr from throwing on a label shorter than two characters.
    return "20" + std::string(quarterLabel.size() > 2 ? quarterLabel.substr(2) : std::string_view());
}

std::string YearToDateLabel(std::string_view key)
{
    return std::string(key.substr(0, 4)) + GetString(kSoFarText);
}

std::string SlashedDate(std::string_view date)
{
    std::string text(date);
    if (text.size() >= 8) {
        // The later slash goes in first so that position 4 still counts from the original text:
        // 20230715, 202307/15, 2023/07/15.
        text.insert(6, "/");
        text.insert(4, "/");
    }
    return text;
}

std::string ValueCell(double value)
{
    return "n" + GetString(kNumberText, value);
}

std::string FlaggedCell(double value, bool missing)
{
    return missing ? kMissingCell : ValueCell(value);
}

std::string SentinelCell(double value)
{
    return IsReportValue(value) ? ValueCell(value) : kNoValueCell;
}
