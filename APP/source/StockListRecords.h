#pragma once
// Stock list and strategy-signal records.
// Each record is filled completely before it enters a list; readers hold counted references.
#include "GameCenter.h"

#include <RefCountable.h>
#include <cstdint>
#include <string>
#include <string_view>

// One stock of a stock list.
class GameCenter::Stock : public RefCountable {
public:
    std::string_view KeyText() const { return symbol; }

    std::string symbol;
    int32_t sort { 0 };
};

// A stock of a strategy list.
class GameCenter::StrategyStock : public GameCenter::Stock {
};

// A stock of a treasure list.
class GameCenter::TreasureStock : public GameCenter::Stock {
};

// One strategy signal; the key is its time followed by the symbol.
class GameCenter::StrategyHistory : public RefCountable {
public:
    std::string_view KeyText() const { return key; }

    std::string key;
};

// The long/short strategies a symbol matches.
class GameCenter::MatchLongShort : public RefCountable {
public:
    std::string_view KeyText() const { return symbol; }

    std::string symbol;
};

// One day of a comparison series.
class GameCenter::CompareData : public RefCountable {
public:
    std::string_view KeyText() const { return trading_date; }

    std::string trading_date;
};

// One energy-surge trigger.
class GameCenter::EnergySurgeLog : public RefCountable {
public:
    std::string_view KeyText() const { return stockNo; }

    std::string stockNo;
};
