/*
 * Joins weekly price bars, holder distributions and supervisor records into one row per counted
 * week, and derives list cells, axis limits, descriptions and hints from those rows.
 * BuildShareholderRows runs first and fills the rows from oldest to newest; Complete sums the
 * holder groups into classes and takes each change against the row before. The other functions
 * only read the rows. Their major and minor arguments index the class arrays unchecked, so both
 * must lie from 0 to kHolderClasses - 1.
 */
#include "screens/holders/ShareholderRows.h"

#include "data/HolderRecords.h"
#include "data/KLineRecords.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/base/TextConvert.h"
#include "shell/AxisScale.h"
#include "shell/NumberFormat.h"
#include "shell/StringPreset.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// The first distribution group that counts for each major class; the class sums that group and all
// above it. Class 2 starts at 11 and so adds groups 11 to 14.
const std::array<int, kHolderClasses> kMajorLevels = { 9, 10, 11, 12, 13, 14 };
// The lots named in the texts for each major class. It must stay in step with kMajorLevels, index
// by index, or a text would name a different class than the one summed.
const std::array<int, kHolderClasses> kMajorLots = { 100, 200, 400, 600, 800, 1000 };
// The last group that counts for each minor class, summed down to group 0: class 3 adds groups 0
// to 5. kMinorLots must match it by index in the same way.
const std::array<int, kHolderClasses> kMinorLevels = { 1, 2, 4, 5, 7, 8 };
const std::array<int, kHolderClasses> kMinorLots = { 5, 10, 20, 30, 50, 100 };

namespace {

constexpr int kRiseSign = 1;
constexpr int kFallSign = 2;
constexpr int kPercentText = 9;
constexpr int kCountText = 16;
constexpr int kMonthDay = 106;
constexpr int kYearMonthDay = 107;
constexpr int kColouredText = 115;
constexpr int kGroups = 15;

// Reads digits at a fixed place: "20240503" from 4 with length 2 gives 5. A start past the end of
// the text makes substr throw, so callers check the length first.
int NumberAt(const std::string& text, size_t from, size_t length)
{
    int value = 0;
    ExtractInt(std::string_view(text).substr(from, length), value);
    return value;
}

// The colour of a difference by the sign it shows with the decimals.
const char* ChangeColour(double change, int decimals = 0)
{
    // A change of 0.004 at two decimals shows as 0.00 and is therefore white, in agreement with
    // the number beside it.
    const int sign = ShownSign(change, decimals);
    return sign > 0 ? "#e13b3b" : sign < 0 ? "#31a931" : "#ffffff";
}

// A difference in its colour, after the rise or fall sign; one that shows as zero has neither.
std::string ChangeText(double change, int decimals, const std::string& number)
{
    const int shown = ShownSign(change, decimals);
    const std::string sign = shown > 0 ? GetString(kRiseSign) : shown < 0 ? GetString(kFallSign) : std::string();
    return GetString(kColouredText, ChangeColour(change, decimals), sign + number);
}

// A percent figure or its change as the tab writes it, with two decimals and no "-0.00".
std::string PercentText(double value)
{
    return GetString(kPercentText, ShownValue(value, 2));
}

std::string PercentChange(float now, float before)
{
    const double change = static_cast<double>(now) - static_cast<double>(before);
    return ChangeText(change, 2, PercentText(change));
}

std::string CountChange(int32_t now, int32_t before)
{
    const int change = now - before;
    return ChangeText(change, 0, GetString(kCountText, change));
}

// The previous row must itself be complete, since its sums are subtracted here. Without one, the
// change fields are not touched.
void Complete(ShareholderRow& row, const GameCenter::ShareHoldingDistribution& week, const ShareholderRow* previous)
{
    row.totalHolders = week.column3;
    row.averageHolding = week.column3 != 0 ? static_cast<float>(week.column4) / static_cast<float>(week.column3) : 0.0f;
    // Adds one group to the running sums of a class. The group's values are, in order, its
    // holders, its shares and its percent.
    const auto add = [&week](int group, float& percent, int32_t& holders, int32_t& shares) {
        const auto& values = week.groupValues[static_cast<size_t>(group)];
        percent += values[2];
        holders = static_cast<int32_t>(static_cast<float>(holders) + values[0]);
        shares = static_cast<int32_t>(static_cast<float>(shares) + values[1]);
    };
    // The classes overlap: a group in the highest major class also counts in the lower ones, so
    // the percents of different classes must not be added together.
    for (size_t j = 0; j < kHolderClasses; ++j) {
        for (int k = kMajorLevels[j]; k < kGroups; ++k)
            add(k, row.majorPercent[j], row.majorHolders[j], row.majorShares[j]);
        for (int k = kMinorLevels[j]; k >= 0; --k)
            add(k, row.minorPercent[j], row.minorHolders[j], row.minorShares[j]);
        if (row.majorShares[j] > 0) {
            // Takes the weighted part of the supervisors' shares out of the major ones. With 80000
            // major shares, a supervisor total of 20000 and a weight of 75, 65000 remain; on a
            // base of 100000 that is 65 percent. The supervisor fields must be filled before this
            // runs.
            row.adjustedShares[j] = static_cast<int32_t>(static_cast<float>(row.majorShares[j])
                - static_cast<float>(row.SupervisorTotal()) * row.supervisorWeight / 100.0f);
            // Without a supervisor record there may be no base to divide by, and the percent is
            // then left as it was.
            if (row.supervisorBase > 0)
                row.adjustedPercent[j] = static_cast<float>(row.adjustedShares[j]) / static_cast<float>(row.supervisorBase) * 100.0f;
            if (previous)
                row.adjustedSharesChange[j] = row.adjustedShares[j] - previous->adjustedShares[j];
        }
        if (previous) {
            row.majorSharesChange[j] = row.majorShares[j] - previous->majorShares[j];
            row.minorSharesChange[j] = row.minorShares[j] - previous->minorShares[j];
        }
    }
}

} // namespace

// Returns false, with the rows untouched, when there is no distribution, fewer than two weekly
// bars or no oldest record. True only means that the join ran: the list can still be empty if no
// week matched.
bool BuildShareholderRows(LockedRecordList<GameCenter::CandleChartData>& weeks,
    LockedRecordList<GameCenter::ShareHoldingDistribution>& distribution,
    LockedRecordList<GameCenter::SupervisorData>& supervisors, std::vector<ShareholderRow>& rows)
{
    const int weekCount = weeks.Count();
    const int distributionCount = distribution.Count();
    // The distribution list runs from newest to oldest, so its last entry is the oldest. The max
    // keeps an empty list from turning -1 into a huge index; the count itself is tested just
    // after.
    RefPtr<GameCenter::ShareHoldingDistribution> oldest = distribution.At(static_cast<size_t>(std::max(distributionCount - 1, 0)));
    if (distributionCount == 0 || weekCount < 2 || !oldest)
        return false;
    // Dates are eight digits, year first, so comparing them as text orders them by day.
    const std::string oldestDate = oldest->column0;
    // IsSameWeek is given dates with slashes: "20240503" becomes "2024/05/03". The length checks
    // before its uses keep substr from throwing on a short date.
    const auto slashed = [](const std::string& date) {
        return date.substr(0, 4) + "/" + date.substr(4, 2) + "/" + date.substr(6, 2);
    };
    rows.clear();
    // The bars are walked forward and the distributions backward, both from old to new. The search
    // resumes at the last match instead of the list's end, which saves rescanning but needs the
    // bars in ascending order.
    int search = distributionCount - 1;
    int previousMonth = 0, previousYear = 0;
    for (int i = 0; i < weekCount; ++i) {
        RefPtr<GameCenter::CandleChartData> bar = weeks.At(static_cast<size_t>(i));
        if (!bar || bar->date.size() < 8)
            continue;
        const std::string barDay = slashed(bar->date);
        // A bar before the oldest count has no count of its week, unless it is dated earlier in that
        // count's own week (a week bar dated by its Monday).
        if (bar->date < oldestDate && (oldestDate.size() < 8 || !IsSameWeek(slashed(oldestDate), barDay)))
            continue;
        RefPtr<GameCenter::ShareHoldingDistribution> week;
        for (int k = search; k >= 0 && !week; --k) {
            RefPtr<GameCenter::ShareHoldingDistribution> candidate = distribution.At(static_cast<size_t>(k));
            if (!candidate || candidate->column0.size() < 8)
                continue;
            if (!IsSameWeek(slashed(candidate->column0), barDay))
                continue;
            // Stays on the matched record rather than moving past it, so a second bar in the same
            // week finds the same count.
            search = k;
            week = candidate;
        }
        // A week without its distribution (the week under way) has no row.
        if (!week)
            continue;
        // The row is dated by its distribution, the day its holdings were counted, not by the week
        // bar's last trade, which reads today in a week under way.
        const std::string& date = week->column0;
        const int year = NumberAt(date, 0, 4), month = NumberAt(date, 4, 2), day = NumberAt(date, 6, 2);
        ShareholderRow row;
        // Only the first row of a month gets an axis label, and a change of year shows the year
        // instead. Rows of 20231229, 20240105 and 20240202 are labelled "12", "2024" and "02". The
        // very first row gets its month, as there is no previous year yet.
        if (month != previousMonth)
            row.axisLabel = previousYear > 0 && previousYear != year ? date.substr(0, 4) : date.substr(4, 2);
        previousMonth = month;
        previousYear = year;
        // Also the key for the supervisor lookup below, so it has to be set before that.
        row.date = date.substr(0, 8);
        row.dateText = GetString(kYearMonthDay, year, month, day);
        row.shortDate = GetString(kMonthDay, month, day);
        row.open = bar->open;
        row.close = bar->close;
        row.high = bar->high;
        row.low = bar->low;
        row.volume = bar->volume;
        // The board's holdings of the same count.
        if (RefPtr<GameCenter::SupervisorData> board = supervisors.FindByKey(row.date)) {
            row.supervisorShares = { board->column2, board->column3, board->column4 };
            row.supervisorBase = board->column5;
            // Base / 100000 + 75 - close * 3 / 50, held between 0 and 100. A base of 500000 and a
            // close of 100 give 5 + 75 - 6 = 74. It uses row.close, which is why the bar's values
            // are copied first.
            row.supervisorWeight = std::min(100.0f,
                std::max(0.0f, static_cast<float>(board->column5) / 100000.0f + 75.0f - row.close * 3.0f / 50.0f));
        }
        // Called before the push: the pointer to the last row would dangle if push_back moved the
        // vector's storage. The supervisor fields are already in place, as the adjusted shares
        // need them.
        Complete(row, *week, rows.empty() ? nullptr : &rows.back());
        rows.push_back(std::move(row));
    }
    return true;
}

std::vector<std::string> WeeklyListCells(const std::vector<ShareholderRow>& rows, int major, int minor)
{
    std::vector<std::string> cells;
    const auto mc = static_cast<size_t>(major), nc = static_cast<size_t>(minor);
    const auto percent = [](float value) { return PercentText(static_cast<double>(value)); };
    // Runs from the newest row down to the second oldest; the oldest has no row before it to
    // compare with. Three rows give the entries 2 and 1, while none or one give no cells. Each
    // entry adds six cells, so the list must be read in steps of six.
    for (size_t i = rows.size(); i-- > 1;) {
        const ShareholderRow& row = rows[i];
        const ShareholderRow& before = rows[i - 1];
        cells.push_back(row.shortDate);
        cells.push_back(percent(row.majorPercent[mc]));
        cells.push_back(percent(row.majorPercent[mc] - before.majorPercent[mc]));
        cells.push_back(percent(row.adjustedPercent[mc]));
        cells.push_back(percent(row.adjustedPercent[mc] - before.adjustedPercent[mc]));
        cells.push_back(percent(row.minorPercent[nc]));
    }
    return cells;
}

// Fits every axis to the columns in view only, so the limits move as the chart is scrolled or
// resized. Column i shows the row first + i.
ShareholderAxes ScaleShareholderAxes(const std::vector<ShareholderRow>& rows, int first, int columns, float columnWidth,
    float width, int major, int minor)
{
    ShareholderAxes axes;
    if (rows.empty())
        return axes;
    const auto mc = static_cast<size_t>(major), nc = static_cast<size_t>(minor);
    // Each maximum starts low and each minimum high, so that the first visible row replaces them.
    float high = 0, low = 999999;
    int32_t majorMax = 0, majorMin = 999999999, minorMax = 0, minorMin = 999999999;
    int32_t majorChangeMax = -9999999, majorChangeMin = 9999999, minorChangeMax = -99999999, minorChangeMin = 99999999;
    float averageMax = -9999999.0f, averageMin = 9999999.0f;
    int32_t holdersMax = 0, holdersMin = 99999999;
    for (int i = 0; i < columns; ++i) {
        const int index = first + i;
        // A column counts while any part of it is in view. With a width of 100 and columns of 30,
        // column 3 starts at about 90 and counts, while column 4 starts at about 120 and does not.
        const float centre = (static_cast<float>(i) + 0.5f) * columnWidth + 0.0005f;
        if (index < 0 || index >= static_cast<int>(rows.size()) || centre + columnWidth / 2 < 0 || centre - columnWidth / 2 > width)
            continue;
        const ShareholderRow& row = rows[static_cast<size_t>(index)];
        // A price of 0 stands for no price; letting it in would pull the bottom of the axis down
        // to 0.
        if (row.high > 0)
            high = std::max(high, row.high);
        if (row.low > 0)
            low = std::min(low, row.low);
        majorMax = std::max(majorMax, row.majorShares[mc]);
        majorMin = std::min(majorMin, row.majorShares[mc]);
        minorMax = std::max(minorMax, row.minorShares[nc]);
        minorMin = std::min(minorMin, row.minorShares[nc]);
        majorChangeMax = std::max(majorChangeMax, row.majorSharesChange[mc]);
        majorChangeMin = std::min(majorChangeMin, row.majorSharesChange[mc]);
        minorChangeMax = std::max(minorChangeMax, row.minorSharesChange[nc]);
        minorChangeMin = std::min(minorChangeMin, row.minorSharesChange[nc]);
        averageMax = std::max(averageMax, row.averageHolding);
        averageMin = std::min(averageMin, row.averageHolding);
        holdersMax = std::max(holdersMax, row.totalHolders);
        holdersMin = std::min(holdersMin, row.totalHolders);
    }
    // True when no visible row had a positive low: the starting value is still there and would
    // ruin the axis, so the range collapses onto the high.
    if (low > high)
        low = high;
    // The rounded range is centred on the middle of the prices. If a high of 110 and a low of 100
    // were given a limit of 20, the axis would run from 95 to 115.
    const float half = NiceAxisLimit(high - low) / 2;
    axes.priceTop = (high + low) / 2 + half;
    axes.priceBottom = (high + low) / 2 - half;
    axes.majorSharesTop = NiceUpperBound(majorMax, 4);
    axes.majorSharesBottom = NiceLowerBound(majorMin, 4);
    axes.minorSharesTop = NiceUpperBound(minorMax, 4);
    axes.minorSharesBottom = NiceLowerBound(minorMin, 4);
    axes.holdersTop = NiceUpperBound(holdersMax, 4);
    axes.holdersBottom = NiceLowerBound(holdersMin, 4);
    // One range serves rises and falls alike, taken from the larger size: changes from -300 to 120
    // are scaled by 300.
    axes.majorChangeRange = NiceUpperBound(std::max(std::abs(majorChangeMax), std::abs(majorChangeMin)), 2);
    axes.minorChangeRange = NiceUpperBound(std::max(std::abs(minorChangeMax), std::abs(minorChangeMin)), 2);
    // Whole numbers around the averages: 12.3 to 15.0 gives a bottom of 12 and a top of 16. The
    // added 1 keeps the top above the largest value even when that is whole.
    axes.averageTop = static_cast<float>(static_cast<int>(averageMax) + 1);
    axes.averageBottom = static_cast<float>(static_cast<int>(averageMin));
    return axes;
}

std::array<std::string, 3> ShareholderDescriptions(const std::vector<ShareholderRow>& rows, int major, int minor)
{
    // Stands in for both rows when there are fewer than two, so the texts can still be built and
    // every change comes out as zero. It is static, so the references to it stay valid.
    static const ShareholderRow kNone;
    const bool two = rows.size() >= 2;
    const ShareholderRow& r = two ? rows.back() : kNone;
    const ShareholderRow& p = two ? rows[rows.size() - 2] : kNone;
    const auto mc = static_cast<size_t>(major), nc = static_cast<size_t>(minor);
    const auto bold = [](const std::string& text) { return "<b>" + text + "</b>"; };
    // The order is fixed: the major class, the supervisors, the minor class. Changes are worked
    // out here from the last two rows, not read from the stored change fields.
    return {
        bold(GetString(1701, kMajorLots[mc], static_cast<double>(r.majorPercent[mc]), PercentChange(r.majorPercent[mc], p.majorPercent[mc]))
            + GetString(1702, kMajorLots[mc], static_cast<double>(r.adjustedPercent[mc]),
                PercentChange(r.adjustedPercent[mc], p.adjustedPercent[mc]))
            + GetString(1703, kMajorLots[mc], r.majorHolders[mc], CountChange(r.majorHolders[mc], p.majorHolders[mc]))),
        bold(GetString(1704, r.SupervisorTotal(), CountChange(r.SupervisorTotal(), p.SupervisorTotal()))),
        bold(GetString(1705, kMinorLots[nc], static_cast<double>(r.minorPercent[nc]), PercentChange(r.minorPercent[nc], p.minorPercent[nc]))
            + GetString(1706, kMinorLots[nc], r.minorHolders[nc], CountChange(r.minorHolders[nc], p.minorHolders[nc]))),
    };
}

// Needs a single row, because the share changes were stored in it when it was built. The texts
// come in the order percents with the close, major shares, minor shares, average holding, and
// holder count with the close.
std::array<std::string, 5> ShareholderHints(const ShareholderRow& row, int major, int minor)
{
    const auto mc = static_cast<size_t>(major), nc = static_cast<size_t>(minor);
    const auto bold = [](const std::string& text) { return "<b>" + text + "</b>"; };
    const double close = row.close;
    return {
        bold(GetString(1751, "#51b4ef", static_cast<double>(row.majorPercent[mc])) + GetString(1752, "#f8c91c",
            static_cast<double>(row.minorPercent[nc])) + GetString(7202, "#ff3030", close, "")),
        bold(GetString(1755, "#f8c91c", row.majorShares[mc])
            + GetString(1756, ChangeColour(row.majorSharesChange[mc]), row.majorSharesChange[mc])),
        bold(GetString(1757, "#f8c91c", row.minorShares[nc])
            + GetString(1758, ChangeColour(row.minorSharesChange[nc]), row.minorSharesChange[nc])),
        bold(GetString(1759, static_cast<double>(row.averageHolding))),
        bold(GetString(1760, "#F8C91C", row.totalHolders) + GetString(7202, "#FF8e2b", close, "")),
    };
}
