#include "data/StockListHold.h"

#include "data/StockListHolds.h"

void StockListHold::Set(const GameCenter* to, const std::string& stock, const void* of)
{
    if (to == hub && stock == symbol && of == page)
        return;
    Reset();
    if (!to || stock.empty())
        return;
    hub = to;
    symbol = stock;
    page = of;
    StockListHolds::Hold(hub, symbol, page);
}

void StockListHold::Reset()
{
    if (hub)
        StockListHolds::Release(hub, symbol, page);
    hub = nullptr;
    page = nullptr;
    symbol.clear();
}
