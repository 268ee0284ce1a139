#pragma once
// What an induction chart takes from the strategy service's turning points, and the month marks of
// its date axis. The service lists its marks newest first, each a kind ("H" a high, "L" a low)
// followed by the date in the candles' own form, with the day's high and low.
#include "screens/induction/InductionBar.h"
#include "screens/induction/TurnPoint.h"

#include <string>
#include <vector>

struct HighLowMark {
    char kind { 0 }; // 'H' or 'L'; 0 for a record without a kind
    std::string date;
    float high { 0 };
    float low { 0 };
};

// The mark of a HighLow record's key text ("H20240308").
HighLowMark ReadHighLowMark(const std::string& key, float high, float low);

// The nearest resistance and support around the price, walking the marks in list order (newest
// first): the first high above the price and the first low below it; 0 where none.
void FindResistanceSupport(const std::vector<HighLowMark>& marks, double price, float& resistance, float& support);

// The turning points of the bars: the marks walked from the oldest (the list's end), each found on
// the first bar of its date at or after the bar last marked, which gets the kind appended to its
// turnMark. Marks whose date is not found there leave nothing.
void MarkTurnPoints(std::vector<InductionBar>& bars, const std::vector<HighLowMark>& marks,
    std::vector<TurnPoint>& points);

// The month and year boundaries of the date axis: the first bar of every month carries its month
// ("01" to "12"), and the first bar of a new year its year instead.
class MonthBoundaries {
public:
    // The boundary text of the next bar, given its year and month and the texts to use for them;
    // empty when the bar is not the first of a month.
    std::string Next(int year, int month, const std::string& monthText, const std::string& yearText);

private:
    int m_month { 0 };
    int m_year { 0 };
};
