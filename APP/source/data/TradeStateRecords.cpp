/*
 * Builds an order from a reply node, creating a counted record for each nested request and fill
 * and handing it to the order's lists. Records that are not wanted are released instead.
 */
#include "data/TradeStateRecords.h"

#include "data/RecordFields.h"

#include "Plinth/base/TreeNode.h"

void GameCenter::OrderFills::ReadJson(TreeNode& node)
{
    ReadMember(node, "oid", oid);
    ReadMember(node, "ex", ex);
    ReadMember(node, "ft", ft);
    ReadMember(node, "px", px);
    ReadMember(node, "qty", qty);
    ReadMember(node, "seq", seq);
    ReadMember(node, "sym", sym);
    ReadMember(node, "time", time);
}

void GameCenter::OrderData::ReadJson(TreeNode& node)
{
    ReadMember(node, "oid", oid);
    for (TreeNode* element = node.FindChild("requests"); element; element = node.FindNext()) {
        // The record starts with one reference, which must end either in the list or in Release; a
        // path that does neither leaks it.
        auto* request = new Requests;
        request->ReadJson(*element);
        if (request->err.empty())
            requests.PushBack(request); // the list adopts the construction reference
        else
            request->Release();
    }
    for (TreeNode* element = node.FindChild("orderFills"); element; element = node.FindNext()) {
        auto* fill = new OrderFills;
        fill->ReadJson(*element);
        // A fill is one per order and number, however often it is told.
        if (!fill->seq.empty() && HasFill(fill->seq)) {
            fill->Release();
            continue;
        }
        fills.PushBack(fill); // the list adopts the construction reference
    }
}

bool GameCenter::OrderData::HasFill(std::string_view seq)
{
    // The lock covers the whole walk, so the list cannot change under the loop.
    CS_AutoLock guard(fills.lock);
    for (const RefPtr<OrderFills>& fill : fills.records) {
        if (fill && fill->seq == seq)
            return true;
    }
    return false;
}

bool GameCenter::OrderData::HasRequest(std::string_view req)
{
    // The list is searched by KeyText, which for a request is its req, not the order's oid.
    return static_cast<bool>(requests.FindByKey(req));
}
