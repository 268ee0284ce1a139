/*
 * Looks the symbol up in the stock table; an unknown symbol, or an IsETF of zero or less, gives
 * the stock's ticks.
 */
#include "data/InstrumentTicks.h"

#include "data/StockPreset.h"
#include "shell/PresetDB.h"

TickTable TickTableOf(const std::string& symbol)
{
    const auto* stock = dynamic_cast<const StockPreset*>(GetStockTable().FindByKey(symbol));
    return stock && stock->IsETF > 0 ? TickTable::Etf : TickTable::Stock;
}
