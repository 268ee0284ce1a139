#include "data/StockListHold.h"

#include "data/StockListHolds.h"

void StockListHold::Set(const GameCenter* to, const std::string& stock)
{
    if (to == hub && stock == symbol)
        return;
    Reset();
    if (!to || stock.empty())
        return;
    hub = to;
    symbol = stock;
    StockListHolds::Hold(hub, symbol);
}

void StockListHold::Reset()
{
    if (hub)
        StockListHolds::Release(hub, symbol);
    hub = nullptr;
    symbol.clear();
}
