#pragma once
// Trade-state records: orders with their fills and requests.
// Each record is filled completely before it enters a list; readers hold counted references.
#include "GameCenter.h"
#include "TradingRecords.h"

#include <RefCountable.h>
#include <string>
#include <string_view>

// One fill of an order.
class GameCenter::OrderFills : public RefCountable {
public:
    std::string_view KeyText() const { return oid; }

    std::string oid;
};

// One order with its fills and requests.
class GameCenter::OrderData : public RefCountable {
public:
    std::string_view KeyText() const { return oid; }

    std::string oid;
    LockedRecordList<OrderFills> fills;
    LockedRecordList<Requests> requests;
};
