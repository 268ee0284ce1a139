/*
 * Daily closes and quarterly figures become the rows, triangles, texts and value axis of two
 * valuation charts. The steps build on each other: quarter rows first, then daily rows looked up
 * in them, then the averages written into those daily rows, and last the band rows that read the
 * averages. A live quote counts only if it is folded into the candles before the daily rows are
 * built. Nothing is kept between calls. A ratio, average or base of 0 means there is none, so the
 * later steps test for values above 0.
 */
#include "screens/finance/FluidBands.h"

#include "Plinth/base/TextConvert.h"
#include "shell/AxisScale.h"
#include "shell/PresetDB.h"
#include "shell/ReportedQuarter.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

int FluidNumber(const std::string& text)
{
    int value = 0;
    ExtractInt(text, value);
    return value;
}

bool IsFluidQuarter(int period)
{
    // 202403 splits into year 2024 and quarter 3 and passes; 202405 fails on its quarter and 0 on
    // its year. The gap filling counts up from such a period, so nothing else may reach it.
    return period / 100 >= 1900 && period % 100 >= 1 && period % 100 <= 4;
}

FluidRow FluidQuarterRow(std::string period, float eps, float column24, float netValue)
{
    FluidRow row;
    row.period = std::move(period);
    row.values[0] = eps;
    row.values[1] = column24;
    row.values[2] = netValue;
    return row;
}

// Changes the divisor in place: a loss becomes 0, which the caller then stores as the day's base,
// and MakeFluidBandRow hides the bands of such a day.
float FluidRatio(float price, float& divisor)
{
    if (divisor > 0)
        return price / divisor;
    divisor = 0;
    return 0;
}

} // namespace

std::vector<FluidRow> BuildFluidQuarterRows(const std::vector<FluidQuarterFigures>& newestFirst)
{
    std::vector<FluidRow> rows;
    int previous = 0;
    for (auto it = newestFirst.rbegin(); it != newestFirst.rend(); ++it) {
        const int period = FluidNumber(it->period);
        if (!IsFluidQuarter(period))
            continue;
        // From 202303 to 202402 the loop adds 202304 and 202401 and stops at 202402. A period
        // equal to or older than the previous one stops it at once, with nothing added.
        if (previous != 0) {
            int year = previous / 100;
            int quarter = previous % 100;
            for (;;) {
                if (++quarter > 4) {
                    quarter = 1;
                    ++year;
                }
                if (year * 100 + quarter >= period)
                    break;
                rows.push_back(FluidQuarterRow(StringPrintf("%04d%02d", year, quarter), 0, 0, 0));
            }
        }
        rows.push_back(FluidQuarterRow(it->period, it->eps, it->column24, it->netValue));
        // The maximum keeps a record out of order from moving the mark back, which would fill the
        // same quarters twice.
        previous = std::max(previous, period);
    }
    return rows;
}

bool FoldLiveClose(std::vector<FluidCandle>& candles, std::string_view matchTime, double price)
{
    if (candles.empty() || !(price > 0) || matchTime.size() < 10 || matchTime[4] != '/' || matchTime[7] != '/')
        return false;
    // 2024/05/06 becomes 20240506, the form of the candle dates; with eight digits on both sides,
    // comparing the strings compares the days.
    const std::string date = std::string(matchTime.substr(0, 4)) + std::string(matchTime.substr(5, 2))
        + std::string(matchTime.substr(8, 2));
    // Narrowed before the comparison because candles store floats: a double of 10.1 would not
    // equal its stored close, and every repeat of the quote would count as a change.
    const float close = static_cast<float>(price);
    FluidCandle& newest = candles.back();
    if (date < newest.date || (date == newest.date && newest.close == close))
        return false;
    if (date == newest.date)
        newest.close = close;
    else
        candles.push_back({ date, close });
    return true;
}

std::vector<FluidRow> BuildFluidDailyRows(const std::vector<FluidCandle>& candles, const std::vector<FluidRow>& quarters)
{
    std::vector<FluidRow> daily;
    if (quarters.size() < 4)
        return daily;
    // Pair k: the four quarters' earnings to quarter row 3 + k and that quarter's net value.
    std::vector<std::pair<float, float>> pairs;
    for (std::size_t j = 3; j < quarters.size(); ++j) {
        float sum = 0;
        for (std::size_t i = j - 3; i <= j; ++i)
            sum += quarters[i].values[0];
        pairs.emplace_back(sum, quarters[j].values[2]);
    }
    const int first = FluidNumber(quarters[3].period);
    const int firstYear = first / 100;
    const int firstQuarter = first % 100;
    int previousQuarter = -1;
    for (const FluidCandle& candle : candles) {
        const ReportedQuarter published = LatestReportedQuarter(FluidNumber(candle.date));
        // Counts the quarters from the first pair to the one published by that day. With the first
        // pair at 202304 and 2024 Q2 published, k is 4 * 1 + (2 - 4) = 2, the pair ending at
        // 202402. This holds only while the quarter rows follow each other without gaps.
        const long k = 4L * (published.year - firstYear) + (published.quarter - firstQuarter);
        if (k < 0)
            continue;
        // A published quarter beyond the last record uses the newest pair. The figures are copied
        // below because FluidRatio may zero them while the pair still serves other days.
        const auto& [eps0, bps0] = pairs[std::min<std::size_t>(static_cast<std::size_t>(k), pairs.size() - 1)];
        float eps = eps0;
        float bps = bps0;
        FluidRow row;
        row.period = candle.date;
        row.values[0] = FluidRatio(candle.close, eps);
        row.values[3] = FluidRatio(candle.close, bps);
        row.values[1] = eps;
        row.values[2] = candle.close;
        row.values[4] = bps;
        if (published.quarter != previousQuarter)
            row.label = FluidQuarterLabel(published);
        previousQuarter = published.quarter;
        daily.push_back(std::move(row));
    }
    return daily;
}

std::string FluidQuarterLabel(const ReportedQuarter& quarter)
{
    const std::string year = StringPrintf("%d", quarter.year);
    return (year.size() > 2 ? year.substr(2) : year) + "Q" + GetString(10, quarter.quarter);
}

namespace {

// The mean of the positive values among the window's rows; 0 without one.
struct FluidMean {
    // Only positive values enter the divisor as well: 10, 0 and 20 average to 15, not 10.
    float sum { 0 };
    int count { 0 };

    void Take(float value)
    {
        if (value > 0) {
            sum += value;
            ++count;
        }
    }
    float Value() const { return count > 0 ? sum / static_cast<float>(count) : 0.0f; }
};

} // namespace

void ComputeFluidAverages(std::vector<FluidRow>& daily, int window)
{
    for (std::size_t i = 0; i < daily.size(); ++i) {
        FluidRow& row = daily[i];
        // Cleared first, so that a new call with a longer window leaves no averages of the shorter
        // one behind.
        row.perAverage = 0;
        row.pbrAverage = 0;
        row.psrAverage = 0;
        // With a window of 5 the first average falls on row 4, over rows 0 to 4. The test also
        // keeps the unsigned start index below from wrapping under zero.
        if (window < 1 || i + 1 < static_cast<std::size_t>(window))
            continue;
        FluidMean per, pbr, psr;
        for (std::size_t j = i + 1 - static_cast<std::size_t>(window); j <= i; ++j) {
            per.Take(daily[j].values[0]);
            pbr.Take(daily[j].values[3]);
            psr.Take(daily[j].psr);
        }
        row.perAverage = per.Value();
        row.pbrAverage = pbr.Value();
        row.psrAverage = psr.Value();
    }
}

int FluidCutoff(int lastDate, int dateRange)
{
    if (dateRange < 0 || dateRange > 2)
        return lastDate;
    // A year is 10000 in a YYYYMMDD number: 20240506 with range 1 gives 20220506. From 29 February
    // the result may be no real day, but it still compares in the right order.
    return lastDate - 10000 * (dateRange + 1);
}

FluidRow MakeFluidBandRow(const FluidRow& day, float average, float base, float price)
{
    FluidRow row;
    row.period = day.period;
    row.label = day.label;
    row.close = price;
    for (std::size_t k = 0; k < 5; ++k) {
        row.factors[k] = average * kFluidMultiples[k];
        row.values[k] = row.factors[k] * base;
    }
    // An average of 10 on a base of 5 puts the middle band at 50; at a price of 16 the limit is
    // 48, so the bands are hidden. Their prices stay in values, where FluidBandPricesText still
    // finds them.
    if (!(average > 0) || !(base > 0) || row.values[2] >= 3 * row.close)
        row.bandShown.fill(0);
    return row;
}

namespace {

// The text's template with each of its two-decimal figures as "- -".
std::string FluidWithoutFigures(int textId, std::initializer_list<FormatArg> args)
{
    const auto* record = dynamic_cast<const StringPreset*>(GetStringTable().FindById(textId));
    if (!record)
        return {};
    std::string text = record->GetText();
    // The search resumes 3 characters on, just past the "- -" put in. Other specifiers stay for
    // FormatTemplate to fill.
    for (std::size_t at = text.find("%.2f"); at != std::string::npos; at = text.find("%.2f", at + 3))
        text.replace(at, 4, "- -");
    return FormatTemplate(text, args);
}

} // namespace

std::string FluidAverageText(int textId, int window, const FluidRow& band)
{
    // The middle multiple is 1, so factors[2] is the average itself.
    if (band.factors[2] > 0)
        return GetString(textId, window, static_cast<double>(band.factors[2]));
    return FluidWithoutFigures(textId, { window });
}

std::string FluidBandPricesText(int textId, const FluidRow& band)
{
    if (band.values[2] > 0) {
        return GetString(textId, static_cast<double>(band.values[0]), static_cast<double>(band.values[1]),
            static_cast<double>(band.values[2]), static_cast<double>(band.values[3]), static_cast<double>(band.values[4]));
    }
    return FluidWithoutFigures(textId, {});
}

namespace {

bool FluidShowsZone(const FluidRow& row, int k)
{
    return row.bandShown[static_cast<std::size_t>(k)] && row.bandShown[static_cast<std::size_t>(k + 1)];
}

} // namespace

std::vector<ColorVertex> FluidZones(const std::vector<FluidRow>& rows, int k, const FluidPlot& plot, const ColorF& colour)
{
    std::vector<ColorVertex> vertices;
    // Band k + 1 must be one of the five, and an axis without height would make Y divide by zero.
    if (k < 0 || k > 3 || !(plot.axis.top > plot.axis.bottom))
        return vertices;
    const auto lower = static_cast<std::size_t>(k);
    // The last row starts no area of its own; it only closes the one before it.
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        const FluidRow& row = rows[i];
        if (!FluidShowsZone(row, k))
            continue;
        const bool joined = FluidShowsZone(rows[i + 1], k);
        const FluidRow& next = joined ? rows[i + 1] : row;
        const float x0 = plot.left + std::trunc(plot.originX + static_cast<float>(i) * plot.columnWidth);
        // A joined day's right edge is truncated from the same sum as the next day's left edge.
        // Columns 2.5 wide from 0 have their edges at 0, 2 and 5.
        const float x1 = plot.left + std::trunc(plot.originX + (static_cast<float>(i) + (joined ? 1.0f : 0.5f)) * plot.columnWidth);
        const ColorVertex a = ColorVertex::At(x0, plot.Y(row.values[lower]), colour);
        const ColorVertex b = ColorVertex::At(x0, plot.Y(row.values[lower + 1]), colour);
        const ColorVertex c = ColorVertex::At(x1, plot.Y(next.values[lower + 1]), colour);
        const ColorVertex d = ColorVertex::At(x1, plot.Y(next.values[lower]), colour);
        vertices.insert(vertices.end(), { a, b, c, d, a, c });
    }
    return vertices;
}

void BuildFluidBands(const std::vector<FluidRow>& daily, int cutoff, std::vector<FluidRow>& perRows,
    std::vector<FluidRow>& pbrRows)
{
    perRows.clear();
    pbrRows.clear();
    for (const FluidRow& day : daily) {
        if (FluidNumber(day.period) <= cutoff || !(day.perAverage > 0 || day.pbrAverage > 0))
            continue;
        // Both charts get a row even when only one average exists, so an index means the same day
        // in both; the chart without an average hides its bands.
        perRows.push_back(MakeFluidBandRow(day, day.perAverage, day.values[1], day.values[2]));
        pbrRows.push_back(MakeFluidBandRow(day, day.pbrAverage, day.values[4], day.values[2]));
    }
}

void ScaleFluidAxis(const std::vector<FluidRow>& rows, int panelHeight, FluidAxis& axis)
{
    float min = 999999, max = 0;
    bool any = false;
    for (const FluidRow& row : rows) {
        for (int k = 0; k < 5; ++k) {
            if (row.bandShown[k]) {
                min = std::min(min, row.values[k]);
                max = std::max(max, row.values[k]);
                any = true;
            }
        }
        if (row.close > 0) {
            min = std::min(min, row.close);
            max = std::max(max, row.close);
            any = true;
        }
    }
    if (!any || max < min)
        return;
    const int step = std::max(1, NiceGridStep(max - min));
    // With a step of 20, a maximum of 118 gives a top of 120 and one of 120 gives 140, so the
    // highest value stays below the top. A minimum of 43 gives a bottom of 40.
    const long top = step * (static_cast<long>(std::trunc(max)) / step + 1);
    long bottom = step * (static_cast<long>(std::trunc(min)) / step);
    // Truncation goes towards 0, so -5 would end at 0; one step more puts the bottom at -20.
    if (min < 0)
        bottom -= step;
    const long n = (top - bottom) / step;
    if (n < 1)
        return;
    axis.top = static_cast<float>(top);
    axis.bottom = static_cast<float>(bottom);
    axis.labels.assign(static_cast<std::size_t>(n + 1), AxisLabel {});
    const double span = static_cast<double>(top - bottom);
    const double spacing = span / static_cast<double>(n);
    for (long i = 0; i <= n; ++i) {
        AxisLabel& label = axis.labels[static_cast<std::size_t>(i)];
        label.text = StringPrintf("%.0f", static_cast<double>(top) - static_cast<double>(i) * spacing);
        // From 120 down to 40 by 20 there are four intervals and five labels; on a panel of 200
        // they fall at 0, 50, 100, 150 and 200.
        label.position = static_cast<int>(panelHeight * static_cast<double>(i) * spacing / span);
    }
}
