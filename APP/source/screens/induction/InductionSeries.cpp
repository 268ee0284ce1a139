/*
 * Reads the service's high and low marks, finds the levels around a price, pins the marks to their
 * bars and words the month boundaries of the date axis.
 */
#include "screens/induction/InductionSeries.h"

HighLowMark ReadHighLowMark(const std::string& key, float high, float low)
{
    HighLowMark mark;
    if (key.empty())
        return mark;
    // An unknown first letter leaves kind at 0, which both functions below pass over.
    mark.kind = key[0] == 'H' || key[0] == 'L' ? key[0] : 0;
    mark.date = key.substr(1);
    mark.high = high;
    mark.low = low;
    return mark;
}

void FindResistanceSupport(const std::vector<HighLowMark>& marks, double price, float& resistance, float& support)
{
    resistance = 0;
    support = 0;
    for (const HighLowMark& mark : marks) {
        // The test for 0 keeps the first match, not the closest price: at 100, highs of 98, 105
        // and 102 give 105.
        if (mark.kind == 'H' && resistance == 0 && mark.high > price)
            resistance = mark.high;
        else if (mark.kind == 'L' && support == 0 && mark.low < price)
            support = mark.low;
        if (resistance > 0 && support > 0)
            return;
    }
}

void MarkTurnPoints(std::vector<InductionBar>& bars, const std::vector<HighLowMark>& marks,
    std::vector<TurnPoint>& points)
{
    points.clear();
    std::size_t start = 0;
    for (auto mark = marks.rbegin(); mark != marks.rend(); ++mark) {
        if (mark->kind == 0)
            continue;
        for (std::size_t j = start; j < bars.size(); ++j) {
            InductionBar& bar = bars[j];
            if (bar.date != mark->date)
                continue;
            const bool high = mark->kind == 'H';
            points.push_back({ static_cast<float>(j), high ? bar.high : bar.low, high ? -1.0f : 1.0f });
            bar.turnMark += mark->kind;
            // The search resumes on this same bar, so a second mark of the same date can still be
            // added to it.
            start = j;
            break;
        }
    }
}

std::string MonthBoundaries::Next(int year, int month, const std::string& monthText, const std::string& yearText)
{
    std::string label;
    // The very first bar gets its month, as m_year is still 0; later, December 2023 followed by
    // January 2024 gives the year text.
    if (month != m_month) {
        label = monthText;
        if (m_year > 0 && m_year != year)
            label = yearText;
    }
    m_month = month;
    m_year = year;
    return label;
}
