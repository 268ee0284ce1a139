/*
 * Turns preset texts into the lines of the financial statements and fills each line with quarterly
 * and yearly values. LoadFinanceItems must come first, since BuildFinanceValues only fills the
 * items it is given. For each item and performance record the item's code is looked up in the rule
 * tables, which name the record columns to show or combine; AccumulateFinanceTrailing then forms
 * the four-quarter and year values. The calculations expect records from newest to oldest, and
 * entry j of an item's values belongs to record j.
 */
#include "screens/finance/FinanceItems.h"

#include "data/FundamentalsRecords.h"
#include "Plinth/base/TextConvert.h"
#include "shell/IntSplitter.h"
#include "shell/StringPreset.h"
#include "shell/TextSplitter.h"

#include <cmath>
#include <map>
#include <optional>

namespace {

using FinanceRecord = GameCenter::PerformanceData;
using FinanceRecords = std::vector<RefPtr<FinanceRecord>>;

// A column of 2500000 is thus shown as 25.
constexpr double kFinanceUnit = 100000.0; // thousands of dollars to hundred millions

// Text from which ExtractInt stores no number gives 0.
int FinanceNumber(std::string_view text)
{
    int value = 0;
    ExtractInt(text, value);
    return value;
}

// Slot 0 stands for a line without a chart series; the series use slots 1 to 5.
struct FinanceRule {
    int column;
    int slot;
};

// Codes that show one column in hundred millions, and the chart series among them.
const std::map<int, FinanceRule>& FinanceSingleColumns()
{
    static const std::map<int, FinanceRule> rules = {
        { 0, { 1, 0 } }, { 2, { 35, 0 } }, { 4, { 50, 0 } }, { 5, { 51, 0 } }, { 6, { 52, 0 } }, { 7, { 53, 0 } },
        { 9, { 39, 0 } }, { 10, { 91, 0 } }, { 14, { 43, 0 } }, { 15, { 44, 0 } }, { 16, { 40, 0 } },
        { 17, { 55, 0 } }, { 19, { 36, 0 } }, { 20, { 56, 0 } }, { 21, { 57, 0 } }, { 22, { 58, 0 } },
        { 23, { 79, 0 } }, { 25, { 59, 0 } }, { 26, { 60, 0 } }, { 27, { 61, 0 } }, { 28, { 62, 0 } },
        { 29, { 63, 0 } }, { 30, { 6, 0 } }, { 32, { 64, 0 } }, { 33, { 65, 0 } }, { 36, { 66, 0 } },
        { 37, { 67, 0 } }, { 38, { 68, 0 } }, { 41, { 33, 0 } }, { 42, { 69, 0 } }, { 43, { 70, 0 } },
        { 47, { 7, 0 } }, { 48, { 92, 0 } }, { 49, { 93, 0 } }, { 51, { 114, 0 } }, { 52, { 115, 0 } },
        { 53, { 116, 0 } }, { 154, { 72, 0 } }, { 157, { 16, 0 } }, { 204, { 21, 0 } }, { 207, { 90, 0 } },
        { 210, { 74, 0 } }, { 211, { 75, 0 } }, { 212, { 76, 0 } },
        { 1, { 4, 1 } }, { 24, { 5, 3 } }, { 35, { 34, 4 } }, { 40, { 45, 5 } },
        { 151, { 13, 1 } }, { 152, { 14, 2 } }, { 153, { 15, 3 } }, { 158, { 17, 4 } }, { 159, { 47, 5 } },
        { 201, { 18, 1 } }, { 202, { 19, 2 } }, { 203, { 20, 3 } }, { 205, { 73, 4 } },
    };
    return rules;
}

// Codes that show one column as it is sent (ratios, per-share figures).
const std::map<int, int>& FinancePlainColumns()
{
    static const std::map<int, int> columns = { { 160, 10 }, { 251, 41 }, { 257, 23 }, { 258, 22 }, { 260, 46 },
        { 261, 31 }, { 262, 29 }, { 263, 30 } };
    return columns;
}

// When a combined value counts as missing: Any if at least one of its columns is empty, Both if
// all of them are, however many there are, First if the first added column is, and Never in no
// case.
enum class FinanceMissing { Any, Both, Never, First };

// The added columns less the subtracted ones. A rule with First needs at least one added column,
// because its first entry is read.
struct FinanceCombination {
    std::vector<int> plus;
    std::vector<int> minus;
    FinanceMissing missing;
};

const std::map<int, FinanceCombination>& FinanceCombinations()
{
    static const std::map<int, FinanceCombination> rules = {
        { 3, { { 50, 51, 52, 53 }, {}, FinanceMissing::Any } },
        { 8, { { 54, 38 }, {}, FinanceMissing::Any } },
        { 11, { { 81, 77 }, {}, FinanceMissing::Both } },
        { 12, { { 1 }, { 4 }, FinanceMissing::Any } },
        { 13, { { 91, 43, 44, 40, 55 }, {}, FinanceMissing::Never } },
        { 18, { { 56, 36 }, {}, FinanceMissing::Any } },
        { 34, { { 5 }, { 59, 60, 61, 62, 63, 64, 65 }, FinanceMissing::First } },
        { 39, { { 34 }, { 66, 67, 68 }, FinanceMissing::First } },
        { 44, { { 45 }, { 33, 69, 70 }, FinanceMissing::First } },
        { 45, { { 3 }, { 45 }, FinanceMissing::Any } },
        { 46, { { 2 }, {}, FinanceMissing::Never } },
        { 50, { { 92, 33, 93 }, {}, FinanceMissing::Any } },
        { 54, { { 107, 106 }, {}, FinanceMissing::Both } },
        { 55, { { 78, 77 }, {}, FinanceMissing::Both } },
        { 155, { { 84 }, { 85 }, FinanceMissing::Both } },
        { 156, { { 16 }, { 15, 72, 86 }, FinanceMissing::First } },
    };
    return rules;
}

// Four-quarter ratio codes: the quarter's own ratio column, and the ratio of two sums over the
// quarter and the three before it.
struct FinanceFourQuarterRatio {
    int column;
    int numerator;
};
const std::map<int, FinanceFourQuarterRatio>& FinanceFourQuarterRatios()
{
    static const std::map<int, FinanceFourQuarterRatio> rules = { { 252, { 25, 14 } }, { 253, { 26, 15 } }, { 254, { 27, 16 } },
        { 255, { 28, 17 } } };
    return rules;
}

// Code 256 belongs to the range but not to the table above: its four-quarter figure is a growth
// rate made by FinanceEpsGrowth. AccumulateFinanceTrailing uses this test to leave the prepared
// ratios alone.
bool IsFinanceFourQuarterRatio(int code)
{
    return code >= 252 && code <= 256;
}

double FinanceCol(const FinanceRecord& r, int c)
{
    return r.column[static_cast<std::size_t>(c)];
}

bool FinanceEmpty(const FinanceRecord& r, int c)
{
    return r.columnEmpty[static_cast<std::size_t>(c)];
}

// Code 12 is column 1 less column 4: 900000 and 400000 give 5 after the unit division. With Both,
// as in code 11, one filled column is enough for the value to be shown.
FinanceQuarterValue FinanceCombined(const FinanceRecord& r, const FinanceCombination& rule)
{
    FinanceQuarterValue v;
    double sum = 0;
    int empty = 0;
    for (int c : rule.plus) {
        sum += FinanceCol(r, c);
        empty += FinanceEmpty(r, c) ? 1 : 0;
    }
    for (int c : rule.minus) {
        sum -= FinanceCol(r, c);
        empty += FinanceEmpty(r, c) ? 1 : 0;
    }
    v.value = sum / kFinanceUnit;
    const int count = static_cast<int>(rule.plus.size() + rule.minus.size());
    switch (rule.missing) {
    case FinanceMissing::Any: v.missing = empty > 0; break;
    case FinanceMissing::Both: v.missing = empty == count; break;
    case FinanceMissing::Never: v.missing = false; break;
    case FinanceMissing::First: v.missing = FinanceEmpty(r, rule.plus.front()); break;
    }
    return v;
}

// The ratio of two column sums over records i to i + 3 (fewer at the end), in percent; missing
// when a column it needs is empty or the denominator is 0.
void FinanceSumRatio(const FinanceRecords& records, std::size_t i, int numerator, int denominator, FinanceQuarterValue& v)
{
    double top = 0, bottom = 0;
    bool empty = false;
    // Sums are divided, not ratios averaged: numerators 10, 20, 30, 40 over 50, 100, 150, 200 give
    // 100 / 500, or 20 percent. Near the end fewer than four records are summed, but
    // AccumulateFinanceTrailing later marks those last three entries as missing.
    for (std::size_t k = i; k < records.size() && k < i + 4; ++k) {
        top += FinanceCol(*records[k], numerator);
        bottom += FinanceCol(*records[k], denominator);
        empty = empty || FinanceEmpty(*records[k], numerator) || FinanceEmpty(*records[k], denominator);
    }
    v.trailingMissing = empty || bottom == 0;
    v.trailing = v.trailingMissing ? 0 : top / bottom * 100;
}

float FinanceParValue(LockedRecordList<GameCenter::BasicData>& basic, const std::string& key)
{
    // The first four characters of the period select the basic record. If there is none for them,
    // the last record in the list stands in. With no record at all the result is 0, which the
    // caller treats as no par value.
    RefPtr<GameCenter::BasicData> record = basic.FindByKey(key.substr(0, 4));
    if (!record) {
        const int count = basic.Count();
        if (count > 0)
            record = basic.At(static_cast<std::size_t>(count - 1));
    }
    return record ? record->column24 : 0.0f;
}

// The growth of the parent's four-quarter earnings per share (share capital over par value) from
// the four quarters to record i + 1 to those to record i, in percent.
void FinanceEpsGrowth(const FinanceRecords& records, std::size_t i, LockedRecordList<GameCenter::BasicData>& basic, FinanceQuarterValue& v)
{
    // Set first, so that each early return below leaves the growth marked as missing.
    v.trailingMissing = true;
    // The earlier window covers records i + 1 to i + 4, so five records are needed: with exactly
    // five, only the newest quarter gets a growth value.
    if (i + 4 >= records.size())
        return;
    // Capital is summed over the four quarters like the earnings, which makes the result a quarter
    // of the earnings per average share count. That factor is the same in both windows and cancels
    // in the growth rate. Earnings of 400 with summed capital 4000 and par 10 give 400 / 400 = 1.
    const auto perShare = [&](std::size_t from, float par) -> std::optional<float> {
        float earnings = 0, capital = 0;
        for (std::size_t k = from; k < from + 4; ++k) {
            if (FinanceEmpty(*records[k], 47) || FinanceEmpty(*records[k], 33))
                return std::nullopt;
            earnings += static_cast<float>(FinanceCol(*records[k], 47));
            capital += static_cast<float>(FinanceCol(*records[k], 33));
        }
        if (capital == 0 || par == 0)
            return std::nullopt;
        return earnings / (capital / par);
    };
    // Each window uses the par value for its own newest quarter, so a changed par value is
    // reflected in the share count.
    const auto now = perShare(i, FinanceParValue(basic, records[i]->column0));
    const auto before = perShare(i + 1, FinanceParValue(basic, records[i + 1]->column0));
    if (!now || !before || *before == 0)
        return;
    // From 0.8 to 1 per share is a growth of 25 percent. An earlier value of 0 has returned above,
    // before the division.
    v.trailing = static_cast<double>((*now / *before - 1.0f) * 100.0f);
    v.trailingMissing = false;
}

// The value element of record i for the item, or false for a code that carries none.
bool FinanceQuarterValueOf(FinanceItem& item, const FinanceRecords& records, std::size_t i, LockedRecordList<GameCenter::BasicData>& basic,
    FinanceQuarterValue& v)
{
    const FinanceRecord& r = *records[i];
    const int code = item.code;
    // The tables are tried in turn and the first match wins, so a code should stand in one table
    // only; a second entry in a later table would never be reached.
    if (auto it = FinanceSingleColumns().find(code); it != FinanceSingleColumns().end()) {
        v.value = FinanceCol(r, it->second.column) / kFinanceUnit;
        v.missing = FinanceEmpty(r, it->second.column);
        return true;
    }
    if (auto it = FinancePlainColumns().find(code); it != FinancePlainColumns().end()) {
        v.value = FinanceCol(r, it->second);
        v.missing = FinanceEmpty(r, it->second);
        return true;
    }
    if (auto it = FinanceCombinations().find(code); it != FinanceCombinations().end()) {
        v = FinanceCombined(r, it->second);
        return true;
    }
    if (auto it = FinanceFourQuarterRatios().find(code); it != FinanceFourQuarterRatios().end()) {
        v.value = FinanceCol(r, it->second.column);
        v.missing = FinanceEmpty(r, it->second.column);
        // Column 13 is the denominator of all the table's four-quarter ratios. The quarter's own
        // ratio comes ready from its column and is not computed.
        FinanceSumRatio(records, i, it->second.numerator, 13, v);
        return true;
    }
    // The oldest record has no quarter before it to compare with.
    const bool last = i + 1 >= records.size();
    switch (code) {
    case 256:
        v.value = FinanceCol(r, 11);
        v.missing = FinanceEmpty(r, 11);
        FinanceEpsGrowth(records, i, basic, v);
        return true;
    case 206:
        // The change of column 35 since the quarter before: 700000 after 500000 gives 2. The
        // oldest quarter has nothing to subtract and is marked missing.
        v.value = last ? 0 : (FinanceCol(r, 35) - FinanceCol(*records[i + 1], 35)) / kFinanceUnit;
        v.missing = FinanceEmpty(r, 35) || last;
        return true;
    case 259: {
        // Revenue over the average receivables of the quarter and the one before.
        const double average = last ? 0.5 * FinanceCol(r, 38) : 0.5 * (FinanceCol(r, 38) + FinanceCol(*records[i + 1], 38));
        v.missing = FinanceEmpty(r, 13) || FinanceEmpty(r, 38) || (!last && FinanceEmpty(*records[i + 1], 38)) || average == 0;
        v.value = average == 0 ? 0 : FinanceCol(r, 13) / average;
        return true;
    }
    case 264:
        // A zero in column 5 is treated like an empty one, which also keeps it out of the division
        // below.
        v.missing = FinanceEmpty(r, 18) || FinanceEmpty(r, 5) || FinanceCol(r, 5) == 0;
        v.value = FinanceCol(r, 5) == 0 ? 0 : FinanceCol(r, 18) * 100 / FinanceCol(r, 5);
        return true;
    // Codes without a rule, such as 31 and 208, end here. The outcome depends on the code alone
    // and not on the record, so an item gets either a value for every record or none.
    default:
        return false;
    }
}

} // namespace

std::vector<FinanceItem> LoadFinanceItems(int indentUnit, int nameWidth)
{
    std::vector<FinanceItem> items;
    // The preset lists the text numbers of the statements. Each number leads to a head text whose
    // first piece is the count of its lines, and the lines themselves are the texts numbered
    // directly after the head.
    const IntSplitter statements(GetString(8599), ',');
    for (unsigned k = 0; k < statements.Count(); ++k) {
        const int text = statements.Value(k);
        const TextSplitter head(GetString(text), ',');
        const int count = head.Count() > 0 ? FinanceNumber(*head.Piece(0)) : 0;
        for (int h = 0; h < count; ++h) {
            const TextSplitter line(GetString(text + 1 + h), ',');
            // A line needs its tag (level in its second character), code and name.
            if (line.Count() < 3 || line.Piece(0)->size() < 2)
                continue;
            // The digit sets the depth from 0 to 8; other characters drop the line. With an indent
            // unit of 10 and a name width of 200, level 3 is indented by 30 and keeps 170 for the
            // name, so the names all end at the same right edge.
            const int level = (*line.Piece(0))[1] - '0';
            if (level < 0 || level >= 9)
                continue;
            FinanceItem item;
            // This is the statement's position in the list, the same index FinanceSeriesCaptions
            // takes, and not its text number.
            item.statementIndex = static_cast<int>(k);
            item.indent = level * indentUnit;
            item.nameWidth = nameWidth - item.indent;
            item.name = *line.Piece(2);
            item.code = FinanceNumber(*line.Piece(1));
            item.extra = line.Count() > 3 ? FinanceNumber(*line.Piece(3)) : 0;
            if (auto it = FinanceSingleColumns().find(item.code); it != FinanceSingleColumns().end())
                item.seriesSlot = it->second.slot;
            // Codes 12 and 208 are not in the single-column table, the only one that carries
            // slots, so theirs are set here.
            if (item.code == 12)
                item.seriesSlot = 2;
            else if (item.code == 208)
                item.seriesSlot = 5;
            item.noData = item.code == 31;
            items.push_back(std::move(item));
        }
    }
    return items;
}

// Reads the same head text as LoadFinanceItems but skips its first piece, the line count. At most
// five captions are returned, as many as there are series slots, and none for an index outside the
// list.
std::vector<std::string> FinanceSeriesCaptions(int statement)
{
    const IntSplitter statements(GetString(8599), ',');
    if (statement < 0 || static_cast<unsigned>(statement) >= statements.Count())
        return {};
    const TextSplitter head(GetString(statements.Value(static_cast<unsigned>(statement))), ',');
    std::vector<std::string> captions;
    for (unsigned i = 1; i < head.Count() && i <= 5; ++i)
        captions.push_back(*head.Piece(i));
    return captions;
}

void BuildFinanceValues(std::vector<FinanceItem>& items, LockedRecordList<GameCenter::PerformanceData>& performance,
    LockedRecordList<GameCenter::BasicData>& basic)
{
    FinanceRecords records;
    for (int i = 0, n = performance.Count(); i < n; ++i) {
        RefPtr<FinanceRecord> record = performance.At(static_cast<std::size_t>(i));
        // Reading ends at a gap instead of skipping it, because the rules take record i + 1 as the
        // quarter before record i.
        if (!record)
            break;
        records.push_back(std::move(record));
    }
    // The lists are emptied first, so building again replaces the old values instead of adding to
    // them.
    for (FinanceItem& item : items) {
        item.quarterPeriods.clear();
        item.quarterValues.clear();
        item.yearPeriods.clear();
        item.yearValues.clear();
        for (std::size_t i = 0; i < records.size(); ++i) {
            // The period is stored even if the code has no rule, so quarterPeriods can be filled
            // while quarterValues stays empty.
            item.quarterPeriods.push_back(FinanceNumber(records[i]->column0));
            FinanceQuarterValue value;
            if (FinanceQuarterValueOf(item, records, i, basic, value))
                item.quarterValues.push_back(value);
        }
    }
    AccumulateFinanceTrailing(items);
}

// Entry j and the three after it form a four-quarter window ending at quarter j. The year lists
// are rebuilt from the windows that end in a fourth quarter.
void AccumulateFinanceTrailing(std::vector<FinanceItem>& items)
{
    for (FinanceItem& item : items) {
        item.yearPeriods.clear();
        item.yearValues.clear();
        const int n = static_cast<int>(item.quarterValues.size());
        for (int j = 0; j < n; ++j) {
            FinanceQuarterValue& v = item.quarterValues[static_cast<std::size_t>(j)];
            // The three oldest quarters have no full window: with 8 quarters, entries 5 to 7 are
            // marked missing. With fewer than four quarters this holds for all entries.
            if (j > n - 4) {
                v.trailingMissing = true;
            } else if (IsFinanceFourQuarterRatio(item.code)) {
                // Their trailing value is the four-quarter ratio the builder made.
            } else if (item.code < 51) {
                // These lines are not added up over time: the window's value is that of its newest
                // quarter, so a year shows its fourth-quarter figure.
                v.trailing = v.value;
            } else {
                // Quarter values of 5, 4, 3 and 2 give 14 here.
                v.trailing = 0;
                for (int k = j; k < j + 4; ++k)
                    v.trailing += item.quarterValues[static_cast<std::size_t>(k)].value;
            }
            const int period = j < static_cast<int>(item.quarterPeriods.size()) ? item.quarterPeriods[static_cast<std::size_t>(j)] : 0;
            // A four-quarter ratio that cannot be formed still takes its year's column (shown as
            // missing), so that every line of a statement keeps the same years.
            const bool ratioGap = IsFinanceFourQuarterRatio(item.code) && j <= n - 4;
            // Periods hold the year followed by a two-digit quarter: 202304 leaves 4 and is stored
            // as year 2023. Its window then covers that year's four quarters.
            if (period % 100 == 4 && (!v.trailingMissing || ratioGap)) {
                item.yearPeriods.push_back(period / 100);
                item.yearValues.push_back({ v.trailingMissing ? 0 : v.trailing, v.trailingMissing });
            }
        }
        // Ratios and per-share figures: the average of the four quarters.
        if (item.code >= 81 && !IsFinanceFourQuarterRatio(item.code)) {
            for (FinanceQuarterValue& v : item.quarterValues) {
                if (!v.trailingMissing)
                    v.trailing *= 0.25;
            }
            // yearValues holds copies taken in the loop above, so they need the same factor as the
            // quarters' trailing values.
            for (FinanceYearValue& y : item.yearValues)
                y.value *= 0.25;
        }
    }
}
