#pragma once
// The lines of the financial statements tab and their values. The statements and their lines come
// from the string table: text 8599 lists one text id per statement; a statement's text holds its
// line count N (and, for a charted statement, the five series captions); its lines are the N texts
// after it, each "tag,code,name,n" with the indent level as the tag's second character. The item
// code names the performance columns a line shows and how they combine; the values are built per
// quarter, then the trailing four quarters and the years (sums for flows, averages for ratios).
#include "data/GameCenter.h"
#include "shell/LockedRecordList.h"

#include <deque>
#include <string>
#include <vector>

struct FinanceQuarterValue {
    double value { 0 };
    double trailing { 0 };
    bool missing { false };
    bool trailingMissing { false };
};

struct FinanceYearValue {
    double value { 0 };
    bool missing { false };
};

struct FinanceItem {
    int indent { 0 };
    int top { 0 };
    int height { 0 };
    bool noData { false };
    int statementIndex { -1 };
    std::deque<int> quarterPeriods;              // newest first: year x 100 + quarter
    std::deque<FinanceQuarterValue> quarterValues; // one per record for codes that carry values
    std::deque<int> yearPeriods;                 // years with a complete trailing value, newest first
    std::deque<FinanceYearValue> yearValues;
    int nameWidth { 0 };
    int extra { 0 };
    std::string name;
    int code { 0 };
    int seriesSlot { 0 }; // 1 to 5: a chart series of check box slot - 1
};

// The lines of every statement listed by text 8599, statement by statement in text order; lines
// whose level is 9 or more are left out. indentUnit is the pixels per level.
std::vector<FinanceItem> LoadFinanceItems(int indentUnit, int nameWidth);

// The five series captions of a statement (empty when its text carries none).
std::vector<std::string> FinanceSeriesCaptions(int statement);

// Every item's periods and values from the performance records (newest first) and the basic data,
// then the trailing values and the years. A list shortened meanwhile ends the walk at its end.
void BuildFinanceValues(std::vector<FinanceItem>& items, LockedRecordList<GameCenter::PerformanceData>& performance,
    LockedRecordList<GameCenter::BasicData>& basic);

// Trailing four-quarter values and year values from the quarter values.
void AccumulateFinanceTrailing(std::vector<FinanceItem>& items);
