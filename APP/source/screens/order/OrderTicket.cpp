#include "screens/order/OrderTicket.h"

#include "data/GameCenter.h"
#include "data/StockPreset.h"
#include "shell/PresetDB.h"

TickTable TickTableOf(const std::string& symbol)
{
    const auto* stock = dynamic_cast<const StockPreset*>(GetStockTable().FindByKey(symbol));
    return stock && stock->IsETF > 0 ? TickTable::Etf : TickTable::Stock;
}

bool SendOrderTicket(GameCenter& hub, const OrderTicket& ticket)
{
    return hub.RequestPlaceOrder(ticket.fn, ticket.SideCode(), ticket.exchange, ticket.kind, ticket.symbol,
        ticket.price, ticket.lots, ticket.tif, ticket.tot, ticket.oid, true, {});
}
