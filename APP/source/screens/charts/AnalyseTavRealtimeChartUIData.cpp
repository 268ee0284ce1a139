// The Tav intraday chart's own values: the previous day's levels, day averages and EMA23 from the
// day candles, the 5- and 30-minute EMA lines of the product's service, the levels the value axis
// holds and the information line's level pieces.
#include "screens/charts/AnalyseTavRealtimeChartUI.h"

#include "data/GameCenter.h"
#include "data/MarketListRecords.h"
#include "Plinth/ui/VC_Button.h"
#include "shell/StringPreset.h"
#include "ui/ScreenHubs.h"
#include "ui/StockPageHost.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

namespace {

// The data hub's EMA lists: EMA23 by day, then the 5- and 30-minute lines.
constexpr std::size_t kEma23List = 0;
constexpr std::size_t kEma5List = 1;
constexpr std::size_t kEma30List = 2;
constexpr int kLastDayPrefix = 149;
constexpr int kTodayPrefix = 150;
constexpr int kOpenName = 141;
constexpr int kHighName = 142;
constexpr int kLowName = 143;
constexpr int kDayPrefix = 273;

constexpr ColorF Rgb(int r, int g, int b)
{
    return { static_cast<float>(r) / 255, static_cast<float>(g) / 255, static_cast<float>(b) / 255, 1 };
}

constexpr ColorF kCdpColours[] = { Rgb(0xFF, 0x00, 0x19), Rgb(0xFF, 0x8E, 0x2B), Rgb(0xF8, 0xC9, 0x1C),
    Rgb(0x00, 0xFF, 0x00), Rgb(0x00, 0x7C, 0x00) };
constexpr ColorF kEmaColour = Rgb(0xFF, 0x8E, 0x2B);
constexpr ColorF kAverageColours[] = { Rgb(0xFF, 0xFA, 0x00), Rgb(0x75, 0xCA, 0xFD), Rgb(0xBB, 0x85, 0xFF) };
constexpr ColorF kDayLevelColours[] = { Rgb(0xF8, 0xC9, 0x1C), Rgb(0xFF, 0x30, 0x30), Rgb(0x00, 0xB9, 0xF2) };

void Widen(float value, float& highest, float& lowest)
{
    if (value > 0) {
        highest = std::max(highest, value);
        lowest = std::min(lowest, value);
    }
}

} // namespace

std::array<AnalyseTavRealtimeChartUI::LevelLine, AnalyseTavRealtimeChartUI::kLevelLines> AnalyseTavRealtimeChartUI::LevelLines() const
{
    std::array<LevelLine, kLevelLines> lines {};
    std::size_t n = 0;
    const float cdp[] = { cdpAH, cdpNH, cdpCDP, cdpNL, cdpAL };
    for (std::size_t k = 0; k < 5; ++k)
        lines[n++] = { switches.cdp[k], cdp[k], kCdpColours[k] };
    lines[n++] = { switches.ema[2], ema23, kEmaColour };
    for (std::size_t k = 0; k < 3; ++k)
        lines[n++] = { switches.ma[3 + k], dayAverages[k], kAverageColours[k] };
    for (std::size_t k = 0; k < 3; ++k)
        lines[n++] = { switches.lastDay[k], lastDayLevels[k], kDayLevelColours[k] };
    const std::array<double, 3> today = TodayLevels();
    for (std::size_t k = 0; k < 3; ++k)
        lines[n++] = { switches.today[k], today[k], kDayLevelColours[k] };
    return lines;
}

std::array<double, 3> AnalyseTavRealtimeChartUI::TodayLevels() const
{
    // The frame's quote: the opening value, the day's high and low so far.
    return { pageFrame->matchValue, pageFrame->dayHigh, pageFrame->dayLow };
}

void AnalyseTavRealtimeChartUI::WidenValueRange(float& highest, float& lowest) const
{
    const int count = PointCount();
    for (int i = 0; i < count; ++i) {
        const MinutePoint& point = PointAt(i);
        const float averages[] = { point.ma5, point.ma10, point.ma20 };
        for (std::size_t k = 0; k < 3; ++k) {
            if (switches.ma[k])
                Widen(averages[k], highest, lowest);
        }
    }
    for (const LevelLine& line : LevelLines()) {
        if (line.on)
            Widen(static_cast<float>(line.value), highest, lowest);
    }
    for (const auto& [on, points] : { std::pair { switches.ema[0], &ema5Points }, { switches.ema[1], &ema30Points } }) {
        if (!on)
            continue;
        for (const EmaPoint& point : *points)
            Widen(point.value, highest, lowest);
    }
}

void AnalyseTavRealtimeChartUI::ClearDayLevels()
{
    AnalyseRealtimeChartUI::ClearDayLevels();
    // The previous day's open, high and low, its averages and its EMA23 go with its CDP levels; the
    // EMA23 of the new previous day is asked for when the candles name it.
    lastDayLevels = {};
    dayAverages = {};
    ema23 = 0;
}

void AnalyseTavRealtimeChartUI::ComputeCdpLevels()
{
    ComputeDailyReferences();
    // Held candles skip their request, and with it the reply that asks for EMA23.
    if (!ema23Requested)
        ema23Countdown = 0.001f;
}

void AnalyseTavRealtimeChartUI::ComputeDailyReferences()
{
    dayAverages = {};
    PreviousDay previous;
    const bool previousDayFound = TakePreviousDayCdp(previous);
    // The levels and EMA23 of a day before the previous day stand beside no quote: without a
    // previous day there are none, and another previous day's EMA23 is asked for again.
    if (!previousDayFound || previous.date != ema23Day) {
        ema23 = 0;
        ema23Requested = false;
        ema23Day = previousDayFound ? previous.date : std::string();
    }
    if (!previousDayFound)
        lastDayLevels = {};
    if (previousDayFound) {
        lastDayLevels = { previous.open, previous.high, previous.low };
        dayAverages = previous.averages;
        // The day's EMA23 is the previous day's value, when the list is the shown stock's.
        if (GameCenter* hub = CurrentHub()) {
            auto& list = hub->emaLists[kEma23List];
            bool ours = false;
            {
                CS_AutoLock guard(list.lock);
                ours = list.key == pageFrame->GetCurrentSymbol();
            }
            if (ours) {
                if (RefPtr<GameCenter::EmaData> record = list.FindByKey(previous.date))
                    ema23 = record->value;
            }
        }
    }
    ComputeValueRange();
}

void AnalyseTavRealtimeChartUI::FillEmaPoints(std::size_t listIndex, std::vector<EmaPoint>& points)
{
    GameCenter* hub = CurrentHub();
    if (minutePoints.empty() || !hub || pageFrame->matchTime.size() < 10)
        return;
    int year = 0, month = 0, day = 0;
    if (std::sscanf(pageFrame->matchTime.c_str(), "%4d/%2d/%2d", &year, &month, &day) != 3)
        return;
    auto& list = hub->emaLists[listIndex];
    {
        CS_AutoLock guard(list.lock);
        if (list.key != pageFrame->GetCurrentSymbol())
            return;
    }
    points.clear();
    float lastValue = 0;
    bool earlier = false;
    bool today = false;
    for (std::size_t i = 0;; ++i) {
        RefPtr<GameCenter::EmaData> record = list.At(i);
        if (!record)
            break;
        int y = 0, m = 0, d = 0, hour = 0, minute = 0;
        if (std::sscanf(record->key.c_str(), "%4d%2d%2d%2d%2d", &y, &m, &d, &hour, &minute) == 5 && y == year && m == month
            && d == day) {
            // Today's line starts at 09:00 with the last value before today; without one it
            // starts at its first minute instead of diving to a value of 0.
            if (!today && earlier)
                points.push_back({ 0, lastValue });
            today = true;
            points.push_back({ static_cast<float>(minute * 60 + hour * 3600 - 32400), record->value });
        }
        lastValue = record->value;
        earlier = earlier || !today;
    }
    std::printf("%s: %s EMA line of list %zu with %zu points\n", GetClassName().c_str(), pageFrame->GetCurrentSymbol().c_str(),
        listIndex, points.size());
    std::fflush(stdout);
    ComputeValueRange();
}

void AnalyseTavRealtimeChartUI::FillEma5Points()
{
    FillEmaPoints(kEma5List, ema5Points);
}

void AnalyseTavRealtimeChartUI::FillEma30Points()
{
    FillEmaPoints(kEma30List, ema30Points);
}

void AnalyseTavRealtimeChartUI::AppendInfoLevels(const MinutePoint& p, std::vector<std::string>& lines) const
{
    const char* dayTemplates[] = { "<font color=\"#F8C91C\">%s&#x2060;%s:&#xA0;%.02f ", "<font color=\"#FF3030\">%s&#x2060;%s:&#xA0;%.02f ",
        "<font color=\"#00B9F2\">%s&#x2060;%s:&#xA0;%.02f " };
    const int names[] = { kOpenName, kHighName, kLowName };
    const std::array<double, 3> todayLevels = TodayLevels();
    bool dayWritten = false;
    for (const auto& [prefix, on, values] : { std::tuple { kLastDayPrefix, &switches.lastDay, &lastDayLevels },
             std::tuple { kTodayPrefix, &switches.today, &todayLevels } }) {
        for (std::size_t k = 0; k < 3; ++k) {
            if (!(*on)[k] || !((*values)[k] > 0))
                continue;
            lines.push_back(FormatTemplate(dayTemplates[k], { GetString(prefix), GetString(names[k]), (*values)[k] }));
            dayWritten = true;
        }
    }
    bool lastGroupWritten = dayWritten;
    if (IsDown(c.cdpButton)) {
        if (dayWritten)
            lines.emplace_back("<br>");
        const char* cdpTemplates[] = { "<font color=\"#FF0019\">AH:&#xA0;%.02f ", "<font color=\"#FF8E2B\">NH:&#xA0;%.02f ",
            "<font color=\"#F8C91C\">CDP:&#xA0;%.02f ", "<font color=\"#00FF00\">NL:&#xA0;%.02f ", "<font color=\"#007C00\">AL:&#xA0;%.02f " };
        const float cdp[] = { cdpAH, cdpNH, cdpCDP, cdpNL, cdpAL };
        lastGroupWritten = false;
        for (std::size_t k = 0; k < 5; ++k) {
            if (switches.cdp[k] && cdp[k] > 0) {
                lines.push_back(FormatTemplate(cdpTemplates[k], { static_cast<double>(cdp[k]) }));
                lastGroupWritten = true;
            }
        }
    }
    if (lastGroupWritten)
        lines.emplace_back("<br>");
    const auto value = [&](const char* format, double v, const std::string* prefix = nullptr) {
        if (prefix)
            lines.push_back(FormatTemplate(format, { *prefix, v }));
        else
            lines.push_back(FormatTemplate(format, { v }));
    };
    if (switches.ema[0]) {
        if (const EmaPoint* at = EmaAt(ema5Points, p.seconds))
            value("<font color=\"#FF8E2B\">5EMA:&#xA0;%.02f ", at->value);
    }
    if (switches.ema[1]) {
        if (const EmaPoint* at = EmaAt(ema30Points, p.seconds))
            value("<font color=\"#FF8E2B\">30EMA:&#xA0;%.02f ", at->value);
    }
    const std::string dayPrefix = GetString(kDayPrefix);
    if (switches.ema[2] && ema23 > 0)
        value("<font color=\"#FF8E2B\">%s&#x2060;EMA:&#xA0;%.02f ", ema23, &dayPrefix);
    const char* minuteTemplates[] = { "<font color=\"#FFFA00\">5ma:&#xA0;%.02f ", "<font color=\"#75CAFD\">10ma:&#xA0;%.02f ",
        "<font color=\"#BB85FF\">20ma:&#xA0;%.02f " };
    const float minuteAverages[] = { p.ma5, p.ma10, p.ma20 };
    for (std::size_t k = 0; k < 3; ++k) {
        if (switches.ma[k] && minuteAverages[k] > 0)
            value(minuteTemplates[k], minuteAverages[k]);
    }
    const char* dayTemplatesMa[] = { "<font color=\"#FFFA00\">%s&#x2060;5ma:&#xA0;%.02f ", "<font color=\"#75CAFD\">%s&#x2060;10ma:&#xA0;%.02f ",
        "<font color=\"#BB85FF\">%s&#x2060;20ma:&#xA0;%.02f " };
    for (std::size_t k = 0; k < 3; ++k) {
        if (switches.ma[3 + k] && dayAverages[k] > 0)
            value(dayTemplatesMa[k], dayAverages[k], &dayPrefix);
    }
}
