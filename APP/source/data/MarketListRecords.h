#pragma once
// Records of market lists that the quote, up/down, high/low, treasury-shares and moving-average
// replies build themselves (no reader of their own).
// Each record is filled completely before it enters a list; readers hold counted references.
#include "data/GameCenter.h"

#include "Plinth/base/RefCountable.h"
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The latest match of a symbol and its latest sell/buy split, each the reply element as XML text.
class GameCenter::Match : public RefCountable {
public:
    std::string_view KeyText() const { return symbol; }

    std::string symbol;
    std::string matchText;
    std::string sellBuyText; // empty until the sell/buy reply fills it
};

// One rise/fall band: how many stocks, which, and its trend points.
class GameCenter::UpDown : public RefCountable {
public:
    std::string_view KeyText() const { return key; }

    std::string key; // the band's name
    std::string name;
    int32_t count { 0 };
    std::vector<std::string> symbols;
    std::vector<std::pair<int32_t, int32_t>> trend;
};

// A high and a low of a day.
class GameCenter::HighLow : public RefCountable {
public:
    std::string_view KeyText() const { return key; }

    std::string key;
    float high { 0 };
    float low { 0 };
};

// One value of a moving average; the key is the bar's time.
class GameCenter::EmaData : public RefCountable {
public:
    std::string_view KeyText() const { return key; }

    std::string key;
    float value { 0 };
};

// One entry of the short strategies' buy/sell log; the key is its time.
class GameCenter::ShortSellBuyLog : public RefCountable {
public:
    std::string_view KeyText() const { return key; }

    std::string key;
    int32_t strategyId { 0 };
    uint8_t status { 0 };
};

// One treasury-shares row.
class GameCenter::TreasurySharesData : public RefCountable {
public:
    std::string_view KeyText() const { return symbol; }

    std::string symbol;
    std::string text2;
    std::string text3;
};
