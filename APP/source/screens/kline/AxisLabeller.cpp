/*
 * Fills a bar's date texts and decides from the bar before whether it carries an axis label. The
 * remembered year and month make the calls depend on order, so one labeller serves one series,
 * read from oldest to newest.
 */
#include "screens/kline/AxisLabeller.h"

#include "Plinth/base/TextConvert.h"
#include "shell/StringPreset.h"

#include <string_view>

bool AxisLabeller::StartBar(const std::string& date, KBarRecord& bar, bool withLongDate)
{
    if (date.size() < 8)
        return false;
    int year = 0, month = 0, day = 0;
    ExtractInt(std::string_view(date).substr(0, 4), year);
    ExtractInt(std::string_view(date).substr(4, 2), month);
    ExtractInt(std::string_view(date).substr(6, 2), day);
    bar.date = date;
    bar.label = GetString(106, month, day);
    bar.dateLabel2 = GetString(107, year, month, day);
    if (withLongDate)
        bar.dateLabel = bar.dateLabel2;
    bar.periodLabel = Label(year, month, date.substr(0, 4), date.substr(4, 2));
    return true;
}

// Bars from 202312, 202401 and 202402 give "12", "2024" and "02" in a series that starts there:
// the very first bar shows its month, as no year is remembered yet. In a years-only series the
// first bar shows its year.
std::string AxisLabeller::Label(int year, int month, const std::string& yearPiece, const std::string& monthPiece)
{
    std::string label;
    if (m_yearsOnly) {
        if (year != m_lastYear)
            label = yearPiece;
    } else if (month != m_lastMonth) {
        label = (m_lastYear > 0 && m_lastYear != year) ? yearPiece : monthPiece;
    }
    m_lastYear = year;
    m_lastMonth = month;
    return label;
}
