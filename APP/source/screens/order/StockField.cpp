#include "screens/order/StockField.h"

#include "data/StockSearch.h"

#include <algorithm>

namespace {

constexpr int kListedAndOverTheCounter = 2;

} // namespace

StockFieldReading ReadStockField(std::string_view text)
{
    StockFieldReading reading;
    if (text.empty())
        return reading;
    const StockSearchOptions options { .highestListed = kListedAndOverTheCounter };
    reading.rows = SearchStockRows(text, options);
    const std::string code = StockNumberOfRow(text);
    if (code.size() < text.size()) {
        // "2330 泰光", or what is left of it while the name is edited: the code decides.
        const std::vector<std::string> byCode = SearchStockRows(code, options);
        if (std::any_of(byCode.begin(), byCode.end(), [&](const std::string& row) { return StockNumberOfRow(row) == code; }))
            reading.code = code;
        return reading;
    }
    const auto exact = std::find_if(reading.rows.begin(), reading.rows.end(), [&](const std::string& row) { return StockNumberOfRow(row) == code; });
    if (exact != reading.rows.end())
        reading.code = code;
    else if (reading.rows.size() == 1)
        reading.code = StockNumberOfRow(reading.rows.front());
    return reading;
}
