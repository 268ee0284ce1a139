#pragma once
// Industry, ETF and warrant records.
// Each record is filled completely before it enters a list; readers hold counted references.
#include "GameCenter.h"
#include "StockListRecords.h"

#include <RefCountable.h>
#include <cstdint>
#include <string>
#include <string_view>

// One sector row; the key is its name.
class GameCenter::Industry : public RefCountable {
public:
    std::string_view KeyText() const { return key; }

    std::string key;
};

// One concept or business group; the key is its name.
class GameCenter::IndustryDistrib : public RefCountable {
public:
    std::string_view KeyText() const { return key; }

    std::string key;
};

// One stock of a sector.
class GameCenter::IndustryStock : public RefCountable {
public:
    std::string_view KeyText() const { return symbol; }

    std::string symbol;
};

// One ETF equity row with its stocks.
class GameCenter::EtfEquity : public RefCountable {
public:
    std::string_view KeyText() const { return key; }

    std::string key;
    LockedRecordList<Stock> stocks;
};

// One ETF holding a stock.
class GameCenter::EtfStock : public RefCountable {
public:
    std::string_view KeyText() const { return etf_id; }

    std::string etf_id;
};

// One warrant; its first field is a number, its key the warrant code.
class GameCenter::WarrantData : public RefCountable {
public:
    std::string_view KeyText() const { return coid; }

    int32_t warrantType { 0 };
    std::string coid;
};

// The warrant money flow of one symbol.
class GameCenter::WarrantFundsFlowData : public RefCountable {
public:
    std::string_view KeyText() const { return symbol; }

    std::string symbol;
};
