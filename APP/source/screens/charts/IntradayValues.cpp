/*
 * Pure arithmetic behind the intraday charts: quote times become seconds from 09:00, day extremes
 * become limit bands and axis ranges, and minute closes become an average line. Nothing is kept
 * between calls, so state such as a countdown, the limits or the axis ends is passed in by
 * reference and changed in place. SubstituteLimits and AutomaticRangeFraction share LargestMove
 * and must rule out a reference of 0 before calling it. BuildMinuteEmaLine walks the bars in
 * order, reading each key through MinuteKeyText and each average through MinuteEmaAt.
 * RoundAxisStepsToTicks works with the same five steps a side that ValueAxisTexts writes out.
 */
#include "screens/charts/IntradayValues.h"

#include "shell/BarIndicators.h"
#include "shell/FormatTemplate.h"
#include "shell/PriceFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

constexpr int32_t kSecondsTo0900 = 9 * 3600;
// The bars of the minute EMA's seed, and its smoothing step.
constexpr std::size_t kEmaSeedBars = 23;
// The substitute limits and the automatic range are written in single precision.
constexpr float kSubstituteUp = 1.1f;
constexpr float kSubstituteDown = 0.9f;
constexpr double kMaxRange = 0.1;
// Steps of the value axis on either side of its centre.
constexpr double kValueSteps = 5.0;

// The larger move of the day from the reference as a fraction of it; extremes not known yet (0 or
// less) do not move.
double LargestMove(double reference, double dayHigh, double dayLow)
{
    // Divides by the reference, so callers return early when it is 0 or less.
    const double high = dayHigh > 0 ? dayHigh : reference;
    const double low = dayLow > 0 ? dayLow : reference;
    return std::max(std::fabs(high - reference), std::fabs(low - reference)) / reference;
}

} // namespace

int32_t QuoteMinuteMark(std::string_view timeText)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // Every quote of every frame asks: the stream's own layout is read by position, anything else
    // as the general reading takes it.
    const auto digit = [&](std::size_t at) { return timeText[at] >= '0' && timeText[at] <= '9'; };
    const auto two = [&](std::size_t at) { return (timeText[at] - '0') * 10 + (timeText[at + 1] - '0'); };
    bool plain = timeText.size() >= 19 && timeText[4] == '/' && timeText[7] == '/' && timeText[10] == ' '
        && timeText[13] == ':' && timeText[16] == ':';
    for (const std::size_t at : { 0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18 })
        plain = plain && digit(at);
    if (plain) {
        hour = two(11);
        minute = two(14);
        second = two(17);
    } else {
        // sscanf needs a terminated string, which a string_view does not promise, hence the copy.
        // Fields it cannot read keep their initial 0.
        const std::string text(timeText);
        std::sscanf(text.c_str(), "%04d/%02d/%02d %02d:%02d:%02d", &year, &month, &day, &hour, &minute, &second);
    }
    const int32_t seconds = (hour - 9) * 3600 + minute * 60 + second;
    // For 10:30:20 the sum is 5420, the remainder 20, and the result 90 * 60 + 60 = 5460, the mark
    // of 10:31.
    return seconds % 60 <= 0 ? seconds : (seconds / 60) * 60 + 60;
}

void SubstituteLimits(double reference, double dayHigh, double dayLow, double& limitUp, double& limitDown)
{
    // Only the upper limit decides; the lower one is overwritten with it, whatever it held.
    if (limitUp < kNoLimitPrice)
        return;
    limitUp = static_cast<double>(kSubstituteUp) * reference;
    limitDown = static_cast<double>(kSubstituteDown) * reference;
    if (reference <= 0)
        return;
    // In single precision the two factors lie a trace outside 1.1 and 0.9, so a day's high of
    // exactly 110 on a reference of 100 still counts as inside.
    const bool outside = (dayHigh > 0 && dayHigh > limitUp) || (dayLow > 0 && dayLow < limitDown);
    if (!outside)
        return;
    // Reference 100 and high 125 give a move of 0.25; 10 * 0.25 + 1 = 3.5 is cut to 3, so the band
    // becomes 130 and 70. A move of exactly 20 % also goes on to 30 %.
    const double f = std::trunc(10.0 * LargestMove(reference, dayHigh, dayLow) + 1.0) * 0.1;
    limitUp = (1.0 + f) * reference;
    limitDown = (1.0 - f) * reference;
}

double AutomaticRangeFraction(double reference, double dayHigh, double dayLow)
{
    if (reference <= 0)
        return 0.01;
    // A move of 3.5 % gives 4.5, cut to 4, so 0.04. No move at all gives 0.01, and 12 % gives
    // 0.13, which the cap brings back to 0.1.
    const double r = std::trunc(100.0 * LargestMove(reference, dayHigh, dayLow) + 1.0) / 100.0;
    return std::min(r, kMaxRange);
}

int32_t RoundVolumeAxis(int32_t largestVolume)
{
    if (largestVolume <= 0)
        return 0;
    // Worked out in 64 bits because adding 9 near the top of int32_t would overflow; the cap is
    // the largest multiple of 10 that fits, 2147483640.
    const int64_t rounded = (static_cast<int64_t>(largestVolume) + 9) / 10 * 10;
    return static_cast<int32_t>(std::min<int64_t>(rounded, std::numeric_limits<int32_t>::max() / 10 * 10));
}

CdpLevels ComputeCdpLevels(float high, float low, float close)
{
    // High 110, low 100 and close 106 give cdp 105.5, ah 115.5, nh 111, nl 101 and al 95.5.
    CdpLevels levels;
    levels.cdp = (high + low + 2 * close) * 0.25f;
    levels.ah = levels.cdp + (high - low);
    levels.nh = 2 * levels.cdp - low;
    levels.nl = 2 * levels.cdp - high;
    levels.al = levels.cdp - (high - low);
    return levels;
}

std::string SlashDate(const std::string& digits)
{
    if (digits.size() < 8)
        return digits;
    return digits.substr(0, 4) + "/" + digits.substr(4, 2) + "/" + digits.substr(6, 2);
}

std::string MinuteKeyText(const std::string& digits)
{
    if (digits.size() < 8)
        return digits;
    std::string text = SlashDate(digits);
    // Eight digits give the date alone, ten add the hour, and "202401020905" becomes "2024/01/02
    // 09:05".
    if (digits.size() > 8) {
        const std::string time = digits.substr(8);
        text += " " + time.substr(0, 2);
        if (time.size() > 2)
            text += ":" + time.substr(2);
    }
    return text;
}

float MinuteEmaAt(const std::vector<float>& closes, std::size_t i, float previous, float alpha)
{
    // The 0 returned here means "no value"; BuildMinuteEmaLine tests for it. From the seed bar on,
    // previous must be the result for bar i - 1, so bars have to be visited in order.
    if (i + 1 < kEmaSeedBars || i >= closes.size())
        return 0;
    if (i + 1 == kEmaSeedBars) {
        double sum = 0;
        for (std::size_t k = 0; k <= i; ++k)
            sum += closes[k];
        return static_cast<float>(sum / static_cast<double>(kEmaSeedBars));
    }
    return EmaStep(closes[i], previous, alpha);
}

std::vector<EmaPoint> BuildMinuteEmaLine(const std::vector<std::string>& keys, const std::vector<float>& closes,
    const std::string& today, float alpha)
{
    std::vector<EmaPoint> line;
    float previous = 0;
    // Lists of unequal length are read only as far as the shorter one.
    const std::size_t count = std::min(keys.size(), closes.size());
    for (std::size_t i = 0; i < count; ++i) {
        const float ema = MinuteEmaAt(closes, i, previous, alpha);
        const std::string text = MinuteKeyText(keys[i]);
        // A bar before the average's seed (a stock with fewer bars than the seed so far, listed a
        // few days ago) has no value: the line starts at its first seeded bar, not at a price of 0.
        if (text.substr(0, 10) != today || !(ema > 0)) {
            // Skipped bars still hand their average on, otherwise today's first step would start
            // from 0.
            previous = ema;
            continue;
        }
        int year = 0, month = 0, day = 0, hour = 0, minute = 0;
        std::sscanf(text.c_str(), "%04d/%02d/%02d %02d:%02d", &year, &month, &day, &hour, &minute);
        // The lead-in point exists only when an average was already running before today's first
        // point; if the seed falls on a bar of today, previous is still 0 and the line starts at
        // that bar.
        if (line.empty() && previous > 0)
            line.push_back({ 0.0f, previous });
        line.push_back({ static_cast<float>(hour * 3600 + minute * 60 - kSecondsTo0900), ema });
        previous = ema;
    }
    return line;
}

float ValueOffset(double v, double high, double low, float height)
{
    const double span = high - low;
    // The negated comparison also catches a NaN span. On an axis of 110 to 90 and a height of 200,
    // the value 105 lands at 5 * 200 / 20 = 50; values beyond the axis are not clamped.
    if (!(std::fabs(span) > 1e-9) || !std::isfinite(span) || !std::isfinite(v))
        return height / 2;
    return static_cast<float>((high - v) * height / span);
}

void RoundAxisStepsToTicks(double centre, double& high, double& low, TickTable table)
{
    const double half = std::max(high - centre, centre - low);
    if (!(centre > 0) || !(half > 0) || !std::isfinite(half))
        return;
    // The tick less the half-millionth the band table adds to it.
    const double tick = static_cast<double>(GetPriceTicks(static_cast<float>(centre + half), table).first) - 0.0000005;
    if (!(tick > 0))
        return;
    // A step a hair over whole ticks (float noise) stays at them.
    const double ticks = std::max(1.0, std::ceil(half / kValueSteps / tick - 1e-6));
    // Centre 100, high 103, low 98 and a tick of 0.5: half is 3, a step needs 3 / 5 / 0.5 = 1.2
    // ticks, rounded up to 2, so the ends become 105 and 95.
    const double rounded = ticks * tick * kValueSteps;
    high = centre + rounded;
    low = centre - rounded;
}

std::vector<std::string> ValueAxisTexts(double high, double centre, double low, const std::string& format)
{
    std::vector<std::string> texts;
    texts.reserve(11);
    // Stops one step short of the centre, which the second loop writes, so that it appears once.
    for (int k = 0; k < 5; ++k)
        texts.push_back(FormatTemplate(format, { high - k * (high - centre) / 5 }));
    for (int k = 0; k <= 5; ++k)
        texts.push_back(FormatTemplate(format, { centre - k * (centre - low) / 5 }));
    return texts;
}

std::vector<AxisLabel> BuildTimeAxis(int width, int32_t daySeconds)
{
    std::vector<AxisLabel> labels;
    if (daySeconds <= 0)
        return labels;
    for (int32_t hour = 0; hour * 3600 <= daySeconds; ++hour) {
        char text[16];
        std::snprintf(text, sizeof text, "%02d:00", 9 + hour);
        // With 16200 seconds and a width of 540 the hours fall at 0, 120, 240, 360 and 480, and
        // the empty label below goes to 540. The product is 64-bit so that it cannot overflow.
        labels.push_back({ text, static_cast<int>(int64_t(hour) * 3600 * width / daySeconds) });
    }
    if (daySeconds % 3600 != 0)
        labels.push_back({ {}, width });
    return labels;
}

bool CountdownExpired(float& countdown, float seconds)
{
    // A countdown that has run out stays at 0 or less, so it reports true once and then rests
    // until it is armed again.
    if (countdown <= 0)
        return false;
    countdown -= seconds;
    return countdown <= 0;
}
