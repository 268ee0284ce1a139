/*
 * Turns sortOrder and sortColumn into one comparator, then runs a single stable sort of the rows
 * with it. The price, change and building-order comparators share a helper that settles traded
 * against untraded before the wanted value is looked at. Renumbering follows the sort, since it
 * writes each row's index.
 */
#include "screens/browse/QuoteGroup.h"

#include <algorithm>
#include <functional>

namespace {

bool Traded(const BrowseStockInfo& row)
{
    return row.totalVolume > 0;
}

// An emerging row's total is divided by 1000 to compare with the others: 2500 counts as 2.5.
double Lots(const BrowseStockInfo& row)
{
    return row.isEmerging ? row.totalVolume / 1000.0 : row.totalVolume;
}

// Rows without volume after the traded ones; otherwise `compare` decides.
bool TradedFirst(const BrowseStockInfo& a, const BrowseStockInfo& b, const std::function<bool()>& compare)
{
    // Decided ahead of `compare`, so reversing the direction does not bring untraded rows to the
    // top.
    if (Traded(a) != Traded(b))
        return Traded(a);
    return compare();
}

} // namespace

void QuoteGroup::Sort()
{
    // Order 0 is ascending for codes but descending for the numeric columns; order 1 turns each
    // round.
    const bool reversed = sortOrder == 1;
    std::function<bool(const BrowseStockInfo&, const BrowseStockInfo&)> before;
    if (sortOrder == 2) {
        before = [](const BrowseStockInfo& a, const BrowseStockInfo& b) {
            return TradedFirst(a, b, [&] { return a.order < b.order; });
        };
    } else if (sortOrder == 0 || sortOrder == 1) {
        switch (sortColumn) {
        case 0:
            before = [reversed](const BrowseStockInfo& a, const BrowseStockInfo& b) {
                return reversed ? b.code < a.code : a.code < b.code;
            };
            break;
        case 1:
            before = [reversed](const BrowseStockInfo& a, const BrowseStockInfo& b) {
                return TradedFirst(a, b, [&] { return reversed ? a.price < b.price : b.price < a.price; });
            };
            break;
        case 2:
            before = [reversed](const BrowseStockInfo& a, const BrowseStockInfo& b) {
                return TradedFirst(a, b, [&] { return reversed ? a.changePercent < b.changePercent : b.changePercent < a.changePercent; });
            };
            break;
        case 3:
            before = [reversed](const BrowseStockInfo& a, const BrowseStockInfo& b) {
                // Two totals of 0 compare as equal and keep their present order.
                if (!Traded(a) || !Traded(b))
                    return b.totalVolume < a.totalVolume;
                return reversed ? Lots(a) < Lots(b) : Lots(b) < Lots(a);
            };
            break;
        default:
            break;
        }
    }
    // An unknown column or order leaves `before` empty, and the rows stay as they are.
    if (before)
        std::stable_sort(rows.begin(), rows.end(), before);
    if (sortOrder == 0 || sortOrder == 1)
        Renumber();
}

void QuoteGroup::Renumber()
{
    for (std::size_t k = 0; k < rows.size(); ++k)
        rows[k].rowPosition = static_cast<int32_t>(k);
}
