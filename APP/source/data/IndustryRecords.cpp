#include "data/IndustryRecords.h"

#include "data/RecordFields.h"
#include "shell/StringPreset.h"

#include "Plinth/base/TextEncoding.h"
#include "Plinth/base/TreeNode.h"

namespace {

// The scale of the unit word that follows an amount: the text from its first multi-byte character
// on, compared whole with string texts 35 (ten thousand) and 36 (a hundred million). 1 for no unit
// word or another one.
float UnitScale(std::string_view text)
{
    size_t position = 0;
    while (position < text.size()) {
        const size_t length = CharLengthAt(text, position);
        if (length > 1) {
            const std::string_view unit = text.substr(position);
            if (unit == GetString(35))
                return 10000.0f;
            if (unit == GetString(36))
                return 100000000.0f;
            return 1.0f;
        }
        position += length == 0 ? 1 : length;
    }
    return 1.0f;
}

} // namespace

void GameCenter::Industry::ReadJson(TreeNode& row)
{
    // An object without members has no name to take.
    if (!row.children.empty()) {
        name = row.children.front().value;
        key = name;
    }
    ReadMemberById(row, 152, value152);
    ReadMemberById(row, 160, value160);
    ReadMemberById(row, 68, value68);
    if (const std::string* text = MemberTextById(row, 60)) {
        ConvertValue(*text, amount);
        amount *= UnitScale(*text);
    }
}

void GameCenter::IndustryDistrib::ReadJson(TreeNode& row)
{
    if (ReadMember(row, "name", name))
        key = name;
    ReadMember(row, "mvPercentage", mvPercentage);
}

void GameCenter::IndustryStock::ReadJson(TreeNode& row)
{
    ReadMember(row, "symbol", symbol);
    ReadMember(row, "name", name);
    ReadMember(row, "sector", sector);
}

void GameCenter::EtfEquity::ReadJson(TreeNode& row)
{
    holdings.Clear();
    {
        CS_AutoLock guard(holdings.lock);
        for (TreeNode* element = row.FindChild("list"); element; element = row.FindNext()) {
            auto* stock = new Stock;
            ReadMember(*element, "stock_code", stock->symbol);
            holdings.PushBack(stock);
        }
    }
    ReadMember(row, "sort", key);
}

void GameCenter::EtfStock::ReadJson(TreeNode& row)
{
    ReadMember(row, "etf_id", etf_id);
    ReadMember(row, "etf_name", etf_name);
    ReadFlagMember(row, "is_hot", "1", is_hot);
    ReadFlagMember(row, "is_captain_choose", "1", is_captain_choose);
}

void GameCenter::WarrantData::ReadJson(TreeNode& row)
{
    if (const std::string* type = MemberText(row, "wartp_type")) {
        // A call's word missing from the string table matches no warrant.
        const std::string call = GetString(8222);
        warrantType = !call.empty() && *type == call ? kCall : kPut;
    }
    ReadMember(row, "coid", coid);
    ReadMember(row, "tsenm_c", tsenm_c);
}

void GameCenter::WarrantFundsFlowData::ReadJson(TreeNode& row)
{
    ReadMember(row, "symbol", symbol);
    ReadMemberById(row, 8224, firstFlow);
    ReadMemberById(row, 8225, secondFlow);
}
