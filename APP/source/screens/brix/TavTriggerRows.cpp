#include "screens/brix/TavTriggerRows.h"

#include "data/StockListRecords.h"
#include "ui/StockInfo.h"

#include <algorithm>

namespace {

// The closing list's signals are stamped 14:00: they have no time of their own.
constexpr const char* kClosingTime = "1400";

} // namespace

bool MakeTavTriggerRow(const GameCenter::StrategyHistory& record, const std::vector<StrategyTitle>& titles,
    TriggerRecord& row)
{
    if (!MakeTriggerRow(record, titles, row))
        return false;
    if (record.key.compare(8, 4, kClosingTime) == 0)
        row.timeText.clear();
    const bool listed = std::any_of(titles.begin(), titles.end(),
        [&record](const StrategyTitle& title) { return title.strategyId == record.id; });
    // A strategy the table does not list keeps the record's own name, in white: its direction is
    // not known.
    if (!listed)
        row.titleColor = StockInfo::kWhite;
    return true;
}

std::vector<SignalType> TavSignalTypes(const std::vector<StrategyTitle>& titles, int tab)
{
    std::vector<SignalType> types;
    if (tab != 1 && tab != 2)
        return types;
    const int kind = tab - 1;
    for (const StrategyTitle& title : titles) {
        if (title.direction == kind)
            types.push_back({ title.strategyId, title.title, {} });
    }
    return types;
}
