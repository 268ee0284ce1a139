/*
 * Scans the stock table once per search and turns the matching records into display rows, from
 * which the stock number can be cut out again.
 */
#include "data/StockSearch.h"

#include "data/StockPreset.h"
#include "shell/PresetDB.h"

namespace {

std::string FoldedCase(std::string_view text)
{
    // Works on a copy; bytes outside A-Z pass through unchanged.
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

} // namespace

std::vector<std::string> SearchStockRows(std::string_view text, const StockSearchOptions& options)
{
    std::vector<std::string> rows;
    if (text.empty())
        return rows;
    // The first character alone decides: "23" finds numbers starting with 23, and so does not find
    // a name that contains "23".
    const bool byNumber = text[0] >= '0' && text[0] <= '9';
    const std::string wanted = options.anyCase ? FoldedCase(text) : std::string(text);
    PresetDB& table = GetStockTable();
    PresetDB::Cursor cursor;
    for (BasePreset* record = table.FindFirstFrom(nullptr, 0, cursor); record; record = table.FindNextFrom(cursor)) {
        const auto* stock = dynamic_cast<const StockPreset*>(record);
        // IsListed 0 is left out whatever the options say; with the default limit of 3, values 1
        // to 3 pass and 4 does not.
        if (!stock || stock->IsListed < 1 || stock->IsListed > options.highestListed)
            continue;
        bool match = false;
        if (byNumber)
            match = std::string_view(stock->StockNo).starts_with(text);
        else
            match = (options.anyCase ? FoldedCase(stock->Name) : stock->Name).find(wanted) != std::string::npos;
        if (match)
            rows.push_back(stock->StockNo + " " + stock->Name);
    }
    return rows;
}

std::string StockNumberOfRow(std::string_view row)
{
    // For "1234 Abc" the blank is at 4, giving "1234"; without a blank, find returns npos and
    // substr takes everything.
    return std::string(row.substr(0, row.find(' ')));
}
