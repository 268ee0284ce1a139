#pragma once
// The arithmetic of the intraday charts, apart from any screen: the minute a quote belongs to, the
// limit band of a stock without price limits, the automatic value range, the volume axis, the CDP
// levels of the previous day, the minute EMA and the value and time axes. Every division is
// guarded: a zero reference price or a flat value range gives a usable result, never NaN.
#include "shell/PriceHundredths.h"
#include "ui/AxisLabel.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Seconds from 09:00:00 Taiwan time of a "YYYY/MM/DD hh:mm:ss" time text, rounded up to the end of
// its minute: 09:05:01 belongs to 09:06:00, 09:05:00 stays at 09:05:00. Fields the text lacks read
// as 0.
int32_t QuoteMinuteMark(std::string_view timeText);

// The bar of the quote's own minute (the running minute, which the minute-bar replies bring too)
// follows the quote between two replies: its close is the last trade, the price the header and the
// tick list show, and its range takes that price in. False, and the bar unchanged, when the quote
// belongs to another minute or has no price.
template <typename Bar>
bool FollowLastTrade(Bar& bar, std::string_view matchTime, float price)
{
    if (price <= 0 || bar.seconds != QuoteMinuteMark(matchTime))
        return false;
    bar.close = price;
    bar.high = bar.high > price ? bar.high : price;
    bar.low = bar.low > 0 && bar.low < price ? bar.low : price;
    return true;
}

// True when a running countdown (seconds, armed by a positive value) reaches zero on this frame.
bool CountdownExpired(float& countdown, float seconds);

// Limit prices of 9990 or more mean the stock has none: the substitute band is then ±10 % of the
// reference, widened in steps of 10 % until it holds the day's high and low. Limits below 9990
// are left as they are. An extreme of 0 or less (not known yet) counts as the reference; without
// a reference the band is 0.
void SubstituteLimits(double reference, double dayHigh, double dayLow, double& limitUp, double& limitDown);
constexpr double kNoLimitPrice = 9990.0;
// The stock has limits of its own (a limit up above 0 and below 9990): only then do the ends of a
// limit axis stand for limits, and show as their flags.
constexpr bool HasOwnLimits(double limitUp)
{
    return limitUp > 0 && limitUp < kNoLimitPrice;
}

// The automatic range's half width as a fraction of the reference: the day's larger move from the
// reference rounded up to the next whole percent, at least 1 % and at most 10 % (0.01 without a
// reference). Extremes of 0 or less count as the reference.
double AutomaticRangeFraction(double reference, double dayHigh, double dayLow);

// The top of the volume axis: the largest minute volume rounded up to a multiple of 10 (123 gives
// 130, 130 stays, 5 gives 10); 0 for no volume.
int32_t RoundVolumeAxis(int32_t largestVolume);

// The five CDP levels from the previous day's high, low and close.
struct CdpLevels {
    float ah { 0 };
    float nh { 0 };
    float cdp { 0 };
    float nl { 0 };
    float al { 0 };
};
CdpLevels ComputeCdpLevels(float high, float low, float close);

// "YYYY/MM/DD" of an eight-digit "YYYYMMDD..." date; the text unchanged when it is shorter.
std::string SlashDate(const std::string& digits);
// "YYYY/MM/DD hh:mm" of a twelve-digit "YYYYMMDDhhmm" minute key; shorter keys get what they hold.
std::string MinuteKeyText(const std::string& digits);

// The EMA of the closes of minute bars at bar i: 0 before bar 22, the mean of bars 0 to 22 at bar
// 22, then one step of alpha (1/24 unless given) from the previous value.
float MinuteEmaAt(const std::vector<float>& closes, std::size_t i, float previous, float alpha = 1.0f / 24.0f);

// One point of an EMA line of the intraday chart: seconds from 09:00, and the value.
struct EmaPoint {
    float seconds { 0 };
    float value { 0 };
};
// The line of today's minutes: the bars of days before `today` ("YYYY/MM/DD") only warm the
// average up; the line starts at 09:00 with the last value before today, then one point per bar of
// today. Bars before the average's seed have no value and no point: a stock with fewer bars than
// the seed before today starts its line at the first seeded bar. keys are the bars' "YYYYMMDDhhmm" keys, closes their closes.
std::vector<EmaPoint> BuildMinuteEmaLine(const std::vector<std::string>& keys, const std::vector<float>& closes,
    const std::string& today, float alpha = 1.0f / 24.0f);

// The vertical offset of value v below the top of a chart of the given height on the axis high ..
// low; a flat axis puts every value on the middle line.
float ValueOffset(double v, double high, double low, float height);

// Widens an axis of five steps on either side of the centre, evenly around it, so that every step
// is a whole number of ticks of the price band at the top: the labels fall on prices that can
// trade (on the instrument's own table). A range that is flat or empty, or a centre of 0 or less, is
// left as it is.
void RoundAxisStepsToTicks(double centre, double& high, double& low, TickTable table = TickTable::Stock);

// The eleven texts of the value axis, top to bottom: five steps from high down to centre, then
// centre and five steps down to low, each written with the printf format.
std::vector<std::string> ValueAxisTexts(double high, double centre, double low, const std::string& format);

// A label for every whole hour of the day from 09:00 on ("09:00", ...), at hour x 3600 x width /
// daySeconds; a day that ends between hours gets an empty last label at the right edge.
std::vector<AxisLabel> BuildTimeAxis(int width, int32_t daySeconds);
