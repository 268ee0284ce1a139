#pragma once
// One related-quote group of the quote browser (same classification, same group, call or put
// warrants, stock futures, convertible bonds) with its rows and the column it is sorted by.
#include "screens/browse/BrowseStockInfo.h"

#include <cstdint>
#include <string>
#include <vector>

class QuoteGroup {
public:
    enum Kind : int32_t { Stocks = 0, StockFutures = 1, ConvertibleBonds = 2, Warrants = 3 };

    // By sortColumn (0 code, 1 price, 2 change, 3 volume) and sortOrder (0 and 1 the column's two
    // directions, 2 the order of building); rows without volume come after the traded ones except
    // by code. Orders 0 and 1 then renumber the rows.
    void Sort();
    // rowPosition of row k becomes k.
    void Renumber();

    std::string caption;
    std::string title;
    int32_t kind { Stocks };
    int32_t sortOrder { 0 };
    int32_t sortColumn { 3 };
    std::vector<BrowseStockInfo> rows;
};
