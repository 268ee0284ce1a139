#pragma once
// The sort keys of the lecturer's bond pages and the one sort both pages run. Unless a key says
// otherwise, state 0 sorts descending and 1 ascending, equal keys by stock id ascending; state 2
// restores the build order (row id).
#include "screens/convertible/CBRow.h"

#include <memory>
#include <vector>

enum class LecturerSortKey {
    None,
    Marks, // as text
    Code, // state 0 ascending, 1 descending; no tie-break
    CodeDescendingFirst, // state 0 descending, 1 ascending; no tie-break
    StockId, // state 0 ascending, 1 descending; no tie-break
    Spread, // state 0 descending with 9999 and above last, 1 ascending; no tie-break
    PremiumSortKey, // as Spread
    ExpiryDate, // as text
    BondPrice,
    BondAsk,
    BondChange,
    BondVolume,
    StockPrice,
    StockChange,
    Parity,
    Premium, // 9999 sorts as a number
    ConversionPrice,
    SharesPer100,
    Zp10040,
    Zp10041,
    Zp10045,
    Zp10047,
    Zp10048,
    Zp10068,
};

void SortLecturerRows(std::vector<std::unique_ptr<CBRow>>& rows, LecturerSortKey key, int state);
