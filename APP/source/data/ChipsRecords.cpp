#include "data/ChipsRecords.h"

#include "data/RecordFields.h"

#include "Plinth/base/TextConvert.h"
#include "Plinth/base/TreeNode.h"

#include <iterator>
#include <utility>

void GameCenter::CorporateData::ReadJson(const TreeNode& row)
{
    if (row.children.size() < kMinColumns)
        return;
    ReadColumn(row, 0, date);
    ReadColumn(row, 3, column3);
    ReadColumn(row, 4, column4);
    ReadColumn(row, 5, foreign);
    ReadColumn(row, 6, column6);
    ReadColumn(row, 7, column7);
    ReadColumn(row, 8, column8);
    ReadColumn(row, 9, column9);
    ReadColumn(row, 10, column10);
    ReadColumn(row, 11, column11);
    ReadColumn(row, 12, investment);
    ReadColumn(row, 13, column13);
    ReadColumn(row, 14, column14);
    ReadColumn(row, 15, column15);
    ReadColumn(row, 23, selfHedging);
    ReadColumn(row, 16, column16);
    ReadColumn(row, 17, column17);
    ReadColumn(row, 18, column18);
    ReadColumn(row, 19, selfEmploy);
    ReadColumn(row, 20, column20);
    ReadColumn(row, 21, column21);
    ReadColumn(row, 22, column22);
    ReadColumn(row, 25, column25);
    ReadColumn(row, 26, column26);
    ReadColumn(row, 27, column27);
    ReadColumn(row, 28, column28);
    ReadColumn(row, 29, column29);
    ReadColumn(row, 30, column30);
    ReadColumn(row, 31, column31);
    ReadColumn(row, 32, column32);
    ReadColumn(row, 33, column33);
    ReadColumn(row, 37, column37);
    ReadColumn(row, 40, column40);
    ReadColumn(row, 39, column39);
    ReadColumn(row, 41, column41);
    ReadColumn(row, 42, column42);
    ReadColumn(row, 43, column43);
    ReadColumn(row, 44, column44);
    ReadColumn(row, 45, column45);
    ReadColumn(row, 46, column46);
    ReadColumn(row, 47, column47);
    ReadColumn(row, 48, column48);
    ReadColumn(row, 49, column49);
    ReadColumn(row, 50, column50);
    ReadColumn(row, 34, column34);
    ReadColumn(row, 35, mainforceTotal);
    ReadColumn(row, 36, column36);
    ReadColumn(row, 38, column38);
}

void GameCenter::CorporateData::WriteKbarJson(TreeNode& node) const
{
    node.name = "kbars";
    node.GetOrAddChild("date")->value = date;
    const std::pair<const char*, int32_t> figures[] = { { "foreign", foreign }, { "investment", investment },
        { "selfEmploy", selfEmploy }, { "selfHedging", selfHedging }, { "mainforceTotal", mainforceTotal } };
    for (const auto& [name, value] : figures)
        AppendSignedIntWithSpace(node.GetOrAddChild(name)->value, value);
}

void GameCenter::MarketCorporateData::ReadJson(const TreeNode& row)
{
    if (row.children.size() < kMinColumns)
        return;
    ReadColumn(row, 0, text1);
    ReadColumn(row, 1, date);
    ReadColumn(row, 2, text2);
    ReadValues(row);
}

void GameCenter::MarketCorporateData::ReadHistoryJson(const TreeNode& row)
{
    if (row.children.size() < kMinColumns)
        return;
    ReadColumn(row, 0, text2);
    text1 = text2;
    date = text2;
    ReadValues(row);
}

void GameCenter::MarketCorporateData::ReadValues(const TreeNode& row)
{
    ReadColumn(row, 3, value1);
    ReadColumn(row, 4, value2);
    ReadColumn(row, 5, value3);
    ReadColumn(row, 6, value4);
}

void GameCenter::MainforceOverBuyInShares::ReadJson(TreeNode& row)
{
    ReadMember(row, "datetime", datetime);
    ReadMember(row, "symbol", symbol);
    ReadMemberById(row, 10031, value1);
    ReadMemberById(row, 10032, value2);
    ReadMemberById(row, 10033, intValue1);
    ReadMemberById(row, 10034, intValue2);
    ReadMemberById(row, 10035, intValue3);
}

void GameCenter::NetSellBuyInShares::ReadJson(const TreeNode& row)
{
    if (row.children.size() < kMinColumns)
        return;
    ReadColumn(row, 2, text1);
    ReadColumn(row, 0, text2);
    ReadColumn(row, 5, value1);
    ReadColumn(row, 8, value2);
    ReadColumn(row, 6, intValue1);
    ReadColumn(row, 7, intValue2);
    ReadColumn(row, 4, intValue3);
}

void GameCenter::TXFChipsData::ReadJson(const TreeNode& row)
{
    if (row.children.size() < kMinColumns)
        return;
    ReadColumn(row, 0, date);
    int32_t* const counts[] = { &column5, &column6, &column7, &column8, &column9, &column10, &column11, &column12 };
    for (size_t i = 0; i < std::size(counts); ++i)
        ReadColumn(row, 5 + i, *counts[i]);
    ReadColumn(row, 13, column13);
    ReadColumn(row, 15, column15);
    ReadColumn(row, 16, column16);
}
