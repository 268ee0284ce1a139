/*
 * Reads the broker table for the broker page and its search. Lists are built by walking the table
 * with a cursor and skipping records that are not broker presets, while a single branch is looked
 * up by its key. The branch pointers handed out belong to the table, so callers must not delete
 * them; the search returns texts of its own.
 */
#include "screens/marketlists/BrokerBranches.h"

#include "data/BrokerPreset.h"
#include "shell/PresetDB.h"

#include <algorithm>

namespace broker_branches {

namespace {

// Only A to Z change. Bytes of multi-byte characters pass through untouched, so a name in another
// script still matches.
std::string LowerAscii(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
        [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

} // namespace

std::string BranchText(const BrokerPreset& branch)
{
    return branch.CodeNo + " " + branch.Name;
}

std::string CodeOfBranchText(const std::string& text)
{
    return text.substr(0, std::min(text.size(), kCodeLength));
}

std::vector<const BrokerPreset*> BranchesOfCategory(int category)
{
    std::vector<const BrokerPreset*> out;
    if (category < 0 || category >= kCategoryCount)
        return out;
    PresetDB& table = GetBrokerTable();
    PresetDB::Cursor cursor;
    for (BasePreset* record = table.FindFirstFrom(&BrokerPreset::HasType, category, cursor); record;
         record = table.FindNextFrom(cursor)) {
        if (const auto* branch = dynamic_cast<const BrokerPreset*>(record))
            out.push_back(branch);
    }
    return out;
}

std::vector<std::string> SearchBranches(const std::string& text, bool ignoreCase)
{
    std::vector<std::string> out;
    if (text.empty())
        return out;
    const bool byCode = text[0] >= '0' && text[0] <= '9';
    const std::string wanted = ignoreCase ? LowerAscii(text) : text;
    PresetDB& table = GetBrokerTable();
    PresetDB::Cursor cursor;
    for (BasePreset* record = table.FindFirstFrom(nullptr, 0, cursor); record; record = table.FindNextFrom(cursor)) {
        const auto* branch = dynamic_cast<const BrokerPreset*>(record);
        if (!branch)
            continue;
        // The first character alone decides the kind of search. "92" finds a code 9268 but not
        // 1592, while a name may hold the text at any position. Letter case plays no part for
        // codes.
        const bool found = byCode
            ? branch->CodeNo.compare(0, text.size(), text) == 0 && branch->CodeNo.size() >= text.size()
            : (ignoreCase ? LowerAscii(branch->Name) : branch->Name).find(wanted) != std::string::npos;
        if (found)
            out.push_back(BranchText(*branch));
    }
    return out;
}

const BrokerPreset* FindBranch(const std::string& code)
{
    return dynamic_cast<const BrokerPreset*>(GetBrokerTable().FindByKey(code));
}

} // namespace broker_branches
