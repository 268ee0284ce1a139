#pragma once
// Chips, broker and ranking records.
// Each record is filled completely before it enters a list; readers hold counted references.
#include "GameCenter.h"

#include <RefCountable.h>
#include <string>
#include <string_view>

// One day of institutional-investor figures of a stock.
class GameCenter::CorporateData : public RefCountable {
public:
    std::string_view KeyText() const { return date; }

    std::string date;
};

// One day of the market's institutional-investor figures.
class GameCenter::MarketCorporateData : public RefCountable {
public:
    std::string_view KeyText() const { return text1; }

    std::string text1;
};

// A main-force row (nothing fills it).
class GameCenter::MainForceData : public RefCountable {
public:
    std::string_view KeyText() const { return datetime; }

    std::string datetime;
};

// A main-force over-buy row.
class GameCenter::MainforceOverBuyInShares : public RefCountable {
public:
    std::string_view KeyText() const { return datetime; }

    std::string datetime;
};

// An institutional net sell/buy row.
class GameCenter::NetSellBuyInShares : public RefCountable {
public:
    std::string_view KeyText() const { return text1; }

    std::string text1;
};

// One day of index-future chips.
class GameCenter::TXFChipsData : public RefCountable {
public:
    std::string_view KeyText() const { return date; }

    std::string date;
};
