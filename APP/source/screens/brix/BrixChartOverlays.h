#pragma once
// The overlay data of the Brix intraday chart, apart from the screen: the scout, soldier and wolf
// signal marks with their stop levels, the average day's per-minute volumes and the volume ratio
// against them, and the volume axes that hold both. Every reading of a server text is guarded: an
// unreadable number counts as 0, a time text without a date and time of day gives no mark.
#include "screens/charts/MinutePoint.h"

#include <cstdint>
#include <string>
#include <vector>

struct SignalEntry;
struct WarningRecord;

// One signal mark of the price chart.
struct BrixSignalMark {
    // Seconds from 09:00 of the signal's day.
    int32_t seconds { 0 };
    // "l" long or "s" short; a scout mark's run of its side's letters so far that day ("l", "ll", ...).
    std::string kind;
    float price { 0 };
    // The stop level under a long signal or over a short one; 0 for none.
    float level { 0 };
    // The signal's day as YYYYMMDD: the feeds repeat the day before's signals until the day's
    // first, which belong on no chart of today.
    int32_t day { 0 };
};

// One minute of the average day: the minute's end in seconds from 09:00, its average volume and
// the running total of the averages up to it.
struct VolumeAverageEntry {
    int32_t seconds { 0 };
    float average { 0 };
    float total { 0 };
};

// Seconds from 09:00:00 of the text's own day of a "YYYY/MM/DD hh:mm:ss" time (any one separator
// between the six numbers); with roundUp a time past a whole minute counts at the next minute's
// start. False when the text lacks a number.
bool SecondsFromOpening(const std::string& timeText, bool roundUp, int32_t& seconds);

// The day of a minute's "YYYYMMDDhhmm" key as YYYYMMDD, 0 when the key does not start with one.
int32_t DayOfMinuteKey(const std::string& key);

// The scout marks of a stock's long/short warnings, in the warnings' order: each minute one mark,
// kinded by the run of its side's warnings so far (a later warning of the same minute replaces the
// mark's kind and price). Times count from 09:00 of the first warning's day.
std::vector<BrixSignalMark> BuildScoutMarks(const WarningRecord& warnings);

// The soldier or wolf marks: the long entry ("l") and the short one ("s") when the feed names the
// stock, sorted by time. Entries whose time cannot be read are left out.
std::vector<BrixSignalMark> BuildEntryMarks(const SignalEntry* longEntry, const SignalEntry* shortEntry);

// The stop level of a soldier or wolf mark against the day's minutes, 0 when its minute is not
// among them: in the first ten minutes the midpoint with the quote level (when that lies on the
// profitable side) or 1.5 % beyond the minute's close; later the third distinct close of the ten
// minutes before, nearest first on the losing side, or 0.5 % beyond the signal's price when there
// are fewer than four distinct closes or that close is not beyond the price.
float MarkStopLevel(const std::vector<MinutePoint>& minutes, const BrixSignalMark& mark, double quoteLevel);

// The average day from the "hhmm_volume" texts in their order, gaps of missing minutes filled with
// zero averages that carry the running total.
std::vector<VolumeAverageEntry> ParseVolumeAverages(const std::vector<std::string>& texts);

// The entry of the minute that ends at the seconds (60 = 09:01), null when there is none.
const VolumeAverageEntry* AverageAt(const std::vector<VolumeAverageEntry>& averages, int32_t seconds);

// The day's volume up to the minute against the average day's running total at that minute; 0
// without an average.
float VolumeRatio(const MinutePoint& point, const std::vector<VolumeAverageEntry>& averages);

// The smallest multiple of 4 not below the value (0 for 0 or less).
int32_t RoundUpToFour(int32_t value);
