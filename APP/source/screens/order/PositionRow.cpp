#include "screens/order/PositionRow.h"

#include "data/GameCenter.h"
#include "data/TradingRecords.h"
#include "shell/NumberFormat.h"

namespace {

std::string Grouped(double value, int decimals)
{
    std::string out;
    FormatNumberGroupedUnsigned(value, decimals, out);
    return out;
}

} // namespace

void PositionRow::RefreshQuote(double matchPrice)
{
    price = matchPrice;
    value = shares * price;
    profit = value - cost;
    profitRate = HasRate() ? profit / cost * 100.0 : 0;
}

std::vector<PositionRow> BuildPositionRows(GameCenter& hub)
{
    std::vector<PositionRow> rows;
    // The replies rewrite the rows in place under this lock: every field is read under it.
    CS_AutoLock guard(hub.inventoryList.lock);
    for (const RefPtr<GameCenter::InventoryData>& record : hub.inventoryList.records) {
        if (!record || record->amt + record->filledShares <= 0)
            continue;
        PositionRow row;
        row.symbol = record->stock_code;
        row.name = record->stock_name;
        row.shares = record->amt + record->filledShares;
        row.price = record->price;
        row.value = row.shares * record->price;
        row.cost = record->amt_cost + record->filledCost;
        row.avgCost = row.cost / row.shares;
        row.profit = record->ur_profit;
        row.profitRate = record->ur_profit_rate;
        rows.push_back(std::move(row));
    }
    return rows;
}

PositionTotals::PositionTotals(const std::vector<PositionRow>& rows)
{
    for (const PositionRow& row : rows) {
        cost += row.cost;
        value += row.value;
    }
}

std::string PositionTotals::CostText() const
{
    return Grouped(cost, 0);
}

std::string PositionTotals::ValueText() const
{
    return Grouped(value, 0);
}

std::string PositionTotals::ProfitText() const
{
    return Grouped(value - cost, 0);
}

std::string PositionTotals::RateText() const
{
    return cost > 0 ? Grouped((value - cost) / cost * 100.0, 2) : std::string("- -");
}
