#pragma once
// Holder, ETF and calendar records.
// Each record is filled completely before it enters a list; readers hold counted references.
#include "GameCenter.h"

#include <RefCountable.h>
#include <string>
#include <string_view>

// One ETF dividend row.
class GameCenter::ETF_DividendData : public RefCountable {
public:
    std::string_view KeyText() const { return column0; }

    std::string column0;
};

// One holding of an ETF.
class GameCenter::ETF_ShareHolding : public RefCountable {
public:
    std::string_view KeyText() const { return column0; }

    std::string column0;
};

// One shareholder row.
class GameCenter::ShareHolder : public RefCountable {
public:
    std::string_view KeyText() const { return column2; }

    std::string column2;
};

// One row of the shareholding distribution.
class GameCenter::ShareHoldingDistribution : public RefCountable {
public:
    std::string_view KeyText() const { return column0; }

    std::string column0;
};

// One share-pledging row.
class GameCenter::ShareHoldingStaking : public RefCountable {
public:
    std::string_view KeyText() const { return column0; }

    std::string column0;
};

// One supervisor-holding row.
class GameCenter::SupervisorData : public RefCountable {
public:
    std::string_view KeyText() const { return column0; }

    std::string column0;
};

// One calendar entry.
class GameCenter::CalendarData : public RefCountable {
public:
    std::string_view KeyText() const { return text1; }

    std::string text1;
};

// One month of fund holdings of a stock.
class GameCenter::StockFundHoldings : public RefCountable {
public:
    std::string_view KeyText() const { return column0; }

    std::string column0;
};
