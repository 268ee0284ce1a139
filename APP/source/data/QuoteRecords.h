#pragma once
// Quote, volume and money-flow records: the price-volume distribution, large-trade power, per-minute
// money flow, best five, estimated volume and sell/buy volumes of the market-data centre's replies.
// Each record is filled completely before it enters a list; readers hold counted references.
#include "data/GameCenter.h"

#include "Plinth/base/RefCountable.h"
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// One price level of a price-volume distribution.
class GameCenter::PriceVolume : public RefCountable {
public:
    // Reads the node as a run of prices followed by as many volumes, paired by position (member
    // names are not looked at; an odd last child is left unread), and appends one level per pair
    // under the list's lock.
    static void SplitLevels(const TreeNode& node, LockedRecordList<PriceVolume>& levels);

    std::string_view KeyText() const { return priceText; }

    std::string priceText;
    float price { 0 };
    int32_t volume { 0 };
};

// The price-volume distribution of one day, one record per level.
class GameCenter::DayPriceVolume : public RefCountable {
public:
    // One element of the reply's "data": "date" and the levels by position. "date" counts as a
    // child in the split, so it belongs after the prices and volumes.
    void ReadJson(TreeNode& row);

    std::string_view KeyText() const { return date; }

    std::string date;
    LockedRecordList<PriceVolume> levels;
};

// The large-trade power of one minute in four series.
class GameCenter::LargeTradingData : public RefCountable {
public:
    // The date, the minute label and the key only.
    void ReadJson(TreeNode& row);
    // The date, minute and key, then "buy" and "sell" into element series (0 to 3; another index
    // reads nothing into the series).
    void ReadBuySellSeries(TreeNode& row, int series);
    // The same, but adds "buy" and "sell" to what the series holds.
    void ReadGroupBuySellSeries(TreeNode& row, int series);

    std::string_view KeyText() const { return key; }

    std::string key; // date followed by time
    std::string date;
    std::string time; // the minute label
    std::array<int32_t, 4> buy {};
    std::array<int32_t, 4> sell {};
    std::array<int32_t, 4> net {};

private:
    void ReadSeries(TreeNode& row, int series, bool add);
};

// The money flow of one minute.
class GameCenter::FundsNetFlowData : public RefCountable {
public:
    // "date" and the minute label into the key, then the two values from members that the string
    // table names (ids 69 and 68).
    void ReadJson(TreeNode& row);

    std::string_view KeyText() const { return key; }

    std::string key;
    double value1 { 0 };
    float value2 { 0 };
};

// Best five bid and ask of one symbol; the depth texts stay as the service wrote them.
class GameCenter::StockBest5 : public RefCountable {
public:
    void ReadJson(TreeNode& row);

    std::string_view KeyText() const { return symbol; }

    std::string symbol;
    std::string depthBuy;
    std::string depthSell;
};

// The estimated day volume of one symbol.
class GameCenter::StockEstimateVolume : public RefCountable {
public:
    void ReadJson(TreeNode& row);

    std::string_view KeyText() const { return symbol; }

    std::string symbol;
    std::string datetime;
    float volume { 0 };
};

// The sell and buy volumes of one symbol.
class GameCenter::StockSellBuy : public RefCountable {
public:
    void ReadJson(TreeNode& row);

    std::string_view KeyText() const { return symbol; }

    std::string symbol;
    int32_t sell { 0 };
    int32_t buy { 0 };
};
