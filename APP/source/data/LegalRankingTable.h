#pragma once
// The institutional ranking table the data hub holds by value: for each investor group, side and
// period, a label and the ranked items. Written by the ranking reply's handler and read by the
// ranking screen under the hub's lock; each reply replaces the whole table.
#include <array>
#include <string>
#include <string_view>
#include <vector>

class TreeNode;

class LegalRankingTable {
public:
    // Investor groups (outermost), sides and periods (innermost) in cell order.
    static constexpr std::array<std::string_view, 4> kGroups { "q", "f", "d", "t" };
    static constexpr std::array<std::string_view, 2> kSides { "B", "S" };
    static constexpr std::array<std::string_view, 7> kPeriods { "1", "2", "3", "5", "10", "20", "60" };
    static constexpr size_t kCellCount = kGroups.size() * kSides.size() * kPeriods.size();

    struct Cell {
        std::string label;
        std::vector<std::string> items;
    };

    // One positional row: column 6 the group, 4 the side, 5 the period select the cell; column 2
    // becomes its label and columns 0 and 3 are appended to its items. A row shorter than 7 columns
    // or naming another group, side or period changes nothing.
    void ReadJson(const TreeNode& row);
    // Sets `updated` to the current Taiwan time ("2024/01/05 09:30:00", month to second zero-padded).
    void MarkUpdated();
    // Empties `updated`, every label and every item list.
    void Clear();

    // The cell of a group, side and period, or -1 when one of them is not in the table.
    static int CellIndex(std::string_view group, std::string_view side, std::string_view period);

    std::string updated;
    std::array<Cell, kCellCount> cells;
};
