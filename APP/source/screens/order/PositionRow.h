#pragma once
// One holding in the order-entry screen's upper list: the shares held plus the day's net fills, their
// cost, the live price, market value, profit and profit rate; and the totals row under the list.
#include <string>
#include <vector>

class GameCenter;

struct PositionRow {
    // The live match price: value, profit and rate follow it.
    void RefreshQuote(double matchPrice);
    // A cost the day's sales brought to 0 or below gives no rate.
    bool HasRate() const { return cost > 0; }

    int top { 0 };
    int height { 0 };
    std::string symbol;
    std::string name;
    double price { 0 };
    double value { 0 };
    int shares { 0 };
    double cost { 0 };
    double avgCost { 0 };
    double profit { 0 };
    double profitRate { 0 };
};

// A row for every record of the hub's pool and holdings with shares left ("amt" plus the day's net
// fills above 0), in the hub's order; it starts with the service's price, profit and rate.
std::vector<PositionRow> BuildPositionRows(GameCenter& hub);

// The totals row's texts: cost, market value, profit (grouped, no decimals) and the profit rate in
// percent with two decimals ("- -" without cost).
struct PositionTotals {
    explicit PositionTotals(const std::vector<PositionRow>& rows);

    std::string CostText() const;
    std::string ValueText() const;
    std::string ProfitText() const;
    std::string RateText() const;

    double cost { 0 };
    double value { 0 };
};
