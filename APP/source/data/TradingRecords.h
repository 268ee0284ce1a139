#pragma once
// Trading service records.
// Each record is filled completely before it enters a list; readers hold counted references.
#include "data/GameCenter.h"

#include "Plinth/base/RefCountable.h"
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class TreeNode;

// One stock of the pool or of the holdings; its first field is a flag, its key the stock code.
// The order-entry screen derives the position: shares = amt + filledShares, cost = amt_cost +
// filledCost; the two "filled" fields carry the day's fills, which the inventory reply leaves alone.
class GameCenter::InventoryData : public RefCountable {
public:
    // A pool row: "stock_code", "stock_name" and "market_type".
    void ReadPoolJson(TreeNode& node);
    // A holding: every member present but "market_type"; "amt", "amt_cost", "ur_profit" and
    // "ur_profit_chg" are read with their thousands separators taken out.
    void ReadJson(TreeNode& node);

    std::string_view KeyText() const { return stock_code; }

    bool isPoolRow { false };
    std::string stock_code;
    std::string stock_name;
    std::string inventory_date;
    int32_t market_type { 0 };
    double price { 0 };
    float chg { 0 };
    int32_t amt { 0 };          // shares held
    int32_t filledShares { 0 }; // shares bought (positive) or sold (negative) by the day's fills
    int32_t amt_chg { 0 };
    double amt_cost { 0 };
    double filledCost { 0 };    // cost of the day's fills: shares times fill price, with their sign
    double avg_cost { 0 };
    double ur_profit { 0 };
    double ur_profit_chg { 0 };
    float ur_profit_rate { 0 };
    float sh_rate { 0 };
    float tatal_assets_rate { 0 };
    float new_sh { 0 };
    int32_t emptied { 0 };
    int32_t sh_reason { 0 };
};

// One order request of the day: the first request of an order, or one change or cancellation of
// it. Its key is the request id.
class GameCenter::Requests : public RefCountable {
public:
    // The members that are present; "pending" is true for any text but "false".
    void ReadJson(TreeNode& node);

    std::string_view KeyText() const { return req; }

    std::string bk;
    std::string bs;   // "B" buy, anything else sell
    std::string err;  // why the request was rejected; such requests are never listed
    std::string ex;
    std::string fn;   // "N" new order, "R" change, "C" cancel
    std::string oid;  // the order's id, shared by all its requests
    std::string ot;
    bool pending { false };
    double px { 0 };
    int32_t qty { 0 };
    std::string req;  // the request's own id
    std::string sym;
    std::string tif;
    std::string time;
    int32_t tot { 0 };
    std::string act;  // what a change does: "P" price, "Q" quantity
    double trans_px { 0 };
    int32_t trans_qty { 0 };
    // A change the account state told without what it changed, which the day's requests read
    // before it did not hold either: it changes nothing until a message or a reading tells it.
    bool incomplete { false };
};

// An accepted order: the request id the service returned, and the price and quantity sent.
class GameCenter::RequestCheck : public RefCountable {
public:
    std::string_view KeyText() const { return req; }

    std::string req;
    double px { 0 };
    int32_t qty { 0 };
};

// A voucher row (nothing creates it; its meaning is not fixed).
class GameCenter::VouchersData : public RefCountable {
public:
    std::string_view KeyText() const { return text1; }

    std::string text1;
    std::string text2;
    std::array<int32_t, 7> values {};
};
