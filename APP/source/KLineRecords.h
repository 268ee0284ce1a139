#pragma once
// K-line records: day, week and month bars of stocks, indices and the index future, and minute bars.
// Each record is filled completely before it enters a list; readers hold counted references.
#include "GameCenter.h"

#include <RefCountable.h>
#include <string>
#include <string_view>

// One K-line bar of a stock.
class GameCenter::CandleChartData : public RefCountable {
public:
    std::string_view KeyText() const { return date; }

    std::string date;
};

// One K-line bar of an index, with the index's own reading and writing.
class GameCenter::MarketChartData : public GameCenter::CandleChartData {
};

// One light bar of a stock.
class GameCenter::CandleData : public RefCountable {
public:
    std::string_view KeyText() const { return date; }

    std::string date;
};

// One K-line bar of the index future.
class GameCenter::TXFCandleData : public RefCountable {
public:
    std::string_view KeyText() const { return text1; }

    std::string text1;
};

// One minute bar; the key is the date followed by the minute.
class GameCenter::MinK : public RefCountable {
public:
    std::string_view KeyText() const { return date; }

    std::string date;
};

// A moving-average row (nothing fills it).
class GameCenter::MovingAverage : public RefCountable {
public:
    std::string_view KeyText() const { return text; }

    std::string text;
};
