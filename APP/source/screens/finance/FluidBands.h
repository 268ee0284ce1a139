#pragma once
// The computations of the valuation-band tab, free of controls and of the data hub: published
// quarters (gaps filled with empty quarters), the daily price-earnings and price-to-book ratios on
// the trailing four quarters that each day could know, their moving averages, the five band prices
// of each day at 0.618 to 1.382 times the average ratio, and the value axis of a chart.
#include "Plinth/display/ColorF.h"
#include "shell/ReportedQuarter.h"
#include "ui/AxisLabel.h"
#include "ui/DrawPrimitives.h"
#include "ui/FluidRow.h"

#include <string>
#include <string_view>
#include <vector>

// What a performance record gives the bands: its period text (year x 100 + quarter) and the
// quarter's earnings per share, performance column 24 and the net value per share.
struct FluidQuarterFigures {
    std::string period;
    float eps { 0 };
    float column24 { 0 };
    float netValue { 0 };
};

struct FluidCandle {
    std::string date; // eight digits
    float close { 0 };
};

// The daily closes end at the live quote (its "YYYY/MM/DD hh:mm:ss" time and price): the candle of the
// quote's day closes at its price, a quote of a later day adds that day. False, the candles untouched,
// without candles, a price or a dated quote, or when the newest candle already closes there.
bool FoldLiveClose(std::vector<FluidCandle>& candles, std::string_view matchTime, double price);

struct FluidAxis {
    float top { 0 };
    float bottom { 0 };
    std::vector<AxisLabel> labels;
};

// The band multiples of the average ratio, lowest first.
inline constexpr float kFluidMultiples[5] = { 0.618f, 0.8f, 1.0f, 1.2f, 1.382f };

// Quarter rows, oldest first, from the records newest first; the quarters missing between two
// records come in as rows with zero figures. Records whose period is no quarter are left out.
std::vector<FluidRow> BuildFluidQuarterRows(const std::vector<FluidQuarterFigures>& newestFirst);

// One row per candle that has four published quarters behind it: values are (PER, trailing EPS,
// close, PBR, net value per share); the first day of each newly published quarter carries its label
// ("24Q3"). Empty when there are fewer than four quarter rows.
std::vector<FluidRow> BuildFluidDailyRows(const std::vector<FluidCandle>& candles, const std::vector<FluidRow>& quarters);

// The label of a published quarter drawn under its first day: the year's last two digits, "Q" and
// the quarter ("23Q4").
std::string FluidQuarterLabel(const ReportedQuarter& quarter);

// The moving averages of the positive ratios (PER, PBR and PSR) over the window ending at each row
// (0 before a full window).
void ComputeFluidAverages(std::vector<FluidRow>& daily, int window);

// One day of a chart: the five band prices at average x multiple x base, drawn at the given price.
// A day without an average, without a positive base (trailing earnings or net value of a loss: its
// band prices would be 0), or whose middle band lies three times its price away (a freak quarter),
// shows no band.
FluidRow MakeFluidBandRow(const FluidRow& day, float average, float base, float price);

// The information panes of a band day: the average ratio over the window (a text with the window
// and the ratio) and the five band prices (a text with the five). A figure the day has none of (no
// average; no positive base, so no band price) stands as "- -" in place of its number.
std::string FluidAverageText(int textId, int window, const FluidRow& band);
std::string FluidBandPricesText(int textId, const FluidRow& band);

// Where a chart's values and days fall: y of a value on the axis, x of a row from the chart's left.
struct FluidPlot {
    float left { 0 };
    float top { 0 };
    float height { 0 };
    float originX { 0 };
    float columnWidth { 0 };
    FluidAxis axis;

    float Y(float value) const { return top + (axis.top - value) * height / (axis.top - axis.bottom); }
};

// The filled area between band k and band k + 1 as triangles: a day whose next day lacks either band
// ends its area half a column on at its own prices. Column edges fall on whole pixels, so that
// neighbouring days meet without a seam.
std::vector<ColorVertex> FluidZones(const std::vector<FluidRow>& rows, int k, const FluidPlot& plot, const ColorF& colour);

// The day before which rows are left out: the last day one, two or three years earlier for
// range 0, 1 or 2; the last day itself for any other range.
int FluidCutoff(int lastDate, int dateRange);

// The two charts' rows of the days after the cut-off that have an average.
void BuildFluidBands(const std::vector<FluidRow>& daily, int cutoff, std::vector<FluidRow>& perRows,
    std::vector<FluidRow>& pbrRows);

// The chart's value axis over the shown bands and the closes, labelled at every grid step from the
// top; the axis is left as it was when the rows show nothing.
void ScaleFluidAxis(const std::vector<FluidRow>& rows, int panelHeight, FluidAxis& axis);
