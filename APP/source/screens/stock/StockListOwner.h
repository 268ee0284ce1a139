#pragma once
// What the stock list asks of the page that shows it (the stock page frames): open the stock of a
// row the user or the list picked. The list calls it with the row's symbol and the stock's
// convertible-bond code (or an empty text), and with two empty texts when it has no row to show.
// The page tells the list which row it opened with ViewStockUI::SelectRowBySymbol, which keeps the
// list's current symbol for reloads and key steps.
#include <string>

class StockListOwner {
public:
    virtual ~StockListOwner() = default;

    virtual void OpenSymbol(const std::string& symbol, const std::string& bondCode) = 0;
};
