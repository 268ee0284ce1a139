#pragma once
// Fundamentals records: rows of the financial data sets, keyed by their first column.
// Each record is filled completely before it enters a list; readers hold counted references.
#include "GameCenter.h"

#include <RefCountable.h>
#include <string>
#include <string_view>

// Basic data of a stock.
class GameCenter::BasicData : public RefCountable {
public:
    std::string_view KeyText() const { return column0; }

    std::string column0;
};

// One period of capital expenditure.
class GameCenter::CapitalExpenditure : public RefCountable {
public:
    std::string_view KeyText() const { return column0; }

    std::string column0;
};

// One period of financial indicators.
class GameCenter::IndicatorData : public RefCountable {
public:
    std::string_view KeyText() const { return column0; }

    std::string column0;
};

// One period of net profit.
class GameCenter::NetProfileData : public RefCountable {
public:
    std::string_view KeyText() const { return column0; }

    std::string column0;
};

// One dividend row.
class GameCenter::SeasonDividendData : public RefCountable {
public:
    std::string_view KeyText() const { return column0; }

    std::string column0;
};

// One period of the performance table.
class GameCenter::PerformanceData : public RefCountable {
public:
    std::string_view KeyText() const { return column0; }

    std::string column0;
};

// One period of the performance summary.
class GameCenter::PerformanceSumData : public RefCountable {
public:
    std::string_view KeyText() const { return column0; }

    std::string column0;
};

// One month of revenue.
class GameCenter::MonthlyRevenue : public RefCountable {
public:
    std::string_view KeyText() const { return column0; }

    std::string column0;
};
