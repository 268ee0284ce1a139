#pragma once
// Screening records.
// Each record is filled completely before it enters a list; readers hold counted references.
#include "GameCenter.h"

#include <RefCountable.h>
#include <string>
#include <string_view>

// The screening figures of one stock.
class GameCenter::GeneCompareData : public RefCountable {
public:
    std::string_view KeyText() const { return stockNo; }

    std::string stockNo;
};

// One day of the surprise index.
class GameCenter::GeneExponentSurpriseIndex : public RefCountable {
public:
    std::string_view KeyText() const { return trading_date; }

    std::string trading_date;
};

// One screening condition.
class GameCenter::GeneFilterCondition : public RefCountable {
public:
    std::string_view KeyText() const { return id; }

    std::string id;
};

// The screening scores of one stock.
class GameCenter::GeneStock : public RefCountable {
public:
    std::string_view KeyText() const { return stockNo; }

    std::string stockNo;
};

// One screening tactic with its conditions.
class GameCenter::GeneTactics : public RefCountable {
public:
    std::string_view KeyText() const { return id; }

    std::string id;
    LockedRecordList<GeneFilterCondition> conditions;
};
