#pragma once
// Finding stocks of the stock table by what the user types: a text that starts with a digit is the
// start of a stock number, any other text a part of the name. Rows are "number name", in table order,
// as every search list of the watch-list screens shows them.
#include <string>
#include <string_view>
#include <vector>

struct StockSearchOptions {
    int highestListed { 3 }; // records whose "IsListed" lies in 1..highestListed take part
    bool anyCase { false };  // names compared with A-Z folded to a-z
};

std::vector<std::string> SearchStockRows(std::string_view text, const StockSearchOptions& options = {});
// The stock number of a row: the text up to its first blank (the whole text when it holds none).
std::string StockNumberOfRow(std::string_view row);
