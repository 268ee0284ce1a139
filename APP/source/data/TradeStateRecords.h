#pragma once
// Trade-state records: orders with their fills and requests.
// Each record is filled completely before it enters a list; readers hold counted references.
#include "data/GameCenter.h"
#include "data/TradingRecords.h"

#include "Plinth/base/RefCountable.h"
#include <cstdint>
#include <string>
#include <string_view>

class TreeNode;

// One fill of an order.
class GameCenter::OrderFills : public RefCountable {
public:
    // The members that are present.
    void ReadJson(TreeNode& node);

    std::string_view KeyText() const { return oid; }

    std::string oid;
    std::string ex;
    std::string ft;
    double px { 0 };    // fill price
    int32_t qty { 0 };  // lots of 1000 shares
    std::string seq;
    std::string sym;
    std::string time;
};

// One order with its fills and its requests. The nested lists have locks of their own; destroying
// the order releases the records no screen holds.
class GameCenter::OrderData : public RefCountable {
public:
    // "oid", then each "requests" element (rejected ones, with a non-empty "err", left out) and
    // each "orderFills" element appended to the lists, in document order; a fill whose "seq" the
    // order already has is left out.
    void ReadJson(TreeNode& node);
    // Whether the order has the fill of that number, or the request of that id.
    bool HasFill(std::string_view seq);
    bool HasRequest(std::string_view req);

    std::string_view KeyText() const { return oid; }

    std::string oid;
    LockedRecordList<OrderFills> fills;
    LockedRecordList<Requests> requests;
};
