#pragma once
// What the order form's stock field names. The order is built for the stock chosen, so the field
// must never show one stock while another is chosen: a text names a stock when it is that stock's
// code (alone, or followed by a blank and anything, as the field shows a chosen stock with its name),
// or when the search finds that one stock only; any other text names none.
#include <string>
#include <string_view>
#include <vector>

struct StockFieldReading {
    std::string code;              // the stock named, empty when none
    std::vector<std::string> rows; // what the search offers for the text ("code name")
};

// Listed and over-the-counter stocks of the stock table take part.
StockFieldReading ReadStockField(std::string_view text);
