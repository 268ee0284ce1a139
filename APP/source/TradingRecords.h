#pragma once
// Trading service records.
// Each record is filled completely before it enters a list; readers hold counted references.
#include "GameCenter.h"

#include <RefCountable.h>
#include <string>
#include <string_view>

// One stock of the pool or of the holdings; its first field is a flag, its key the stock code.
class GameCenter::InventoryData : public RefCountable {
public:
    std::string_view KeyText() const { return stock_code; }

    bool isPoolRow { false };
    std::string stock_code;
};

// One order request of the day; its key is the request id.
class GameCenter::Requests : public RefCountable {
public:
    std::string_view KeyText() const { return req; }

    std::string bk;
    std::string req;
};

// An accepted order: the request id, price and quantity sent.
class GameCenter::RequestCheck : public RefCountable {
public:
    std::string_view KeyText() const { return req; }

    std::string req;
};

// A voucher row (nothing creates it).
class GameCenter::VouchersData : public RefCountable {
public:
    std::string_view KeyText() const { return text1; }

    std::string text1;
};
