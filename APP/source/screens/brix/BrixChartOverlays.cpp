/*
 * Computes the figures laid over a minute chart: signal marks, the stop level belonging to a mark,
 * and the day's volume against an average day. Time texts are parsed into a date and a second of
 * the day, then counted from 09:00, the scale on which marks, minute points and average entries
 * are compared. Marks built from warnings or entries can be handed to the stop level search
 * together with the minute points. Parsed averages feed the lookup, which in turn feeds the volume
 * ratio. The functions share no state, and unreadable times are skipped or reported rather than
 * guessed.
 */
#include "screens/brix/BrixChartOverlays.h"

#include "data/SignalEntry.h"
#include "data/WarningRecord.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int32_t kOpeningSeconds = 9 * 3600;
// How many minutes before the mark's own supply closes for the stop level; a mark with fewer
// behind it takes the quote-based level.
constexpr std::size_t kLevelLookBack = 10;
constexpr float kSamePrice = 0.00001f;
// The "hhmm" minutes of the average day: 09:00 to the closing call's 13:30.
constexpr long kFirstMinute = 900;
constexpr long kLastMinute = 1330;

struct Moment {
    int year { 0 };
    int month { 0 };
    int day { 0 };
    int32_t seconds { 0 }; // of the day
};

bool ReadMoment(const std::string& text, Moment& moment)
{
    int hour = 0, minute = 0, second = 0;
    // Each %*c swallows one separator of whatever kind, so 2024-05-06 09:31:20 and 2024/05/06
    // 09:31:20 read alike. A failed read may leave the moment partly filled, so callers use it
    // only after true.
    if (std::sscanf(text.c_str(), "%d%*c%d%*c%d%*c%d%*c%d%*c%d", &moment.year, &moment.month, &moment.day, &hour, &minute,
            &second)
        != 6)
        return false;
    // A part out of its range is no time (and would overflow the sums made of it).
    if (moment.year < 1 || moment.year > 9999 || moment.month < 1 || moment.month > 12 || moment.day < 1 || moment.day > 31
        || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 60)
        return false;
    moment.seconds = hour * 3600 + minute * 60 + second;
    return true;
}

// Days from 1970-01-01 of a civil date.
int64_t DaysFromCivil(int year, int month, int day)
{
    // Years are counted from March, which puts the leap day last and lets one formula give the day
    // of the year. 1970-01-01 becomes day 306 of year 1969 and comes out as 0.
    year -= month <= 2 ? 1 : 0;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yoe = year - era * 400;
    const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int32_t DayNumber(const Moment& moment)
{
    return moment.year * 10000 + moment.month * 100 + moment.day;
}

int32_t RoundUpToMinute(int32_t seconds)
{
    // The second modulo keeps the rest in 0 to 59 for times before the opening too: -30 has rest
    // 30 and rounds up to 0, 61 rounds to 120.
    const int32_t rest = ((seconds % 60) + 60) % 60;
    return rest == 0 ? seconds : seconds - rest + 60;
}

} // namespace

bool SecondsFromOpening(const std::string& timeText, bool roundUp, int32_t& seconds)
{
    Moment moment;
    if (!ReadMoment(timeText, moment))
        return false;
    // Times before 09:00 come out negative; on a failed read the caller's value stays untouched.
    seconds = moment.seconds - kOpeningSeconds;
    if (roundUp)
        seconds = RoundUpToMinute(seconds);
    return true;
}

int32_t DayOfMinuteKey(const std::string& key)
{
    if (key.size() < 8 || !std::all_of(key.begin(), key.begin() + 8, [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return static_cast<int32_t>(std::strtol(key.substr(0, 8).c_str(), nullptr, 10));
}

std::vector<BrixSignalMark> BuildScoutMarks(const WarningRecord& warnings)
{
    std::vector<BrixSignalMark> marks;
    const std::size_t count = std::min({ warnings.types.size(), warnings.times.size(), warnings.prices.size() });
    Moment base;
    bool haveBase = false;
    std::string longRun;
    std::string shortRun;
    for (std::size_t k = 0; k < count; ++k) {
        const std::string& type = warnings.types[k];
        const bool isLong = !type.empty() && type.front() == 'l';
        // The run grows before the time is read, so a warning with an unreadable time still
        // lengthens the kind of later marks on its side. An empty type counts as short.
        const std::string& run = isLong ? (longRun += 'l') : (shortRun += type.empty() ? 's' : type.front());
        Moment moment;
        if (!ReadMoment(warnings.times[k], moment))
            continue;
        if (!haveBase) {
            base = moment;
            haveBase = true;
        }
        // All marks count from 09:00 of the first readable warning's day, so 09:00:00 a day later
        // stands at 86400. The sum is made in 64 bits and clamped, since distant dates exceed 32.
        const int64_t days = DaysFromCivil(moment.year, moment.month, moment.day) - DaysFromCivil(base.year, base.month, base.day);
        const auto seconds = static_cast<int32_t>(
            std::clamp<int64_t>(days * 86400 + RoundUpToMinute(moment.seconds) - kOpeningSeconds, INT32_MIN, INT32_MAX));
        // Warnings rounding to the same minute share one mark holding the latest run and price: a
        // long at 09:05:10 and a short at 09:05:40 both land on 360, leaving the short.
        const auto same = std::find_if(marks.begin(), marks.end(), [&](const BrixSignalMark& mark) { return mark.seconds == seconds; });
        if (same != marks.end()) {
            same->kind = run;
            same->price = warnings.prices[k];
        } else {
            marks.push_back({ seconds, run, warnings.prices[k], 0, DayNumber(moment) });
        }
    }
    return marks;
}

std::vector<BrixSignalMark> BuildEntryMarks(const SignalEntry* longEntry, const SignalEntry* shortEntry)
{
    std::vector<BrixSignalMark> marks;
    // Unlike the scout marks, entries keep their exact second and count from their own day's
    // opening; a null entry or unreadable time adds nothing.
    for (const auto& [entry, kind] : { std::pair { longEntry, "l" }, std::pair { shortEntry, "s" } }) {
        Moment moment;
        if (entry && ReadMoment(entry->time, moment))
            marks.push_back({ moment.seconds - kOpeningSeconds, kind, entry->price, 0, DayNumber(moment) });
    }
    // Stable, so a long and a short entry at the same second keep the long first.
    std::stable_sort(marks.begin(), marks.end(), [](const BrixSignalMark& a, const BrixSignalMark& b) { return a.seconds < b.seconds; });
    return marks;
}

float MarkStopLevel(const std::vector<MinutePoint>& minutes, const BrixSignalMark& mark, double quoteLevel)
{
    const int32_t d = mark.seconds / 60 + (mark.seconds % 60 != 0 ? 1 : 0);
    const std::size_t count = minutes.size();
    std::size_t i = 0;
    for (; i < count; ++i) {
        const int32_t minute = minutes[i].seconds / 60;
        // Takes the mark's minute, or the last point before a gap that spans it: with points at
        // minutes 4 and 7, minute 6 picks 4. This relies on ascending points; a minute outside
        // them gives 0.
        if (minute == d || (i + 1 < count && minute < d && d < minutes[i + 1].seconds / 60))
            break;
    }
    if (i == count)
        return 0;
    const bool isLong = mark.kind == "l";
    const bool isShort = mark.kind == "s";
    // Too early for ten closes, the level is halfway between the minute's close and the quote
    // level when that lies on the stop side, else 1.5% away. For a long at close 100, 96 gives 98
    // and 101 gives 98.5.
    if (i < kLevelLookBack) {
        const double p = minutes[i].close;
        if (isLong)
            return quoteLevel < p ? static_cast<float>((quoteLevel + p) * 0.5) : static_cast<float>(p * 0.985f);
        if (isShort)
            return quoteLevel > p ? static_cast<float>((quoteLevel + p) * 0.5) : static_cast<float>(p * 1.015f);
        return 0;
    }
    if (!isLong && !isShort)
        return 0;
    std::vector<float> closes;
    for (std::size_t k = i - kLevelLookBack; k < i; ++k) {
        const float close = minutes[k].close;
        // Equal closes count once, so a flat stretch cannot fill the lowest or highest places by
        // itself.
        if (std::none_of(closes.begin(), closes.end(), [&](float seen) { return std::fabs(seen - close) <= kSamePrice; }))
            closes.push_back(close);
    }
    if (isLong) {
        std::sort(closes.begin(), closes.end());
        // Uses the third lowest of at least four distinct closes if it is under the mark's price:
        // 98, 98.5, 99 and 99.5 with price 100 give 99. Otherwise the level is 0.5% below the
        // price.
        if (closes.size() < 4 || closes[2] >= mark.price)
            return mark.price * 0.995f;
        return closes[2];
    }
    // The mirror for a short: the third highest close, which must lie above the price.
    std::sort(closes.begin(), closes.end(), std::greater<float>());
    if (closes.size() < 4 || closes[2] <= mark.price)
        return mark.price * 1.005f;
    return closes[2];
}

std::vector<VolumeAverageEntry> ParseVolumeAverages(const std::vector<std::string>& texts)
{
    std::vector<VolumeAverageEntry> entries;
    float total = 0;
    for (const std::string& text : texts) {
        const std::size_t cut = text.find('_');
        const std::string left = cut == std::string::npos ? text : text.substr(0, cut);
        const std::string right = cut == std::string::npos ? text : text.substr(cut + 1);
        const long hhmm = std::strtol(left.c_str(), nullptr, 10);
        // A minute outside the session (or no time at all) is refused: the gap filling below would
        // otherwise add one entry per minute up to whatever the text names.
        if (hhmm < kFirstMinute || hhmm > kLastMinute || hhmm % 100 >= 60)
            continue;
        float value = 0;
        // An unreadable value becomes 0, so the minute keeps its entry and the running total stays
        // finite for the ones after it.
        if (std::sscanf(right.c_str(), "%f", &value) != 1 || !std::isfinite(value))
            value = 0;
        total += value;
        // "hhmm" names the minute's start; the entry stands at its end.
        const auto seconds = static_cast<int32_t>(((hhmm / 100 - 9) * 60 + hhmm % 100 + 1) * 60);
        // Fills skipped minutes with value 0 and the total so far, from 09:01 on. If 0903 comes
        // first, its entry stands at 240, after fillers at 60, 120 and 180. A repeated or earlier
        // minute adds no fillers and shifts the later indexes.
        while (seconds - (entries.empty() ? 0 : entries.back().seconds) > 60) {
            if (entries.empty())
                entries.push_back({ 60, 0, 0 });
            else
                entries.push_back({ entries.back().seconds + 60, 0, entries.back().total });
        }
        entries.push_back({ seconds, value, total });
    }
    return entries;
}

const VolumeAverageEntry* AverageAt(const std::vector<VolumeAverageEntry>& averages, int32_t seconds)
{
    // The entries stand a minute apart from 09:01 on: the index is the minute's, unless the texts
    // started elsewhere.
    const int32_t index = seconds / 60 - 1;
    // The stored second is checked as well as the index, because a shifted list needs the search
    // below. The returned pointer goes into the caller's vector and lasts only while that is
    // unchanged.
    if (index >= 0 && index < static_cast<int32_t>(averages.size()) && averages[static_cast<std::size_t>(index)].seconds == seconds)
        return &averages[static_cast<std::size_t>(index)];
    const auto found = std::find_if(averages.begin(), averages.end(), [&](const VolumeAverageEntry& e) { return e.seconds == seconds; });
    return found == averages.end() ? nullptr : &*found;
}

float VolumeRatio(const MinutePoint& point, const std::vector<VolumeAverageEntry>& averages)
{
    const VolumeAverageEntry* entry = AverageAt(averages, point.seconds);
    // A missing entry or a total that is not positive gives 0, which also keeps the division
    // defined.
    if (!entry || !(entry->total > 0))
        return 0;
    return static_cast<float>(point.totalVolume) / entry->total;
}

int32_t RoundUpToFour(int32_t value)
{
    if (value <= 0)
        return 0;
    // Multiples of four stay as they are: 8 gives 8, 5 gives 8.
    return value % 4 == 0 ? value : value + (4 - value % 4);
}
