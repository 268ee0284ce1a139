/*
 * Reads stock rows, holdings and order requests from reply nodes, member by member. Amounts that
 * may carry thousands separators take a detour that strips the commas before conversion.
 */
#include "data/TradingRecords.h"

#include "data/RecordFields.h"

#include "Plinth/base/TreeNode.h"

#include <algorithm>
#include <string>

namespace {

// A number written with thousands separators ("12,000").
template <typename Number>
void ReadGroupedNumber(TreeNode& node, std::string_view name, Number& field)
{
    // A missing member leaves the field as it was.
    const std::string* text = MemberText(node, name);
    if (!text)
        return;
    std::string digits = *text;
    // remove only moves the kept characters forward, and erase cuts off the leftover tail:
    // "12,000" becomes "12000". This is done on a copy, so the node's own text stays intact.
    digits.erase(std::remove(digits.begin(), digits.end(), ','), digits.end());
    ConvertValue(digits, field);
}

} // namespace

void GameCenter::InventoryData::ReadPoolJson(TreeNode& node)
{
    ReadMember(node, "stock_code", stock_code);
    ReadMember(node, "stock_name", stock_name);
    ReadMember(node, "market_type", market_type);
    // Set only here; ReadJson leaves the flag alone, so a record read by both stays marked as a
    // pool row.
    isPoolRow = true;
}

void GameCenter::InventoryData::ReadJson(TreeNode& node)
{
    // The day's fills, filledShares and filledCost, are not touched, so reading a holding again
    // into the same record keeps them.
    ReadMember(node, "stock_code", stock_code);
    ReadMember(node, "stock_name", stock_name);
    ReadMember(node, "inventory_date", inventory_date);
    ReadMember(node, "price", price);
    ReadMember(node, "chg", chg);
    ReadGroupedNumber(node, "amt", amt);
    ReadMember(node, "amt_chg", amt_chg);
    ReadGroupedNumber(node, "amt_cost", amt_cost);
    ReadMember(node, "avg_cost", avg_cost);
    ReadGroupedNumber(node, "ur_profit", ur_profit);
    ReadGroupedNumber(node, "ur_profit_chg", ur_profit_chg);
    ReadMember(node, "ur_profit_rate", ur_profit_rate);
    ReadMember(node, "sh_rate", sh_rate);
    ReadMember(node, "tatal_assets_rate", tatal_assets_rate);
    ReadMember(node, "new_sh", new_sh);
    ReadMember(node, "emptied", emptied);
    ReadMember(node, "sh_reason", sh_reason);
}

void GameCenter::Requests::ReadJson(TreeNode& node)
{
    ReadMember(node, "bk", bk);
    ReadMember(node, "bs", bs);
    ReadMember(node, "err", err);
    ReadMember(node, "ex", ex);
    ReadMember(node, "fn", fn);
    ReadMember(node, "oid", oid);
    ReadMember(node, "ot", ot);
    // Without the member, pending keeps its earlier value, which is false in a new record.
    if (const std::string* text = MemberText(node, "pending"))
        pending = *text != "false";
    ReadMember(node, "px", px);
    ReadMember(node, "qty", qty);
    // This is the key the request is found by in a list, so it has to be read before the record is
    // added to one.
    ReadMember(node, "req", req);
    ReadMember(node, "sym", sym);
    ReadMember(node, "tif", tif);
    ReadMember(node, "time", time);
    ReadMember(node, "tot", tot);
    ReadMember(node, "act", act);
    ReadMember(node, "trans_px", trans_px);
    ReadMember(node, "trans_qty", trans_qty);
}
