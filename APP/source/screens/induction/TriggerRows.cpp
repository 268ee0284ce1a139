/*
 * Turns strategy-history records into the rows of a trigger list and paints them. A row is made by
 * MakeTriggerRow, then the whole list is sorted, filtered and laid out, in that order, before
 * StampTriggerRows draws it. The steps share their state through the rows: the filter sets
 * visible, and the layout gives top, height and date header to visible rows alone. The titles and
 * the filter's strategy types come from the string table.
 */
#include "screens/induction/TriggerRows.h"

#include "Plinth/base/TextConvert.h"
#include "data/StockListRecords.h"
#include "shell/NumberFormat.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "ui/ChartPainter.h"
#include "ui/StockInfo.h"
#include "Plinth/ui/VC_Label.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kRiseMark = 1;
constexpr int kFallMark = 2;
constexpr int kPriceFormat = 9;
constexpr int kTriggerSuffix = 18;
constexpr int kLongPrefix = 19;
constexpr int kShortPrefix = 20;
// "YYYYMMDDhhmm" at least.
constexpr std::size_t kDateTimeLength = 12;

// One run of strategy types under a filter tab: the text put before each name, and the numbers of
// the name texts. The id of a type is the text after its name, hence the steps of three or more
// between numbers.
struct TypeGroup {
    int tab;
    int prefix;
    std::vector<int> texts;
};

// The order here is the order of the shown list: in both tabs the long group stands before the
// short one.
const std::array<TypeGroup, 4> kTypeGroups { {
    { 1, kLongPrefix, { 701, 704, 707, 710, 713, 716, 719, 722, 725, 728 } },
    { 1, kShortPrefix, { 741, 744, 747, 750, 753, 756, 759, 762, 765 } },
    { 2, kLongPrefix, { 781, 784, 787 } },
    { 2, kShortPrefix, { 791, 794, 797 } },
} };

int TextNumber(int id)
{
    int value = 0;
    ExtractInt(GetString(id), value);
    return value;
}

} // namespace

// With the default table, title 2 takes texts 40007, 40008 and 40009. A negative count gives no
// titles, and one above the limit is cut to it, so a bad count text cannot start a huge run of
// lookups.
std::vector<StrategyTitle> LoadStrategyTitles(int countText)
{
    const int count = std::clamp(TextNumber(countText), 0, kMaxStrategyTitles);
    std::vector<StrategyTitle> titles;
    titles.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int text = countText + 1 + 3 * i;
        titles.push_back({ GetString(text), GetString(text + 1), TextNumber(text + 2) });
    }
    return titles;
}

bool MakeTriggerRow(const GameCenter::StrategyHistory& record, const std::vector<StrategyTitle>& titles,
    TriggerRecord& row)
{
    const std::string& key = record.key;
    // Checked before the key is cut up, since substr throws when its start lies past the end. A
    // record turned away here leaves the caller's row as it was.
    if (key.size() < kDateTimeLength)
        return false;
    // Clears what a reused row held, which also makes it visible and no date header until the
    // filter and the layout run.
    row = TriggerRecord {};
    row.strategyId = record.id;
    // If two titles carry the same id, the first in table order wins. A match with an empty title
    // counts as no match below.
    const auto titled = std::find_if(titles.begin(), titles.end(),
        [&](const StrategyTitle& title) { return title.strategyId == record.id; });
    if (titled != titles.end() && !titled->title.empty()) {
        row.title = titled->title;
        row.titleColor = titled->direction == 0 ? StockInfo::kRed : StockInfo::kGreen;
    } else {
        // Ids of long strategies carry "1" as their second character.
        row.title = record.name;
        row.titleColor = record.id.size() >= 2 && record.id[1] == '1' ? StockInfo::kRed : StockInfo::kGreen;
    }
    row.dateText = key.substr(0, 4) + "/" + key.substr(4, 2) + "/" + key.substr(6, 2);
    // Characters 8 to 11 are the hour and minute: "0932" gives "09:32" and then the suffix.
    row.timeText = key.substr(8, 2) + ":" + key.substr(10, 2) + GetString(kTriggerSuffix);
    row.priceText = GetString(kPriceFormat, static_cast<double>(record.price));
    // A change that shows as 0.00 has no sign, no mark and no colour.
    const int sign = ShownSign(record.change, 2);
    row.changeText = StringPrintf("%.02f(%.02f%%)", ShownValue(record.change, 2), sign == 0 ? 0.0 : ShownValue(record.changeRate, 2));
    if (sign < 0) {
        row.changeText += GetString(kFallMark);
        row.changeColor = StockInfo::kGreen;
    } else if (sign > 0) {
        row.changeText += GetString(kRiseMark);
        row.changeColor = StockInfo::kRed;
    } else {
        row.changeColor = StockInfo::kWhite;
    }
    return true;
}

// Comparing as text gives time order because the year, month, day, hour and minute are zero-padded
// to fixed widths. Ids are compared as text too, so "9" comes before "10". Rows equal in both keep
// the order they came in.
void SortTriggerRows(std::vector<TriggerRecord>& rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const TriggerRecord& a, const TriggerRecord& b) {
        const int byTime = (a.dateText + a.timeText).compare(b.dateText + b.timeText);
        if (byTime != 0)
            return byTime > 0;
        return a.strategyId > b.strategyId;
    });
}

// The title of each type stays empty; rows are matched by strategy id.
std::vector<SignalType> SignalTypesOfTab(int tab)
{
    std::vector<SignalType> types;
    for (const TypeGroup& group : kTypeGroups) {
        if (group.tab != tab)
            continue;
        const std::string prefix = GetString(group.prefix);
        for (int text : group.texts)
            types.push_back({ GetString(text + 1), prefix + GetString(text), {} });
    }
    return types;
}

void FilterTriggerRows(std::vector<TriggerRecord>& rows, const std::string* strategyId)
{
    for (TriggerRecord& row : rows)
        row.visible = !strategyId || row.strategyId == *strategyId;
}

// Run it after sorting and filtering: a change of either moves the rows and their date headers.
// With a row height of 40 and the second of three rows hidden, the tops are 0 and 40 and the
// result is 80. Hidden rows keep their former place.
int LayoutTriggerRows(std::vector<TriggerRecord>& rows, int rowHeight)
{
    int y = 0;
    const std::string* previousDate = nullptr;
    for (TriggerRecord& row : rows) {
        if (!row.visible)
            continue;
        row.top = y;
        row.height = rowHeight;
        row.dateHeader = !previousDate || row.dateText != *previousDate;
        previousDate = &row.dateText;
        y += rowHeight;
    }
    return y;
}

// The lowest byte is red: 0x0000ff gives pure red and 0xff0000 pure blue.
ColorF PackedRgbColour(int32_t packed)
{
    return { static_cast<float>(packed & 0xff) / 255.0f, static_cast<float>((packed >> 8) & 0xff) / 255.0f,
        static_cast<float>((packed >> 16) & 0xff) / 255.0f, 1.0f };
}

void StampTriggerRows(ChartPainter& painter, const std::vector<TriggerRecord>& rows, const TriggerRowTemplates& t,
    int offset, int listHeight)
{
    // Leaves out a template the layout does not have, so callers need no null checks.
    const auto stamp = [&painter](VC_Control* control, int d, const std::string* caption, const ColorF* colour) {
        if (control)
            painter.Stamp(*control, control->GetLeft(), control->GetTop() + d, caption, colour);
    };
    for (const TriggerRecord& row : rows) {
        if (!row.visible)
            continue;
        const int d = row.top - offset;
        // Rows partly in view are drawn. At offset 100 a row 40 high with top 80 starts at -20 and
        // shows its lower half; one with top 60 ends exactly at 0 and is skipped.
        if (!(d < listHeight && d + row.height > 0))
            continue;
        // The side strip is stamped twice, its copies touching the left and right edges of the
        // date caption. If the strip or the caption is missing, the row gets the plain separator
        // instead.
        if (row.dateHeader && t.triggerPanel && t.triggerLabel) {
            const int sideWidth = t.triggerPanel->GetWidth();
            painter.Stamp(*t.triggerPanel, t.triggerLabel->GetLeft() - sideWidth, t.triggerPanel->GetTop() + d, nullptr, nullptr);
            painter.Stamp(*t.triggerPanel, t.triggerLabel->GetLeft() + t.triggerLabel->GetWidth(), t.triggerPanel->GetTop() + d,
                nullptr, nullptr);
            stamp(t.triggerLabel, d, &row.dateText, nullptr);
        } else {
            stamp(t.linePanel, d, nullptr, nullptr);
        }
        const ColorF titleColour = PackedRgbColour(row.titleColor);
        stamp(row.scout && t.scoutLabel ? t.scoutLabel : t.nameLabel, d, &row.title, &titleColour);
        stamp(t.messageLabel, d, nullptr, nullptr);
        stamp(t.stateLabel, d, nullptr, nullptr);
        // An empty time differs from "14" as well, so it needs its own test.
        if (t.timeOnEveryRow || (!row.timeText.empty() && row.timeText.compare(0, 2, "14") != 0))
            stamp(t.timeLabel, d, &row.timeText, nullptr);
        const ColorF changeColour = PackedRgbColour(row.changeColor);
        stamp(t.priceLabel, d, &row.priceText, &changeColour);
        stamp(t.decLabel, d, &row.changeText, &changeColour);
    }
}
