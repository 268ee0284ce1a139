/*
 * Turns the long and short pool-history messages into one list for display. Both sets of rows are
 * joined and sorted oldest first, because badges and day numbers count upward through a day, and
 * only then is the list turned newest first.
 */
#include "screens/brix/ScoutItems.h"

#include "shell/StringPreset.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kNoType = 0;

struct PeriodTexts {
    const char* period;
    int longText;
    int shortText;
};
constexpr PeriodTexts kPeriods[] = { { "15", 6994, 6998 }, { "30", 6991, 6995 }, { "60", 6992, 6996 }, { "120", 6993, 6997 } };

} // namespace

int ScoutTypeTextId(const std::string& type)
{
    if (type.empty() || (type.front() != 'l' && type.front() != 's'))
        return kNoType;
    const bool isLong = type.front() == 'l';
    // The first letter alone decides the side; the letters after it are skipped unread. "long30"
    // leaves "30" and gives 6991, "short120" leaves "120" and gives 6997.
    const std::size_t from = isLong ? 4 : 5;
    if (type.size() <= from)
        return kNoType;
    const std::string rest = type.substr(from);
    for (const PeriodTexts& each : kPeriods) {
        if (rest == each.period)
            return isLong ? each.longText : each.shortText;
    }
    return kNoType;
}

std::vector<ScoutItem> BuildScoutItems(const std::string& longHistory, const std::string& shortHistory,
    const std::string& timeSuffix)
{
    std::vector<StrategyRow> rows = PoolHistoryRows(longHistory, timeSuffix);
    std::vector<StrategyRow> more = PoolHistoryRows(shortHistory, timeSuffix);
    rows.insert(rows.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    SortOldestFirst(rows);
    NameByDailyRuns(rows);
    std::vector<ScoutItem> items;
    items.reserve(rows.size());
    int32_t ordinal = 0;
    std::string date;
    for (StrategyRow& row : rows) {
        if (row.date != date) {
            date = row.date;
            ordinal = 0;
        }
        ScoutItem& item = items.emplace_back();
        item.ordinal = ++ordinal;
        item.typeText = GetString(ScoutTypeTextId(row.kind));
        // Moved last, because the date and the kind are read from the row above.
        item.row = std::move(row);
    }
    // Newest first: the later date and time of day (the categories are all the pool's).
    std::stable_sort(items.begin(), items.end(), [](const ScoutItem& a, const ScoutItem& b) {
        // Rows of the same moment keep their rising ordinals, as the sort is stable.
        return a.row.date + a.row.time > b.row.date + b.row.time;
    });
    return items;
}
