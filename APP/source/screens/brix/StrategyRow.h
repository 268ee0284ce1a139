#pragma once
// The rows of the Brix induction page's strategy list: one signal of the stock a row, from the
// sibling service's per-stock topics, the main frame's signal feeds and warnings, and the stock's
// energy-surge log; merged by the chosen strategy, newest first, with a date header over the first
// row of each day.
//
// A strategy code chooses the rows: 0 every list; otherwise its last digit one list (1 turnover
// momentum, 2 infantry, 3 pool, 4 energy surge, 5 and 6 the two volume-energy lists) and, for the
// first three lists only, its tens digit the side (0 the long signals, 1 or more the short ones).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct SignalEntry;
struct WarningRecord;
class TreeNode;

struct StrategyRow {
    int32_t y { 0 };      // top within the list (the layout step sets it)
    int32_t height { 0 };
    bool firstOfDate { false };
    std::string date;     // YYYY/MM/DD
    std::string time;     // hh:mm:ss and the trigger suffix
    std::string name;     // the strategy's name; a pool row's run of kind letters
    std::string price;
    std::string change;   // the change and, in brackets, the change rate
    int32_t colour { 0 }; // of the price and change, red in the lowest byte
    std::string kind;     // "l" long, "s" short, or a pool row's own kind
    int32_t category { -1 };

    // One element of a topic message's "stocks": its "time", "price", "pxSpread", "pxSpreadRate"
    // and "type" as texts. False, the row unusable, when its time holds no date and time of day.
    bool ReadJson(TreeNode& element, const std::string& suffix);
};

enum StrategyCategory : int32_t {
    CategoryTurnover = 0,
    CategoryInfantry = 1,
    CategoryPool = 2,
    CategoryEnergySurge = 3,
    CategoryVolumeEnergy = 4,
};

inline constexpr int32_t kStrategyRiseColour = 0x3B3BE1;
inline constexpr int32_t kStrategyFallColour = 0x31A931;
inline constexpr int32_t kStrategyFlatColour = 0xFFFFFF;

// The colour of a change: red above 0, green below, white at 0.
int32_t ChangeColour(float change);

// The date and the time with its suffix from a time text "YYYY-MM-DD hh:mm:ss" (hyphens or
// slashes); false when the text is too short to hold both.
bool SetRowMoment(StrategyRow& row, const std::string& timeText, const std::string& suffix);

// The rows of a topic message ({"stocks": [...]}), each named and kinded by the list it feeds;
// none for a message that is not JSON.
std::vector<StrategyRow> TopicRows(const std::string& message, const std::string& name, const std::string& kind,
    int32_t category, const std::string& suffix);

// The row of a main-frame feed's entry for the stock (prices written with text 9); false when its
// time is too short.
bool EntryRow(const SignalEntry& entry, const std::string& name, const std::string& kind, int32_t category,
    const std::string& suffix, StrategyRow& row);

// The rows of a pool-history message ({"stocks": [...]}) in its order, each with its kind; none for
// a message that is not JSON, and no row for an element without a whole time or without a kind.
std::vector<StrategyRow> PoolHistoryRows(const std::string& message, const std::string& suffix);

// Names rows in time order by the run of their day's signals of their side: a long row takes one
// more "l" than the long row before it that day, any other row appends its kind's first letter to
// the short run.
void NameByDailyRuns(std::vector<StrategyRow>& rows);

// The pool rows: the stock's long/short warnings (null for none) newest first, then the two pool
// histories' rows of other days than the newest warning's, newest first. A row is named by the
// run of its day's signals of its side so far: "l", "ll", ... for the long ones, the kinds' first
// letters for the others.
std::vector<StrategyRow> PoolRows(const WarningRecord* warnings, const std::string& longHistory,
    const std::string& shortHistory, const std::string& suffix);

// An energy surge's row, from its trigger time ("YYYY/MM/DD hh:mm:ss"), price, change and rate;
// false when the time is too short.
bool EnergySurgeRow(const std::string& triggerTime, float price, float change, float rate, const std::string& name,
    const std::string& suffix, StrategyRow& row);

// Newest first: the larger date and time, then the larger category. Oldest first the reverse.
void SortNewestFirst(std::vector<StrategyRow>& rows);
void SortOldestFirst(std::vector<StrategyRow>& rows);

// The lists in the order of the code's last digit (1 to 6).
using StrategyLists = std::array<const std::vector<StrategyRow>*, 6>;

// The rows the code shows, newest first, with their date headers set.
std::vector<StrategyRow> MergeDisplayRows(const StrategyLists& lists, int code);
