#include "screens/stock/TopicItem.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"

void TopicItem::ParseStocks(const std::string& body)
{
    if (body.empty())
        return;
    // A message cut on its way, or one that is no JSON, leaves the warnings the last whole one gave.
    TreeNode tree;
    if (!JsonDocument(&tree).ParseObject(body))
        return;
    stocks.clear();
    for (TreeNode* element = tree.FindChild("stocks"); element; element = tree.FindNext()) {
        const TreeNode* stockNo = element->FindChild("stockNo");
        if (!stockNo)
            continue;
        const TreeNode* time = element->FindChild("time");
        stocks.emplace(stockNo->value, time ? time->value : std::string());
    }
}
