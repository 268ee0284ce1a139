#include "data/StockListRecords.h"

#include "data/RecordFields.h"

#include "Plinth/base/TreeNode.h"

#include <initializer_list>

namespace {

// The signal's time from the first source present ("date" brings the "hhmm" that follows it), then
// the symbol source's text; with neither, an empty key.
void ReadKey(TreeNode& row, std::initializer_list<std::string_view> timeSources, std::string_view symbolSource,
    std::string& key)
{
    key.clear();
    for (std::string_view source : timeSources) {
        if (const std::string* time = MemberText(row, source)) {
            key = *time;
            if (source == "date") {
                if (const std::string* hhmm = MemberText(row, "hhmm"))
                    key += *hhmm;
            }
            break;
        }
    }
    if (const std::string* symbol = MemberText(row, symbolSource))
        key += *symbol;
}

} // namespace

void GameCenter::Stock::ReadJson(TreeNode& row)
{
    ReadMember(row, "stock_no", symbol);
    ReadMember(row, "stockNo", symbol);
    ReadMember(row, "symbol", symbol);
    ReadMember(row, "sort", sort);
}

void GameCenter::Stock::ReadSymbolColumn(const TreeNode& row)
{
    ReadColumn(row, 0, symbol);
}

void GameCenter::StrategyStock::ReadLogicJson(TreeNode& row)
{
    ReadMember(row, "symbol", symbol);
    ReadMember(row, "datetime", datetime);
    ReadMember(row, "price", price);
    ReadMember(row, "change", change);
    ReadMember(row, "change_range", change_range);
}

void GameCenter::TreasureStock::ReadJson(TreeNode& row)
{
    ReadMember(row, "stockNo", symbol);
    ReadMember(row, "time", time);
    ReadMember(row, "pxSpread", pxSpread);
    ReadMember(row, "pxSpreadRate", pxSpreadRate);
    ReadMember(row, "close", close);
    ReadMember(row, "close_price", close);
    ReadMember(row, "value3", value3);
    ReadMember(row, "value4", value4);
}

void GameCenter::StrategyHistory::ReadJson(TreeNode& row)
{
    ReadKey(row, { "datetime", "date", "triggerTime" }, "symbol", key);
    ReadMember(row, "symbol", symbol);
    ReadMember(row, "id", id);
    ReadMember(row, "strategy_id", id);
    ReadMember(row, "name", name);
    ReadMember(row, "closePrice", price);
    ReadMember(row, "pxSpread", change);
    ReadMember(row, "pxSpreadRate", changeRate);
    ReadMember(row, "type", type);
    ReadMember(row, "attack_m", attack_m);
    ReadMember(row, "volume_p", volume_p);
    ReadMember(row, "volume", volume);
    ReadMember(row, "change_range", rowChangeRange);
    ReadMember(row, "price", rowPrice);
    ReadMember(row, "star", star);
    ReadMember(row, "dollar", dollar);
}

void GameCenter::StrategyHistory::ReadJsonWithMatch(TreeNode& row)
{
    ReadKey(row, { "datetime", "date" }, "symbol", key);
    ReadMember(row, "symbol", symbol);
    ReadMember(row, "id", id);
    ReadMember(row, "strategy_id", id);
    ReadMember(row, "name", name);
    ReadMember(row, "price", price);
    ReadMember(row, "change", change);
    ReadMember(row, "change_range", changeRate);
    ReadMember(row, "attack_m", attack_m);
    ReadMember(row, "volume_p", volume_p);
    ReadFlagMember(row, "current_match", "Y", current_match);
}

void GameCenter::StrategyHistory::ReadBriefJson(TreeNode& row)
{
    ReadKey(row, { "datetime" }, "symbol", key);
    ReadMember(row, "symbol", symbol);
    ReadMember(row, "id", id);
    ReadMember(row, "name", name);
    ReadMember(row, "price", price);
    ReadMember(row, "change", change);
    ReadMember(row, "change_range", changeRate);
}

void GameCenter::StrategyHistory::ReadRebotJson(TreeNode& row)
{
    ReadKey(row, { "tradingDay" }, "stockNo", key);
    ReadMember(row, "stockNo", symbol);
    ReadMember(row, "rebot_type", id);
    ReadMember(row, "rebot_title", name);
    ReadMember(row, "close", price);
    ReadMember(row, "pxSpread", change);
    ReadMember(row, "pxSpreadRate", changeRate);
}

void GameCenter::StrategyHistory::ReadConvertibleBondJson(TreeNode& row)
{
    ReadKey(row, { "datetime", "date" }, "cbSymbol", key);
    ReadMember(row, "symbol", symbol);
    ReadMember(row, "cbSymbol", cbSymbol);
    ReadMember(row, "id", id);
    ReadMember(row, "strategy_id", id);
    ReadMember(row, "strategy_name", name);
    ReadMemberById(row, 10058, price);
    ReadMemberById(row, 10059, change);
    ReadMemberById(row, 10060, changeRate);
}

void GameCenter::MatchLongShort::ReadJson(TreeNode& row)
{
    ReadMember(row, "symbol", symbol);
    for (TreeNode* element = row.FindChild("strategy_ids"); element; element = row.FindNext()) {
        if (!strategy_ids.empty())
            strategy_ids += ',';
        strategy_ids += element->value;
    }
}

void GameCenter::CompareData::ReadJson(TreeNode& row)
{
    ReadMember(row, "trading_date", trading_date);
    ReadMember(row, "value4", value4);
    ReadMember(row, "value5", value5);
    ReadMember(row, "value6", value6);
    ReadMember(row, "data", data);
}

void GameCenter::EnergySurgeLog::ReadJson(TreeNode& row)
{
    ReadMember(row, "stockNo", stockNo);
    ReadMember(row, "triggerTime", triggerTime);
    ReadMember(row, "triggerPrice", triggerPrice);
    ReadMember(row, "pxSpread", pxSpread);
    ReadMember(row, "pxSpreadRate", pxSpreadRate);
}
