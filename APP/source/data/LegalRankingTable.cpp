/*
 * Keeps the ranking as a flat array of cells and turns a group, side and period into a position in
 * it. ReadJson uses that position to file a row, while Clear and MarkUpdated reset and stamp the
 * table. Since rows add to a cell, Clear has to run between two replies or the old items stay in
 * front.
 */
#include "data/LegalRankingTable.h"

#include "data/RecordFields.h"
#include "shell/StringPrintf.h"

#include "Plinth/base/DateTime.h"
#include "Plinth/base/TreeNode.h"

#include <algorithm>

namespace {

template <size_t N>
int IndexOf(const std::array<std::string_view, N>& table, std::string_view value)
{
    const auto found = std::find(table.begin(), table.end(), value);
    return found == table.end() ? -1 : static_cast<int>(found - table.begin());
}

} // namespace

int LegalRankingTable::CellIndex(std::string_view group, std::string_view side, std::string_view period)
{
    const int g = IndexOf(kGroups, group);
    const int s = IndexOf(kSides, side);
    const int p = IndexOf(kPeriods, period);
    if (g < 0 || s < 0 || p < 0)
        return -1;
    // The period varies fastest, then the side: "f", "S", "5" give (1 * 2 + 1) * 7 + 3 = 24,
    // within 0 to 55.
    return (g * static_cast<int>(kSides.size()) + s) * static_cast<int>(kPeriods.size()) + p;
}

void LegalRankingTable::ReadJson(const TreeNode& row)
{
    if (row.children.size() < 7)
        return;
    std::string columns[7];
    // Column 1 is not read.
    for (size_t i : { 0, 2, 3, 4, 5, 6 })
        ReadColumn(row, i, columns[i]);
    const int index = CellIndex(columns[6], columns[4], columns[5]);
    if (index < 0)
        return;
    Cell& cell = cells[static_cast<size_t>(index)];
    cell.label = columns[2];
    // A row adds two neighbouring entries, so column 0 texts sit at even positions and column 3
    // texts at odd ones.
    cell.items.push_back(columns[0]);
    cell.items.push_back(columns[3]);
}

void LegalRankingTable::MarkUpdated()
{
    std::tm now {};
    GetTaiwanLocalTime(now);
    // std::tm counts years from 1900 and months from 0, hence the two additions.
    updated = StringPrintf("%d/%02d/%02d %02d:%02d:%02d", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday, now.tm_hour,
        now.tm_min, now.tm_sec);
}

void LegalRankingTable::Clear()
{
    updated.clear();
    for (Cell& cell : cells) {
        cell.label.clear();
        cell.items.clear();
    }
}
