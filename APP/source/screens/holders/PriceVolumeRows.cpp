/*
 * Turns a day's quote, its lots by price and an optional list of range lots into chart rows, and
 * words the texts shown beside them. BuildPriceVolumeChart works in passes that depend on each
 * other: the price span, the grid rows, the lots, the shares, and last the positions and bar
 * lengths. Prices are matched as whole hundredths throughout, never as floats. PriceY reads the
 * top and bottom prices that the build stores, so it has a meaning only after a build that
 * produced rows. The text functions keep no state.
 */
#include "screens/holders/PriceVolumeRows.h"

#include "shell/PriceFormat.h"
#include "shell/QuoteReference.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float kLevelOffset = 0.000005f;
constexpr int kTimeOfDay = 11;       // hh:mm starts at the twelfth character
constexpr int kPriceText = 9;
constexpr int kColouredText = 115;
constexpr int kSummaryLine = 124;
constexpr int kHintPrice = 145;
constexpr int kHintLots = 146;

// Without a reference price nothing rises or falls.
char SideLetter(double price, double reference)
{
    const int side = SideOfReference(price, reference);
    return side > 0 ? 'r' : side < 0 ? 'g' : 'n';
}

const char* SideColour(int side)
{
    return side > 0 ? "#e13b3b" : side < 0 ? "#31a931" : "#ffffff";
}

} // namespace

float PriceVolumeChart::PriceY(float price, float bandHeight) const
{
    const float span = topPrice - bottomPrice;
    // A single level makes the span 0, and the division below would fail. Otherwise the mapping is
    // linear: top 101, bottom 100 and a band of 200 pixels put 100.5 at 100.
    if (!(span > 0))
        return bandHeight * 0.5f;
    return (topPrice - price) * bandHeight / span;
}

std::vector<PriceGridLevel> PriceGridLevels(int low, int high, TickTable table)
{
    std::vector<PriceGridLevel> levels;
    for (const TickLevel& level : TickLadder(std::max(low, 1), high, table))
        levels.push_back({ level.hundredths, level.tick });
    return levels;
}

void BuildPriceVolumeChart(const PriceVolumeQuote& quote, const std::map<int32_t, int32_t>& volumeByPrice,
    const std::vector<PriceVolumeRow>& windowRows, float chartWidth, float chartHeight, PriceVolumeChart& chart)
{
    // Cleared before any early return, so a failed build shows as an empty row list; the chart's
    // other fields then keep their earlier values.
    chart.rows.clear();
    // Every price is taken in whole hundredths: a price a binary number cannot hold exactly keeps
    // its own level, its own text and its own marks.
    int64_t lowN = HundredthsOf(quote.dayLow);
    int64_t highN = HundredthsOf(quote.dayHigh);
    // The range can only widen the span. A day of 5000 to 5100 with range prices of 4900 to 5050
    // gives 4900 to 5100. This relies on windowRows running from highest to lowest, as only its
    // two ends are read.
    if (!windowRows.empty()) {
        const int64_t rangeLow = HundredthsOf(windowRows.back().price);
        const int64_t rangeHigh = HundredthsOf(windowRows.front().price);
        if (lowN <= 0 || lowN > rangeLow)
            lowN = rangeLow;
        if (highN <= 0 || rangeHigh > highN)
            highN = rangeHigh;
    }
    // The upper limit guards the casts to int below, which PriceGridLevels needs.
    if (lowN <= 0 || highN <= 0 || highN > std::numeric_limits<int>::max())
        return;
    std::string format;
    const float low = static_cast<float>(lowN) / 100.0f;
    // At least 1, because the row heights divide by it. The format text is filled by the call but
    // not used here.
    const int baseTick = std::max(GetPriceFormat(low, format, quote.ticks), 1);
    const int decimals = GetPriceDecimals(low, quote.ticks);
    const std::vector<PriceGridLevel> levels = PriceGridLevels(static_cast<int>(lowN), static_cast<int>(highN), quote.ticks);
    // A row is as tall as its tick: the rows of all bands together fill the chart.
    int ticks = 0;
    for (const PriceGridLevel& level : levels)
        ticks += level.tick;
    // The height of one base tick. With 300 pixels, ten levels of tick 5 and ten of tick 10, the
    // ticks sum to 150; a base tick of 5 gives a unit of 10, so the rows are 10 and 20 pixels tall
    // and together fill the 300.
    const float unit = chartHeight * static_cast<float>(baseTick) / static_cast<float>(std::max(ticks, 1));
    for (const PriceGridLevel& level : levels) {
        PriceVolumeRow row;
        row.height = static_cast<float>(level.tick) * unit / static_cast<float>(baseTick);
        row.price = static_cast<float>(level.hundredths) / 100.0f + kLevelOffset;
        row.level = level.hundredths;
        row.priceText = PriceLevelText(row.level, decimals);
        // The levels come lowest first while the chart is drawn from the top, so each one goes in
        // front of those before it.
        chart.rows.insert(chart.rows.begin(), std::move(row));
    }
    for (const auto& [key, volume] : volumeByPrice) {
        // Lots at a price that matches no row are left out of the chart, unlike the range's lots
        // below.
        auto it = std::find_if(chart.rows.begin(), chart.rows.end(), [key](const PriceVolumeRow& row) { return row.level == key; });
        if (it != chart.rows.end())
            it->todayVolume += volume;
    }
    for (const PriceVolumeRow& range : windowRows) {
        const int64_t level = HundredthsOf(range.price);
        auto it = std::find_if(chart.rows.begin(), chart.rows.end(), [level](const PriceVolumeRow& row) { return row.level == level; });
        if (it != chart.rows.end()) {
            // Added rather than assigned, so several range entries at one level sum up.
            it->rangeVolume += range.rangeVolume;
            continue;
        }
        // A range price off the grid still counts, as a row of no height below the others.
        PriceVolumeRow extra;
        extra.price = range.price;
        extra.level = level;
        extra.priceText = PriceLevelText(level, quote.ticks);
        extra.rangeVolume = range.rangeVolume;
        chart.rows.push_back(std::move(extra));
    }

    // The shares need the total of today's and the range's lots over all rows, so this pass runs
    // after both have been merged. With no lots at all, every share and bar length stays 0.
    float total = 0;
    for (const PriceVolumeRow& row : chart.rows)
        total += static_cast<float>(row.Lots());
    float largest = 0;
    for (PriceVolumeRow& row : chart.rows) {
        row.share = total > 0 ? static_cast<float>(row.Lots()) * 100.0f / total : 0.0f;
        largest = std::max(largest, row.share);
    }
    if (chart.rows.empty())
        return;
    chart.lastRowHeight = chart.rows.back().height;
    chart.referencePrice = static_cast<float>(quote.reference);
    chart.topPrice = chart.rows.front().price;
    chart.bottomPrice = chart.rows.back().price;
    // Five hour labels, 09 to 13, and a sixth without text that marks the right edge. The width
    // stands for four and a half hours: at 450 pixels the labels sit at 0, 100, 200, 300 and 400,
    // and the last at 450.
    chart.timeLabels.assign(6, AxisLabel {});
    for (int j = 0; j < 5; ++j)
        chart.timeLabels[static_cast<size_t>(j)] = { StringPrintf("%02d", 9 + j), static_cast<int>(j * chartWidth / 4.5f) };
    chart.timeLabels[5].position = static_cast<int>(chartWidth);
    float y = 0;
    for (PriceVolumeRow& row : chart.rows) {
        row.y = y;
        y += row.height;
        // Bars are scaled to the largest share, not to 100 percent: with a largest share of 50, a
        // row of 25 gets half the chart's width.
        row.barLength = largest > 0 ? chartWidth * row.share / largest : 0.0f;
    }
}

std::vector<PriceLinePoint> PricePointsOf(const std::vector<MinuteBar>& minutes)
{
    std::vector<PriceLinePoint> points;
    points.reserve(minutes.size());
    // Filled by position, so the order here must follow the fields of PriceLinePoint.
    for (const MinuteBar& bar : minutes)
        points.push_back({ bar.time, bar.seconds, bar.close, bar.volume, bar.averagePrice });
    return points;
}

std::vector<std::string> DistributionCells(const PriceVolumeQuote& quote, const std::map<int32_t, int32_t>& volumeByPrice)
{
    std::vector<std::string> cells;
    const int decimals = GetPriceDecimals(static_cast<float>(quote.dayLow), quote.ticks);
    // The open, the high, the low and the last price mark the level they round to.
    const int64_t keys[4] = { HundredthsOf(quote.matchValue), HundredthsOf(quote.dayHigh), HundredthsOf(quote.dayLow),
        HundredthsOf(quote.lastPrice) };
    for (const auto& [key, volume] : volumeByPrice) {
        if (volume <= 0)
            continue;
        std::string markers = "0000";
        // One price can carry several marks: if the open, the high and the last price are all 5050
        // and the low is 5000, the price 5050 gets "1101".
        for (size_t k = 0; k < 4; ++k) {
            if (keys[k] == key)
                markers[k] = '1';
        }
        cells.push_back(markers);
        cells.push_back(SideLetter(static_cast<double>(key) / 100.0, quote.reference) + PriceLevelText(key, decimals));
        cells.push_back("n" + std::to_string(volume));
        // The share is taken of the quote's total, not of the sum of the map: 150 lots of 6000
        // read "2.500%". An unknown total gives 0.
        const float percent = quote.totalVolume > 0 ? static_cast<float>(volume) * 100.0f / static_cast<float>(quote.totalVolume) : 0.0f;
        cells.push_back(StringPrintf("%.03f%%", percent));
    }
    return cells;
}

std::string LatestInfoHtml(const PriceLinePoint& point, float reference)
{
    // Without a reference price there is no change to tell, as the quote header says ("--").
    const std::optional<ShownChange> shown = ChangeFromReference(point.close, reference);
    const char* colour = SideColour(shown ? shown->sign : 0);
    const std::string change = shown ? shown->text + shown->Arrow() : std::string(kNoChangeText);
    // The change's arrow stands a space apart from the average's caption that follows it.
    const std::string price = GetString(kColouredText, colour, StringPrintf("%.02f ", static_cast<double>(point.close)) + change) + " ";
    const std::string lots = GetString(kColouredText, colour, std::to_string(point.volume));
    const std::string average = GetString(kColouredText, SideColour(SideOfReference(point.average, reference)),
        GetString(kPriceText, static_cast<double>(point.average)));
    // "2024/05/02 09:01" gives "09:01"; a text too short to hold a time gives an empty one, where
    // substr could otherwise throw.
    const std::string time = point.timeText.size() > kTimeOfDay ? point.timeText.substr(kTimeOfDay, 5) : std::string();
    return GetString(kSummaryLine, time, price, average, lots);
}

std::string RowHintHtml(const PriceVolumeRow& row)
{
    // A level of 0 means that the row was never given one, so it is worked out from the price.
    const int64_t level = row.level != 0 ? row.level : HundredthsOf(row.price);
    return "<b>" + GetString(kHintPrice) + PriceLevelText(level, 2) + "<br>" + GetString(kHintLots)
        + StringPrintf("%d(%.02f%%)", row.Lots(), static_cast<double>(row.share)) + "</b>";
}
