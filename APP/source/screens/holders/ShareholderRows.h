#pragma once
// The shareholding tab's weekly rows without its controls: one row a week bar that has a distribution
// record in its seven-day block, with the holdings of six large-holder classes (the holding groups from
// a lower bound up) and six small-holder classes (from the smallest group up to a bound), the
// directors' and supervisors' lots of the same date and the large holders less them; the weekly list's
// cells, the charts' axes over the visible weeks, the descriptions and the hint texts. Main thread only.
#include "data/GameCenter.h"
#include "shell/LockedRecordList.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr int kHolderClasses = 6;
// The first holding group of each large-holder class and the lots its texts name; the last group of
// each small-holder class and its lots.
extern const std::array<int, kHolderClasses> kMajorLevels;
extern const std::array<int, kHolderClasses> kMajorLots;
extern const std::array<int, kHolderClasses> kMinorLevels;
extern const std::array<int, kHolderClasses> kMinorLots;

struct ShareholderRow {
    using Figures = std::array<int32_t, kHolderClasses>;
    using Percents = std::array<float, kHolderClasses>;

    // The date the week's holdings were counted (its distribution's), YYYYMMDD, in the form of text 107
    // and of text 106 (month and day).
    std::string date;
    std::string dateText;
    std::string shortDate;
    // The month (or, at a year's change, the year) written under the week; empty for most weeks.
    std::string axisLabel;
    float open { 0 };
    float close { 0 };
    float high { 0 };
    float low { 0 };
    int32_t volume { 0 };
    // All the company's lots, and the directors' and supervisors' three groups, of the same date.
    int32_t supervisorBase { 0 };
    std::array<int32_t, 3> supervisorShares {};
    float supervisorWeight { 0 };
    int32_t totalHolders { 0 };
    float averageHolding { 0 };
    Percents majorPercent {};
    Figures majorHolders {};
    Figures majorShares {};
    Figures majorSharesChange {};
    Percents minorPercent {};
    Figures minorHolders {};
    Figures minorShares {};
    Figures minorSharesChange {};
    // The large holders less the directors and supervisors they are likely to include.
    Percents adjustedPercent {};
    Figures adjustedShares {};
    Figures adjustedSharesChange {};

    int32_t SupervisorTotal() const { return supervisorShares[0] + supervisorShares[1] + supervisorShares[2]; }
};

// The rows from the hub's week bars (oldest first), distribution (newest first) and supervisor lists;
// false, with the rows left as they were, without distribution records or with fewer than two weeks.
bool BuildShareholderRows(LockedRecordList<GameCenter::CandleChartData>& weeks,
    LockedRecordList<GameCenter::ShareHoldingDistribution>& distribution,
    LockedRecordList<GameCenter::SupervisorData>& supervisors, std::vector<ShareholderRow>& rows);

// Six cells a week from the newest down to the second oldest: the date, the large holders' percent and
// its change, the adjusted percent and its change, the small holders' percent.
std::vector<std::string> WeeklyListCells(const std::vector<ShareholderRow>& rows, int major, int minor);

// The charts' axes over the weeks in view.
struct ShareholderAxes {
    float priceTop { 0 };
    float priceBottom { 0 };
    int32_t majorSharesTop { 0 };
    int32_t majorSharesBottom { 0 };
    int32_t minorSharesTop { 0 };
    int32_t minorSharesBottom { 0 };
    int32_t majorChangeRange { 0 };
    int32_t minorChangeRange { 0 };
    float averageTop { 0 };
    float averageBottom { 0 };
    int32_t holdersTop { 0 };
    int32_t holdersBottom { 0 };
};
// Over window columns 0 to columns - 1 (row first + column), those reaching into 0 .. width.
ShareholderAxes ScaleShareholderAxes(const std::vector<ShareholderRow>& rows, int first, int columns, float columnWidth,
    float width, int major, int minor);

// The three descriptions of page 0 (HTML), from the newest row against the one before.
std::array<std::string, 3> ShareholderDescriptions(const std::vector<ShareholderRow>& rows, int major, int minor);
// The five charts' hint texts (HTML) of a row.
std::array<std::string, 5> ShareholderHints(const ShareholderRow& row, int major, int minor);
