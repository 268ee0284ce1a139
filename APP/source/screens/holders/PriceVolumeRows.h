#pragma once
// The price-volume tab's data without its controls: one chart row per price tick between the day's low
// and high (widened to the chosen range's prices), each with today's lots and the range's lots at that
// price; the minute price points under them; the distribution list's cells; the summary line of a
// minute and the hint of a row. Main thread only.
#include "shell/PriceFormat.h"
#include "ui/AxisLabel.h"
#include "ui/MinuteBar.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One price level of the chart, or of the range's lots before they meet the chart.
struct PriceVolumeRow {
    // From the chart's top, pixels.
    float y { 0 };
    float height { 0 };
    float barLength { 0 };
    // The level's price plus 0.000005 (where its line is drawn), and the level in whole hundredths,
    // which every text and every match of a price with the row is made on.
    float price { 0 };
    int64_t level { 0 };
    std::string priceText;
    int32_t todayVolume { 0 };
    int32_t rangeVolume { 0 };
    // Of the lots over all chart rows, percent.
    float share { 0 };

    int32_t Lots() const { return todayVolume + rangeVolume; }
};

// One minute of the day.
struct PriceLinePoint {
    // "YYYY/MM/DD hh:mm".
    std::string timeText;
    // From 09:00 of the day.
    int32_t seconds { 0 };
    float close { 0 };
    int32_t volume { 0 };
    float average { 0 };
};

// The quote values of the opened stock the rows are built from.
struct PriceVolumeQuote {
    double reference { 0 };
    double dayHigh { 0 };
    double dayLow { 0 };
    // The day's opening value.
    double matchValue { 0 };
    double lastPrice { 0 };
    int32_t totalVolume { 0 };
    // The stock's tick table: the chart's levels and the prices' decimals.
    TickTable ticks { TickTable::Stock };
};

struct PriceVolumeChart {
    std::vector<PriceVolumeRow> rows;
    float topPrice { 0 };
    float bottomPrice { 0 };
    float referencePrice { 0 };
    float lastRowHeight { 0 };
    std::vector<AxisLabel> timeLabels;

    // Pixels from the top of the lines' band (the chart less the last row's height) to the price; the
    // band's middle when the chart holds one price level.
    float PriceY(float price, float bandHeight) const;
};

// The price levels from low to high (hundredths) with the tick each stands on: the instrument's tick
// bands, and beyond the highest band its tick continued.
struct PriceGridLevel {
    int hundredths { 0 };
    int tick { 0 };
};
std::vector<PriceGridLevel> PriceGridLevels(int low, int high, TickTable table = TickTable::Stock);

// The chart rows: the grid from the day's low to its high (or the range's lowest and highest price
// where the day has none or lies inside them), today's lots from the volume by price (price x 100),
// then the range's lots (`windowRows`, highest price first; an empty list for today alone), a range
// price off the grid appended as a row of no height. No rows when no positive low or high is known.
void BuildPriceVolumeChart(const PriceVolumeQuote& quote, const std::map<int32_t, int32_t>& volumeByPrice,
    const std::vector<PriceVolumeRow>& windowRows, float chartWidth, float chartHeight, PriceVolumeChart& chart);

std::vector<PriceLinePoint> PricePointsOf(const std::vector<MinuteBar>& minutes);

// Four cells a traded price, lowest first: the markers ("0000", one digit each for the day's open,
// the high, the low and the last price), the colour letter and the price, "n" and the lots, the
// percent of the day's lots.
std::vector<std::string> DistributionCells(const PriceVolumeQuote& quote, const std::map<int32_t, int32_t>& volumeByPrice);

// The summary line's document of the minute (time, price and change, average, lots).
std::string LatestInfoHtml(const PriceLinePoint& point, float reference);
// The hint's document of a row.
std::string RowHintHtml(const PriceVolumeRow& row);
