/*
 * Turns one comparison record into numbers in table order and each number into its cell text; the
 * array order must match the title texts counted up from kFirstTitleText.
 */
#include "screens/marketlists/CompareItems.h"

#include "data/GeneRecords.h"

#include <cstdio>

namespace compare_items {

std::array<double, kCount> ValuesOf(const GameCenter::GeneCompareData& r)
{
    // PEG stands tenth, at index 9, the line kPegLine names.
    return { r.EPS, r.YoY_data, r.YoY_month, r.YoY_year, r.gross_margin, r.operating_profit_ratio, r.income_margin,
        r.PER, r.PB, r.PEG, r.close_price, r.yield1, r.yield5, r.net_profit_after_tax, r.ROE, r.ROA,
        r.contract_liabilities, r.capital_expenditures * -1.0, r.equity, r.receivables_turnover_ratio,
        r.inventory_turnover };
}

std::string ValueText(int line, double value)
{
    if (line == kPegLine && value < 0)
        return "-";
    char text[64];
    std::snprintf(text, sizeof text, "%.02f", value);
    return text;
}

} // namespace compare_items
