#pragma once
// K-line records: day, week and month bars of stocks, indices and the index future, and minute bars.
// Each record is filled completely before it enters a list; readers hold counted references.
//
// Reply values arrive as texts and are converted with the program's number readers: an empty text
// keeps the field's default, a text that does not begin with a number stores 0. A positional row
// (a JSON array, or an object read member by member) shorter than its reader needs leaves the whole
// record at its defaults.
#include "data/GameCenter.h"

#include "Plinth/base/RefCountable.h"
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class TreeNode;

// One K-line bar of a stock, with the chips columns of the week and month series.
class GameCenter::CandleChartData : public RefCountable {
public:
    std::string_view KeyText() const { return date; }

    // Readers of one positional row of the day, week and month data sets.
    virtual void ReadDayRow(TreeNode& row);
    virtual void ReadWeekRow(TreeNode& row);
    virtual void ReadMonthRow(TreeNode& row);
    // Renames the node "kbars" and adds the bar's members for the subscription hub.
    virtual void WriteKbarJson(TreeNode& node);

    std::string date; // eight digits: year, month, day
    float open { 0 };
    float high { 0 };
    float low { 0 };
    float close { 0 };
    float value1 { 0 };
    float value2 { 0 };
    float value3 { 0 };
    float value4 { 0 };
    int32_t volume { 0 };
    float value5 { 0 };
    float value6 { 0 };
    double amount { 0 }; // in millions
    int32_t mainForce { 0 };
    int32_t foreign { 0 };
    int32_t investment { 0 };
    int32_t self { 0 };
    int32_t selfHedge { 0 };
    float value7 { 0 };
    float value8 { 0 };
    float value9 { 0 };
    float value10 { 0 };
    float value11 { 0 };
    float value12 { 0 };
    float value13 { 0 };
    float value14 { 0 };
    // Values of the chart screens; no reader fills them.
    int32_t screenValue1 { 0 };
    int32_t screenValue2 { 0 };
    int32_t screenValue3 { 0 };
    int32_t intValue1 { 0 };
    float value15 { 0 };
    int32_t screenValue4 { 0 };
    int32_t screenValue5 { 0 };
    int32_t screenValue6 { 0 };
    int32_t equivalent { 0 };
    // The row's after-close figures are out: a day's day-trade lots (equivalent), a week's or month's
    // net buying (mainForce to selfHedge). False when their column is empty, as for a day still
    // trading or a period none of whose days has closed: its zeros are then no figures.
    bool afterCloseOut { true };

protected:
    enum Period { Day, Week, Month };
    // False, leaving the record alone, when the row is shorter than the period needs.
    bool ReadRow(TreeNode& row, Period period);
};

// One K-line bar of an index or market symbol; its week and month rows carry three more values,
// and its bars carry the traded amount as "price".
class GameCenter::MarketChartData : public GameCenter::CandleChartData {
public:
    void ReadDayRow(TreeNode& row) override;
    void ReadWeekRow(TreeNode& row) override;
    void ReadMonthRow(TreeNode& row) override;
    void WriteKbarJson(TreeNode& node) override;

    int32_t extraInt1 { 0 };
    int32_t extraInt2 { 0 };
    int32_t extraInt3 { 0 };
};

// One light bar of a stock's day, week or month series.
class GameCenter::CandleData : public RefCountable {
public:
    std::string_view KeyText() const { return date; }

    void ReadJson(TreeNode& row);

    std::string date;
    float value1 { 0 };
    float value2 { 0 };
    float value3 { 0 };
    float value4 { 0 };
    int32_t intValue { 0 };
    float value5 { 0 };
    float value6 { 0 };
};

// One K-line bar of the index future: regular-session day bars, regular-session week and month
// bars, and after-hours bars each have a row layout of their own.
class GameCenter::TXFCandleData : public RefCountable {
public:
    std::string_view KeyText() const { return text1; }

    void ReadTxfDayJson(TreeNode& row);
    void ReadZtxaJson(TreeNode& row);
    void ReadJson(TreeNode& row);

    std::string text1;
    std::string text2;
    std::string text3;
    std::string text4;
    std::string text5;
    float value1 { 0 };
    float value2 { 0 };
    float value3 { 0 };
    float value4 { 0 };
    float value5 { 0 };
    float value6 { 0 };
    int32_t intValue1 { 0 };
    float value7 { 0 };
    int32_t intValue2 { 0 };
};

// One minute bar from a keyed row; the key is the date followed by the minute ("hhmm").
class GameCenter::MinK : public RefCountable {
public:
    std::string_view KeyText() const { return date; }

    void ReadJson(TreeNode& row);

    std::string date;
    float open { 0 };
    float high { 0 };
    float low { 0 };
    float close { 0 };
    int32_t volume { 0 };
    float avgPrice { 0 };
    double price { 0 };
};

// A moving-average row (nothing fills it).
class GameCenter::MovingAverage : public RefCountable {
public:
    std::string_view KeyText() const { return text; }

    std::string text;
    std::array<int32_t, 8> values {};
};
