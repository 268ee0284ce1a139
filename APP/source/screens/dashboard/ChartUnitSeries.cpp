/*
 * Turns stream rows into minute bars with second offsets, and derives the price range and time
 * axis the tile is drawn with. StockBars, IndexBars and FutureBars each place a row by
 * SecondsBetween, which counts calendar days from the texts, so a time before the start comes out
 * negative. IndexBars and FutureBars first settle one day through DrawnDay and leave out rows of
 * others. The range functions try their cases in a fixed order: no reference, an unmoved day,
 * equal deviations, then the larger deviation.
 */
#include "screens/dashboard/ChartUnitSeries.h"

#include "screens/market/MiniChartSeries.h"
#include "shell/QuoteReference.h"
#include "shell/StringPreset.h"
#include "shell/TextSplitter.h"
#include "stream/FutureKBar.h"
#include "stream/KBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace chartunit {

namespace {

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
long long DaysFromCivil(int year, int month, int day)
{
    // The year is counted from March, so a leap day falls at its end; January and February belong
    // to the year before.
    year -= month <= 2 ? 1 : 0;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yoe = year - era * 400;
    const long long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 days make 400 years, and 719468 lie before 1970-01-01. That date itself gives era 4
    // and doe 135080, hence 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

long long DaysOf(int date)
{
    return DaysFromCivil(date / 10000, date / 100 % 100, date % 100);
}

int Number(const std::string& text)
{
    return std::atoi(text.c_str());
}

// hhmm as minutes of the day.
int MinutesOf(const std::string& hhmm)
{
    // "1330" gives 13 * 60 + 30 = 810.
    const int value = Number(hhmm);
    return value / 100 * 60 + value % 100;
}

} // namespace

long long SecondsBetween(int fromDate, int fromMinutes, int toDate, int toMinutes)
{
    return (DaysOf(toDate) - DaysOf(fromDate)) * 86400LL + (toMinutes - fromMinutes) * 60LL;
}

ChartUnitBars StockBars(const std::vector<KBar>& items, int tradeDate)
{
    ChartUnitBars bars;
    bars.reserve(items.size());
    for (const KBar& item : items) {
        ChartUnitBar bar;
        // The count starts at 09:00 of the trade date, so a bar of 09:05 gets 300 and one of the
        // day before a negative offset.
        bar.timeOffset = static_cast<int32_t>(SecondsBetween(tradeDate, 9 * 60, Number(item.date), MinutesOf(item.hhmm)));
        bar.open = static_cast<float>(item.open);
        bar.high = static_cast<float>(item.high);
        bar.low = static_cast<float>(item.low);
        bar.close = static_cast<float>(item.close);
        bar.volume = item.volume;
        bars.push_back(bar);
    }
    return bars;
}

ChartUnitBars IndexBars(const std::vector<std::string>& lines, const std::string& fromDay)
{
    ChartUnitBars bars;
    std::vector<std::string_view> days;
    // A line of fewer than six pieces is left out here as well as below, so it cannot decide the
    // day drawn. The views point into the lines, which outlive them.
    for (const std::string& line : lines) {
        if (TextSplitter(line, ',').Pieces().size() >= 6)
            days.push_back(line);
    }
    const std::string drawn = DrawnDay(days, fromDay);
    if (drawn.empty())
        return bars;
    const int startDate = Number(drawn);
    for (const std::string& line : lines) {
        const TextSplitter pieces(line, ',');
        const auto& p = pieces.Pieces();
        if (p.size() < 6 || p[0].compare(0, 8, drawn) != 0)
            continue;
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
        if (std::sscanf(p[0].c_str(), "%04d%02d%02d%02d%02d%02d", &year, &month, &day, &hour, &minute, &second) != 6)
            continue;
        const int date = year * 10000 + month * 100 + day;
        const float price = static_cast<float>(std::atof(p[1].c_str()));
        if (hour >= 14)
            continue;
        // Without an earlier bar there is no close to replace, and the line is dropped.
        if (hour == 13 && minute > 30) {
            if (!bars.empty())
                bars.back().close = price;
            continue;
        }
        // 09:00:05 and 09:01:00 both give minute 541, so they share the bar at offset 60.
        int minutes = hour * 60 + minute + (second != 0 ? 1 : 0);
        const int32_t offset = static_cast<int32_t>(SecondsBetween(startDate, 9 * 60, date, minutes));
        bool found = false;
        // Looks back through the bars, so a late line still finds its minute; a minute not found
        // is added at the end, not sorted in.
        for (auto it = bars.rbegin(); it != bars.rend(); ++it) {
            if (it->timeOffset == offset) {
                it->close = price;
                found = true;
                break;
            }
        }
        if (!found) {
            ChartUnitBar bar;
            bar.timeOffset = offset;
            bar.close = price;
            bars.push_back(bar);
        }
    }
    return bars;
}

ChartUnitBars FutureBars(const std::vector<FutureKBar>& rows, const std::string& fromDay)
{
    ChartUnitBars bars;
    std::vector<std::string_view> days;
    for (const FutureKBar& row : rows)
        days.push_back(row.date);
    const std::string drawn = DrawnDay(days, fromDay);
    if (drawn.empty())
        return bars;
    bars.reserve(rows.size());
    for (const FutureKBar& row : rows) {
        if (row.date.compare(0, 8, drawn) != 0)
            continue;
        // Both dates are the row's own, so the offset depends on the time alone: 09:00 gives 900,
        // and a row before 08:45 a negative offset.
        const int date = Number(row.date);
        ChartUnitBar bar;
        bar.timeOffset = static_cast<int32_t>(SecondsBetween(date, 8 * 60 + 45, date, MinutesOf(row.hhmm)));
        bar.close = static_cast<float>(row.close);
        bars.push_back(bar);
    }
    return bars;
}

ChartPriceRange WholePercentRange(double reference, double high, double low)
{
    const float ref = static_cast<float>(reference);
    // Without a reference the axis is the day's own range (flat only while the day has no price).
    if (!(reference > 0) || !std::isfinite(reference)) {
        if (high > 0 && low > 0 && std::isfinite(high) && std::isfinite(low))
            return { static_cast<float>(high), static_cast<float>(low) };
        return { ref, ref };
    }
    // Before the first trade (or while the day stays at the reference) the range still spans a percent.
    if (const double half = UnmovedHalfRange(reference, high, low); half > 0)
        return { static_cast<float>(reference + half), static_cast<float>(reference - half) };
    const float k = std::fabs(static_cast<float>(high - reference));
    const float l = std::fabs(static_cast<float>(reference - low));
    // Equal deviations on the two sides of the reference are a range around it already.
    if (k == l && high > low)
        return { static_cast<float>(high), static_cast<float>(low) };
    const float deviation = k > l ? k : l;
    // Reference 200, high 203 and low 199: the deviation 3 is 1.5 percent, cut to 1, and the step
    // becomes (1 + 1) * 200 / 100 = 4, a range of 204 to 196.
    const double percent = std::trunc(static_cast<double>(deviation) / reference * 100.0);
    const float step = static_cast<float>((std::fmod(percent, 100.0) + 1.0) * reference / 100.0);
    return { ref + step, ref - step };
}

ChartPriceRange StockRange(const ChartUnitBars& bars, float reference)
{
    float highest = 0.0f;
    float lowest = 999999.0f;
    for (const ChartUnitBar& bar : bars) {
        // Bars without a price, NaN included, must not pull the lowest down to 0.
        if (!(bar.close > 0))
            continue;
        highest = std::max(highest, bar.close);
        if (bar.close < lowest)
            lowest = bar.low;
    }
    // Without a reference the axis is the day's own range.
    if (!(reference > 0))
        return highest > 0 ? ChartPriceRange { highest, lowest } : ChartPriceRange { reference, reference };
    // Before the first bar (or while the day stays at the reference) the range still spans a percent.
    if (const double half = UnmovedHalfRange(reference, highest, lowest); half > 0)
        return { reference + static_cast<float>(half), reference - static_cast<float>(half) };
    const float f = std::fabs(highest - reference);
    const float g = std::fabs(lowest - reference);
    if (f == g && highest > lowest)
        return { highest, lowest };
    // Reference 100 with extremes 103 and 98 gives 103 to 97.
    const float deviation = std::max(f, g);
    return { reference + deviation, reference - deviation };
}

ChartTimeAxis StockTimeAxis(float width, bool emergingBoard, const std::vector<AxisLabel>& previous)
{
    ChartTimeAxis axis;
    if (emergingBoard) {
        // Seven labels for six hours: both ends of the axis carry one.
        for (int i = 0; i <= 6; ++i)
            axis.labels.push_back({ GetString(10, 9 + i), static_cast<int>(std::trunc(i * width / 6.0f)) });
        axis.pixelsPerSecond = width / 21600.0f;
        return axis;
    }
    // At a width of 450 these labels stand at 0, 100, 200, 300 and 400, and the end label at 450.
    for (int i = 0; i <= 4; ++i)
        axis.labels.push_back({ GetString(10, 9 + i), static_cast<int>(std::trunc(i * width / 4.5f)) });
    // The end of the session has a line; its text stays what it was.
    axis.labels.push_back({ previous.size() > 5 ? previous[5].text : std::string(), static_cast<int>(std::trunc(width)) });
    axis.pixelsPerSecond = width / 16200.0f;
    return axis;
}

bool IndexPreOpen(const std::tm& now, bool tradingDay)
{
    // Only hour 8 passes, so the span ends by itself at 09:00.
    return tradingDay && now.tm_hour == 8 && now.tm_min >= 25;
}

bool FuturePreOpen(const std::tm& now, bool tradingDay)
{
    return tradingDay && now.tm_hour == 8 && now.tm_min >= 25 && now.tm_min <= 44;
}

} // namespace chartunit
