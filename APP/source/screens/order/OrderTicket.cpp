#include "screens/order/OrderTicket.h"

#include "data/GameCenter.h"

bool SendOrderTicket(GameCenter& hub, const OrderTicket& ticket, const std::string& tag)
{
    return hub.RequestPlaceOrder(ticket.fn, ticket.SideCode(), ticket.exchange, ticket.kind, ticket.symbol,
        ticket.price, ticket.lots, ticket.tif, ticket.tot, ticket.oid, true, tag);
}
