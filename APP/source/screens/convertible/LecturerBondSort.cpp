/*
 * Orders the rows for a column key and a click state by choosing a comparison and passing it to
 * one shared std::sort wrapper. Text keys compare the row's strings directly, while numeric keys
 * go through Number. State 2 is settled before the key is looked at, so build order can be
 * restored under any key.
 */
#include "screens/convertible/LecturerBondSort.h"

#include <algorithm>
#include <string>

namespace {

// Whole-number and fractional fields come back as one type, so a single comparison serves all
// numeric keys.
double Number(const CBRow& row, LecturerSortKey key)
{
    switch (key) {
    case LecturerSortKey::Spread: return row.spread;
    case LecturerSortKey::PremiumSortKey: return row.premiumSortKey;
    case LecturerSortKey::BondPrice: return row.bondPrice;
    case LecturerSortKey::BondAsk: return row.bondAsk;
    case LecturerSortKey::BondChange: return row.bondChangePercent;
    case LecturerSortKey::BondVolume: return row.bondTotalVolume;
    case LecturerSortKey::StockPrice: return row.stockPrice;
    case LecturerSortKey::StockChange: return row.stockChangePercent;
    case LecturerSortKey::Parity: return row.parity;
    case LecturerSortKey::Premium: return row.premium;
    case LecturerSortKey::ConversionPrice: return row.conversionPrice;
    case LecturerSortKey::SharesPer100: return row.sharesPer100;
    case LecturerSortKey::Zp10040: return row.zpInt10040;
    case LecturerSortKey::Zp10041: return row.zpFloat10041;
    case LecturerSortKey::Zp10045: return row.zpFloat10045;
    case LecturerSortKey::Zp10047: return row.zpInt10047;
    case LecturerSortKey::Zp10048: return row.zpInt10048;
    case LecturerSortKey::Zp10068: return row.zpFloat10068;
    // Reached by None and the text keys, which SortLecturerRows handles without calling this.
    default: return 0;
    }
}

template <typename Less>
void Sort(std::vector<std::unique_ptr<CBRow>>& rows, Less less)
{
    // Only the pointers change places, the rows themselves stay where they are in memory. No
    // pointer may be null. std::sort doesn't keep the order of equal rows, hence the tie-breaks
    // below.
    std::sort(rows.begin(), rows.end(), [&less](const auto& a, const auto& b) { return less(*a, *b); });
}

} // namespace

void SortLecturerRows(std::vector<std::unique_ptr<CBRow>>& rows, LecturerSortKey key, int state)
{
    if (state == 2) {
        Sort(rows, [](const CBRow& a, const CBRow& b) { return a.id < b.id; });
        return;
    }
    // Any state other than 0 and 2 counts as the second direction.
    const bool first = state == 0;
    switch (key) {
    case LecturerSortKey::None:
        return;
    case LecturerSortKey::Code:
    case LecturerSortKey::CodeDescendingFirst: {
        // True when both sides agree: Code in state 0 and CodeDescendingFirst in state 1 ascend,
        // the other two pairings descend.
        const bool ascending = first == (key == LecturerSortKey::Code);
        Sort(rows, [ascending](const CBRow& a, const CBRow& b) { return ascending ? a.code < b.code : a.code > b.code; });
        return;
    }
    case LecturerSortKey::StockId:
        Sort(rows, [first](const CBRow& a, const CBRow& b) { return first ? a.stockId < b.stockId : a.stockId > b.stockId; });
        return;
    case LecturerSortKey::Marks:
    case LecturerSortKey::ExpiryDate:
        Sort(rows, [first, key](const CBRow& a, const CBRow& b) {
            const std::string& x = key == LecturerSortKey::Marks ? a.marks : a.expiryDate;
            const std::string& y = key == LecturerSortKey::Marks ? b.marks : b.expiryDate;
            if (x != y)
                return first ? x > y : x < y;
            // The tie-break ascends in both directions; it does not turn round with the click.
            return a.stockId < b.stockId;
        });
        return;
    case LecturerSortKey::Spread:
    case LecturerSortKey::PremiumSortKey:
        Sort(rows, [first, key](const CBRow& a, const CBRow& b) {
            const double x = Number(a, key);
            const double y = Number(b, key);
            // Ascending needs no special case, since a missing value is at least kNoCBValue and so
            // lands last as a number.
            if (!first)
                return x < y;
            // A missing value stands after every value, however the values compare.
            const bool xMissing = x >= kNoCBValue;
            const bool yMissing = y >= kNoCBValue;
            if (xMissing != yMissing)
                return yMissing;
            // Descending, 3, 9999 and 5 come out as 5, 3, 9999. Two missing values count as equal
            // whatever their numbers, which keeps the comparison consistent for std::sort.
            return !xMissing && x > y;
        });
        return;
    default:
        Sort(rows, [first, key](const CBRow& a, const CBRow& b) {
            const double x = Number(a, key);
            const double y = Number(b, key);
            if (x != y)
                return first ? x > y : x < y;
            // Two bonds of one stock with the same value are still equal here and may stand in
            // either order.
            return a.stockId < b.stockId;
        });
        return;
    }
}
