/*
 * Builds strategy-list rows from JSON messages, feed entries, warnings and surge values, and
 * merges them for display. The builders pass their time text through SetRowMoment, which gives
 * dates and times one fixed shape, so plain text comparison orders them. Pool-history rows need a
 * fixed order of steps: sort oldest first, name by daily runs, then sort newest first.
 * MergeDisplayRows copies the chosen rows out of the finished lists, sorts them and marks where
 * each day begins.
 */
#include "screens/brix/StrategyRow.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"
#include "data/SignalEntry.h"
#include "data/WarningRecord.h"
#include "shell/NumberFormat.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {

constexpr int kValueText = 9;
// "YYYY-MM-DD hh:mm:ss": the date's pieces and the time of day from character 12 on.
constexpr std::size_t kTimeStart = 11;
constexpr std::size_t kTimeLength = 8;

std::string ChildText(TreeNode& node, const char* name)
{
    TreeNode* child = node.FindChild(name);
    return child ? child->value : std::string();
}

// The number at the front of a text; 0 when it does not start with one.
float LeadingFloat(const std::string& text)
{
    return std::strtof(text.c_str(), nullptr);
}

// Year first and fixed widths make text order the same as time order, as long as the rows share
// one suffix.
std::string KeyOf(const StrategyRow& row)
{
    return row.date + row.time;
}

} // namespace

// Rows must come grouped by day, oldest first, since the runs restart whenever the date changes.
// Kinds "long30", "short15", "long60" on one day give "l", "s", "ll".
void NameByDailyRuns(std::vector<StrategyRow>& rows)
{
    std::string date;
    std::string longRun;
    std::string shortRun;
    for (StrategyRow& row : rows) {
        if (row.date != date) {
            date = row.date;
            longRun.clear();
            shortRun.clear();
        }
        // Such a row keeps the name it had and counts toward neither run.
        if (row.kind.empty())
            continue;
        if (row.kind.front() == 'l') {
            longRun += 'l';
            row.name = longRun;
        } else {
            shortRun += row.kind.front();
            row.name = shortRun;
        }
    }
}

std::vector<StrategyRow> PoolHistoryRows(const std::string& message, const std::string& suffix)
{
    std::vector<StrategyRow> rows;
    TreeNode document;
    if (message.empty() || !JsonDocument(&document).ParseObject(message))
        return rows;
    // FindNext carries on the search that FindChild began on document; ReadJson searches only
    // inside the element.
    for (TreeNode* element = document.FindChild("stocks"); element; element = document.FindNext()) {
        StrategyRow row;
        row.category = CategoryPool;
        // A pool row is named by its kind: one without a kind cannot be counted on either side.
        if (row.ReadJson(*element, suffix) && !row.kind.empty())
            rows.push_back(std::move(row));
    }
    return rows;
}

int32_t ChangeColour(float change)
{
    return change > 0 ? kStrategyRiseColour : (change < 0 ? kStrategyFallColour : kStrategyFlatColour);
}

// On false the row is left untouched. The shortest text accepted has 19 characters, 11 before the
// time of day and 8 for it.
bool SetRowMoment(StrategyRow& row, const std::string& timeText, const std::string& suffix)
{
    // A text cut short holds no whole time of day: its pieces would be another field's.
    if (timeText.size() < kTimeStart + kTimeLength)
        return false;
    // The separators are skipped, not copied, so "2024-05-03" and "2024/05/03" both become
    // "2024/05/03" and compare as the same day.
    row.date = timeText.substr(0, 4) + "/" + timeText.substr(5, 2) + "/" + timeText.substr(8, 2);
    row.time = timeText.substr(kTimeStart, kTimeLength) + suffix;
    return true;
}

// The other fields are filled even when the time is too short, so a row is usable only on true.
// The rate is written as it came: "1.5" and "2.3%" make "1.5(2.3%)".
bool StrategyRow::ReadJson(TreeNode& element, const std::string& suffix)
{
    const std::string timeText = ChildText(element, "time");
    price = ChildText(element, "price");
    kind = ChildText(element, "type");
    const std::string spread = ChildText(element, "pxSpread");
    const std::string rate = ChildText(element, "pxSpreadRate");
    change = spread + "(" + rate + ")";
    // A spread with no number at its front counts as 0 and gets the flat colour.
    colour = ChangeColour(LeadingFloat(spread));
    return SetRowMoment(*this, timeText, suffix);
}

std::vector<StrategyRow> TopicRows(const std::string& message, const std::string& name, const std::string& kind,
    int32_t category, const std::string& suffix)
{
    std::vector<StrategyRow> rows;
    TreeNode document;
    if (message.empty() || !JsonDocument(&document).ParseObject(message))
        return rows;
    for (TreeNode* element = document.FindChild("stocks"); element; element = document.FindNext()) {
        StrategyRow row;
        if (!row.ReadJson(*element, suffix))
            continue;
        row.name = name;
        row.kind = kind;
        row.category = category;
        rows.push_back(std::move(row));
    }
    return rows;
}

bool EntryRow(const SignalEntry& entry, const std::string& name, const std::string& kind, int32_t category,
    const std::string& suffix, StrategyRow& row)
{
    // Cleared before the time check, so a caller that passes an old row gets a blank one back on
    // false.
    row = StrategyRow();
    if (!SetRowMoment(row, entry.time, suffix))
        return false;
    row.price = GetString(kValueText, static_cast<double>(entry.price));
    row.change = GetString(kValueText, static_cast<double>(entry.priceSpread)) + "("
        + GetString(kValueText, static_cast<double>(entry.priceSpreadRate)) + "%)";
    row.colour = ChangeColour(entry.priceSpread);
    row.name = name;
    row.kind = kind;
    row.category = category;
    return true;
}

std::vector<StrategyRow> PoolRows(const WarningRecord* warnings, const std::string& longHistory,
    const std::string& shortHistory, const std::string& suffix)
{
    std::vector<StrategyRow> rows;
    if (warnings) {
        // The warning fields are parallel arrays; stopping at the shortest keeps every index
        // inside all five.
        const std::size_t count = std::min({ warnings->types.size(), warnings->times.size(), warnings->prices.size(),
            warnings->priceSpreads.size(), warnings->spreadTexts.size() });
        std::string longRun;
        std::string shortRun;
        for (std::size_t i = 0; i < count; ++i) {
            StrategyRow row;
            // A warning dropped here adds nothing to the runs. Names are counted in the arrays'
            // order, before the rows are sorted.
            if (warnings->types[i].empty() || !SetRowMoment(row, warnings->times[i], suffix))
                continue;
            row.price = StringPrintf("%g", static_cast<double>(warnings->prices[i]));
            row.change = warnings->spreadTexts[i];
            row.colour = ChangeColour(warnings->priceSpreads[i]);
            row.kind = warnings->types[i];
            row.category = CategoryPool;
            if (row.kind.front() == 'l') {
                longRun += 'l';
                row.name = longRun;
            } else {
                shortRun += row.kind.front();
                row.name = shortRun;
            }
            rows.push_back(std::move(row));
        }
        SortNewestFirst(rows);
    }
    // Today's warnings are the newest day's signals: the histories' rows of that day would list them twice.
    const std::string newestDay = rows.empty() ? std::string() : rows.front().date;
    std::vector<StrategyRow> history;
    for (const std::string* message : { &longHistory, &shortHistory }) {
        for (StrategyRow& row : PoolHistoryRows(*message, suffix)) {
            // With no warning rows newestDay is empty and no history row is dropped, since a date
            // from SetRowMoment always holds its slashes.
            if (row.date != newestDay)
                history.push_back(std::move(row));
        }
    }
    SortOldestFirst(history);
    NameByDailyRuns(history);
    SortNewestFirst(history);
    rows.insert(rows.end(), std::make_move_iterator(history.begin()), std::make_move_iterator(history.end()));
    return rows;
}

bool EnergySurgeRow(const std::string& triggerTime, float price, float change, float rate, const std::string& name,
    const std::string& suffix, StrategyRow& row)
{
    row = StrategyRow();
    if (!SetRowMoment(row, triggerTime, suffix))
        return false;
    row.name = name;
    row.price = StringPrintf("%.02f", static_cast<double>(price));
    // A change that shows as 0.00 has no sign and no colour.
    const ShownChange shown = ChangeAndPercentText(change, rate);
    row.change = shown.text;
    row.colour = ChangeColour(static_cast<float>(shown.sign));
    row.kind = "l";
    row.category = CategoryEnergySurge;
    return true;
}

// Rows of the same moment and category keep their incoming order, here and in SortOldestFirst, so
// the two are not exact mirrors for such ties.
void SortNewestFirst(std::vector<StrategyRow>& rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const StrategyRow& a, const StrategyRow& b) {
        const std::string ka = KeyOf(a);
        const std::string kb = KeyOf(b);
        return ka != kb ? ka > kb : a.category > b.category;
    });
}

void SortOldestFirst(std::vector<StrategyRow>& rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const StrategyRow& a, const StrategyRow& b) {
        const std::string ka = KeyOf(a);
        const std::string kb = KeyOf(b);
        return ka != kb ? ka < kb : a.category < b.category;
    });
}

// Code 0 takes every list. Code 2 takes list 2 with rows of kind "l", 12 the same list with "s",
// and 13 the pool rows whose kind starts with 's'. From digit 4 on the side is ignored, so 14
// shows what 4 shows. A code such as 10 matches no digit and gives no rows.
std::vector<StrategyRow> MergeDisplayRows(const StrategyLists& lists, int code)
{
    std::vector<StrategyRow> rows;
    const bool sided = code > 0;
    const char side = code / 10 != 0 ? 's' : 'l';
    for (int digit = 1; digit <= static_cast<int>(lists.size()); ++digit) {
        const std::vector<StrategyRow>* list = lists[static_cast<std::size_t>(digit - 1)];
        if (!list || (code != 0 && code % 10 != digit))
            continue;
        for (const StrategyRow& row : *list) {
            // The side applies to the turnover, infantry and pool lists only; a pool row's kind may
            // carry more than its side's letter.
            const bool shown = !sided || digit > 3 || (digit == 3 ? !row.kind.empty() && row.kind.front() == side
                                                                 : row.kind == std::string(1, side));
            if (shown)
                rows.push_back(row);
        }
    }
    SortNewestFirst(rows);
    std::string date;
    for (StrategyRow& row : rows) {
        // Set on the copies and after the sort, since the flag depends on the row above. The date
        // starts empty, so the first row is flagged.
        row.firstOfDate = row.date != date;
        date = row.date;
    }
    return rows;
}
