#pragma once
// Quote, volume and money-flow records.
// Each record is filled completely before it enters a list; readers hold counted references.
#include "GameCenter.h"

#include <RefCountable.h>
#include <string>
#include <string_view>

// One price level of a price-volume distribution.
class GameCenter::PriceVolume : public RefCountable {
public:
    std::string_view KeyText() const { return priceText; }

    std::string priceText;
};

// The price-volume distribution of one day, one record per level.
class GameCenter::DayPriceVolume : public RefCountable {
public:
    std::string_view KeyText() const { return date; }

    std::string date;
    LockedRecordList<PriceVolume> levels;
};

// The large-trade power of one minute.
class GameCenter::LargeTradingData : public RefCountable {
public:
    std::string_view KeyText() const { return key; }

    std::string key;
};

// The money flow of one minute.
class GameCenter::FundsNetFlowData : public RefCountable {
public:
    std::string_view KeyText() const { return key; }

    std::string key;
};

// Best five bid and ask of one symbol.
class GameCenter::StockBest5 : public RefCountable {
public:
    std::string_view KeyText() const { return symbol; }

    std::string symbol;
};

// The estimated day volume of one symbol.
class GameCenter::StockEstimateVolume : public RefCountable {
public:
    std::string_view KeyText() const { return symbol; }

    std::string symbol;
};

// The sell and buy volumes of one symbol.
class GameCenter::StockSellBuy : public RefCountable {
public:
    std::string_view KeyText() const { return symbol; }

    std::string symbol;
};
