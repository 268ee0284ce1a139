#include "screens/order/StockField.h"

#include "data/StockSearch.h"

#include <algorithm>
#include <cctype>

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

std::string TypedStockText(const std::string& shown, const std::string& typed, const std::string& text, int caret)
{
    const size_t at = typed.size();
    if (at >= shown.size() || shown.compare(0, at, typed) != 0 || caret < 0)
        return text;
    const size_t end = static_cast<size_t>(caret);
    if (text.size() > shown.size()) {
        const size_t added = text.size() - shown.size();
        if (end == at + added && text.compare(0, at, typed) == 0 && text.compare(end, std::string::npos, shown, at) == 0)
            return typed + text.substr(at, added);
    } else if (text.size() < shown.size()) {
        const size_t removed = shown.size() - text.size();
        if (removed <= at && end == at - removed && text.compare(0, end, shown, 0, end) == 0
            && text.compare(end, std::string::npos, shown, at) == 0)
            return typed.substr(0, end);
    }
    return text;
}

StockFieldText ShownStockField(const std::string& typed, const std::string& chosen)
{
    const std::string code = StockNumberOfRow(typed);
    const bool codeAndMore = !code.empty() && code.size() < typed.size() && std::isdigit(static_cast<unsigned char>(code.front()));
    if (chosen.empty()) {
        if (codeAndMore)
            return { code, code.size() };
        return { typed, typed.size() };
    }
    if (chosen.starts_with(typed))
        return { chosen, typed.size() };
    if (codeAndMore && chosen.starts_with(code + " "))
        return { chosen, code.size() };
    return { chosen, chosen.size() };
}
