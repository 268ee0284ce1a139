#include "screens/holders/PriceVolumeRows.h"

#include "shell/FormatTemplate.h"
#include "shell/PriceFormat.h"
#include "shell/QuoteReference.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kLevelOffset = 0.000005f;
constexpr int kTimeOfDay = 11;       // hh:mm starts at the twelfth character
constexpr int kPriceText = 9;
constexpr int kColouredText = 115;
constexpr int kSummaryLine = 124;
constexpr int kHintPrice = 145;
constexpr int kHintLots = 146;

std::string PriceIn(const std::string& format, float price)
{
    return FormatTemplate(format, { static_cast<double>(price) });
}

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

bool Near(double a, double b, double within)
{
    return std::fabs(a - b) < within;
}

} // namespace

float PriceVolumeChart::PriceY(float price, float bandHeight) const
{
    const float span = topPrice - bottomPrice;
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
    chart.rows.clear();
    std::string format;
    float low = static_cast<float>(quote.dayLow);
    float high = static_cast<float>(quote.dayHigh);
    int baseTick = GetPriceFormat(low, format, quote.ticks);
    if (!windowRows.empty()) {
        const float rangeLow = windowRows.back().price;
        if (low <= 0 || low > rangeLow) {
            low = rangeLow;
            baseTick = GetPriceFormat(low, format, quote.ticks);
        }
        if (high <= 0 || windowRows.front().price > high)
            high = windowRows.front().price;
    }
    if (low <= 0 || high <= 0)
        return;
    baseTick = std::max(baseTick, 1);
    const int lowN = static_cast<int>((low + 0.00005f) * 100);
    const int highN = static_cast<int>((high + 0.00005f) * 100);
    const std::vector<PriceGridLevel> levels = PriceGridLevels(lowN, highN, quote.ticks);
    // A row is as tall as its tick: the rows of all bands together fill the chart.
    int ticks = 0;
    for (const PriceGridLevel& level : levels)
        ticks += level.tick;
    const float unit = chartHeight * static_cast<float>(baseTick) / static_cast<float>(std::max(ticks, 1));
    for (const PriceGridLevel& level : levels) {
        PriceVolumeRow row;
        row.height = static_cast<float>(level.tick) * unit / static_cast<float>(baseTick);
        row.price = static_cast<float>(level.hundredths) / 100.0f + kLevelOffset;
        row.priceText = PriceIn(format, row.price);
        chart.rows.insert(chart.rows.begin(), std::move(row));
    }
    for (const auto& [key, volume] : volumeByPrice) {
        const double price = key / 100.0;
        auto it = std::find_if(chart.rows.begin(), chart.rows.end(),
            [price](const PriceVolumeRow& row) { return Near(row.price, price, 0.0001); });
        if (it != chart.rows.end())
            it->todayVolume += volume;
    }
    for (const PriceVolumeRow& range : windowRows) {
        auto it = std::find_if(chart.rows.begin(), chart.rows.end(),
            [&range](const PriceVolumeRow& row) { return Near(row.price, range.price, 0.001); });
        if (it != chart.rows.end()) {
            it->rangeVolume += range.rangeVolume;
            continue;
        }
        // A range price off the grid still counts, as a row of no height below the others.
        PriceVolumeRow extra;
        std::string own;
        GetPriceFormat(range.price, own, quote.ticks);
        extra.price = range.price;
        extra.priceText = PriceIn(own, range.price);
        extra.rangeVolume = range.rangeVolume;
        chart.rows.push_back(std::move(extra));
    }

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
    chart.timeLabels.assign(6, AxisLabel {});
    for (int j = 0; j < 5; ++j)
        chart.timeLabels[static_cast<size_t>(j)] = { StringPrintf("%02d", 9 + j), static_cast<int>(j * chartWidth / 4.5f) };
    chart.timeLabels[5].position = static_cast<int>(chartWidth);
    float y = 0;
    for (PriceVolumeRow& row : chart.rows) {
        row.y = y;
        y += row.height;
        row.barLength = largest > 0 ? chartWidth * row.share / largest : 0.0f;
    }
}

std::vector<PriceLinePoint> PricePointsOf(const std::vector<MinuteBar>& minutes)
{
    std::vector<PriceLinePoint> points;
    points.reserve(minutes.size());
    for (const MinuteBar& bar : minutes)
        points.push_back({ bar.time, bar.seconds, bar.close, bar.volume, bar.averagePrice });
    return points;
}

std::vector<std::string> DistributionCells(const PriceVolumeQuote& quote, const std::map<int32_t, int32_t>& volumeByPrice)
{
    std::vector<std::string> cells;
    std::string format;
    GetPriceFormat(static_cast<float>(quote.dayLow), format, quote.ticks);
    const double keys[4] = { quote.matchValue, quote.dayHigh, quote.dayLow, quote.lastPrice };
    for (const auto& [key, volume] : volumeByPrice) {
        if (volume <= 0)
            continue;
        const float price = static_cast<float>(key) / 100.0f;
        std::string markers = "0000";
        for (size_t k = 0; k < 4; ++k) {
            if (Near(price, keys[k], 0.00001))
                markers[k] = '1';
        }
        cells.push_back(markers);
        cells.push_back(SideLetter(price, quote.reference) + PriceIn(format, price));
        cells.push_back("n" + std::to_string(volume));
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
    const std::string time = point.timeText.size() > kTimeOfDay ? point.timeText.substr(kTimeOfDay, 5) : std::string();
    return GetString(kSummaryLine, time, price, average, lots);
}

std::string RowHintHtml(const PriceVolumeRow& row)
{
    return "<b>" + GetString(kHintPrice) + StringPrintf("%.02f<br>", static_cast<double>(row.price)) + GetString(kHintLots)
        + StringPrintf("%d(%.02f%%)", row.Lots(), static_cast<double>(row.share)) + "</b>";
}
