#pragma once
// What the main frame hands the K-line detail page and the technical-chart page before it shows
// them: the stock and the period to open on.
#include <string>

class PeriodChartPage {
public:
    virtual ~PeriodChartPage() = default;

    virtual void OpenStock(const std::string& symbol, int period) = 0;
};
