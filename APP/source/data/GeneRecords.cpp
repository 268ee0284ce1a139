/*
 * Fills the screening records from the named members of JSON nodes. Most readers are plain lists
 * of name and target, with name/pointer tables where many members share a type. GeneStock is also
 * merged: MergeStocks takes the elements of a reply one at a time, and Merge finds or creates the
 * stock's record in the shared list and has ReadJson fill it under the list's lock. GeneTactics
 * owns a nested list, which it rebuilds on each read.
 */
#include "data/GeneRecords.h"

#include "data/RecordFields.h"

#include "Plinth/base/TreeNode.h"

#include <utility>

void GameCenter::GeneCompareData::ReadJson(TreeNode& row)
{
    ReadMember(row, "stockNo", stockNo);
    ReadMember(row, "stockName", stockName);
    // The table holds addresses of this object's members, so it is built on each call and cannot
    // be static.
    const std::pair<const char*, double*> figures[] = { { "PER", &PER }, { "PB", &PB }, { "YoY", &YoY },
        { "gross_margin", &gross_margin }, { "operating_profit_ratio", &operating_profit_ratio }, { "QoQ", &QoQ },
        { "inventory_turnover", &inventory_turnover }, { "current_ratio", &current_ratio },
        { "quick_ratio", &quick_ratio }, { "debt_ratio", &debt_ratio }, { "ROA", &ROA }, { "ROE", &ROE },
        { "EPS", &EPS }, { "YoY_data", &YoY_data }, { "YoY_month", &YoY_month }, { "YoY_year", &YoY_year },
        { "income_margin", &income_margin }, { "yield1", &yield1 }, { "yield5", &yield5 },
        { "contract_liabilities", &contract_liabilities }, { "capital_expenditures", &capital_expenditures },
        { "receivables_turnover_ratio", &receivables_turnover_ratio }, { "equity", &equity },
        { "net_profit_after_tax", &net_profit_after_tax }, { "close_price", &close_price }, { "PEG", &PEG } };
    for (const auto& [name, field] : figures)
        ReadMember(row, name, *field);
}

void GameCenter::GeneExponentSurpriseIndex::ReadJson(TreeNode& row)
{
    ReadMember(row, "trading_date", trading_date);
    ReadMember(row, "longESI", longESI);
    ReadMember(row, "shortESI", shortESI);
}

void GameCenter::GeneFilterCondition::ReadJson(TreeNode& row)
{
    ReadMember(row, "id", id);
    ReadMember(row, "title", title);
    ReadMember(row, "sort", sort);
    ReadMember(row, "data_limit", data_limit);
    ReadMember(row, "show_limit", show_limit);
    ReadMember(row, "default_limit", default_limit);
    ReadMember(row, "category", category);
    ReadFlagMember(row, "show_data", "1", show_data);
}

void GameCenter::GeneStock::ReadJson(TreeNode& row)
{
    ReadMember(row, "stockNo", stockNo);
    // The tables are split by member type, because a pointer table can hold only one: int32_t here
    // and for the rebots, float for the ratios.
    const std::pair<const char*, int32_t*> counts[] = { { "sort", &sort }, { "RO", &RO }, { "make_loss", &make_loss },
        { "dividend", &dividend } };
    for (const auto& [name, field] : counts)
        ReadMember(row, name, *field);
    ReadMember(row, "dividendYield", dividendYield);
    ReadMember(row, "PER", PER);
    ReadMember(row, "EPS", EPS);
    const std::pair<const char*, int32_t*> rebots[] = { { "rebot1", &rebot1 }, { "rebot2", &rebot2 },
        { "rebot3", &rebot3 }, { "rebot4", &rebot4 }, { "rebot5", &rebot5 }, { "rebot6", &rebot6 },
        { "rebot7", &rebot7 } };
    for (const auto& [name, field] : rebots)
        ReadMember(row, name, *field);
    ReadMember(row, "industryId", industryId);
    ReadMember(row, "facial", facial);
    ReadMember(row, "ROE_sort", ROE_sort);
    ReadMember(row, "ROA_sort", ROA_sort);
    const std::pair<const char*, float*> ratios[] = { { "PE1", &PE1 }, { "PE2", &PE2 }, { "PE3", &PE3 },
        { "PE4", &PE4 }, { "PE5", &PE5 }, { "net_worth_ratio1", &net_worth_ratio1 },
        { "net_worth_ratio2", &net_worth_ratio2 }, { "net_worth_ratio3", &net_worth_ratio3 },
        { "net_worth_ratio4", &net_worth_ratio4 }, { "net_worth_ratio5", &net_worth_ratio5 } };
    for (const auto& [name, field] : ratios) {
        // One level out of the ten is enough, and nothing here resets the flag: after a reply with
        // only "PE3", a later one without levels leaves it true.
        if (ReadMember(row, name, *field))
            valuationLevels = true;
    }
}

void GameCenter::GeneStock::Merge(LockedRecordList<GeneStock>& list, TreeNode& node, std::string_view stockNo)
{
    if (stockNo.empty())
        return;
    CS_AutoLock guard(list.lock);
    if (RefPtr<GeneStock> listed = list.FindByKey(stockNo)) {
        listed->ReadJson(node);
        return;
    }
    auto* stock = new GeneStock;
    // Set before reading, so that a node without its own "stockNo" still gives a record that
    // FindByKey can find.
    stock->stockNo = stockNo;
    stock->ReadJson(node);
    list.PushBack(stock);
}

void GameCenter::GeneStock::MergeStocks(LockedRecordList<GeneStock>& list, TreeNode& reply)
{
    for (TreeNode* element = reply.FindChild("stocks"); element; element = reply.FindNext()) {
        // Declared inside the loop so that an element without a number starts empty and is
        // skipped, instead of being merged into the previous element's stock.
        std::string stockNo;
        ReadMember(*element, "stockNo", stockNo);
        Merge(list, *element, stockNo);
    }
}

void GameCenter::GeneTactics::ReadJson(TreeNode& row)
{
    ReadMember(row, "id", id);
    ReadMember(row, "title", title);
    // Unlike the id and title, the conditions do not survive a row that lacks them: without
    // "condition" the list ends up empty.
    conditions.Clear();
    // FindNext continues the search begun on row, so the loop body reads only from element.
    for (TreeNode* element = row.FindChild("condition"); element; element = row.FindNext()) {
        auto* condition = new GeneFilterCondition;
        condition->ReadJson(*element);
        conditions.PushBack(condition);
    }
}
