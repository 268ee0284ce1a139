#include "data/StockGroupRecord.h"

#include "data/StockListRecords.h"

#include "Plinth/base/TextConvert.h"
#include "Plinth/base/TreeNode.h"

namespace {

std::string Joined(const std::vector<std::string>& texts)
{
    std::string out;
    for (const std::string& text : texts)
        out += text;
    return out;
}

} // namespace

void GameCenter::StockGroup::ReadJson(TreeNode& node)
{
    name = node.GetOrAddChild("name")->value;
    id = node.GetOrAddChild("id")->value;
    ExtractInt(node.GetOrAddChild("sort")->value, sort);
    stockList.clear();
    for (TreeNode* entry = node.FindChild("stockList"); entry; entry = node.FindNext()) {
        Stock stock;
        stock.ReadJson(*entry);
        stockList.push_back(stock.symbol);
    }
}

bool GameCenter::StockGroup::IsChanged() const
{
    if (deleted)
        return true;
    if (editedStockList.empty() && editedName.empty())
        return false;
    if (Joined(stockList) != Joined(editedStockList))
        return true;
    return !editedName.empty() && editedName != name;
}

void GameCenter::StockGroup::ResetEdit()
{
    deleted = false;
    stocksLoaded = true;
    editedStockList.clear();
    editedName.clear();
}
