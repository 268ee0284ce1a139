#pragma once
// One order as the user confirmed it, fixed once built: its dialog shows it and OK sends exactly it.
// A new order, a change of a pending one or its cancellation; prices in hundredths.
#include "data/InstrumentTicks.h"
#include "shell/PriceHundredths.h"

#include <cstdint>
#include <string>

class GameCenter;

enum class OrderSide { Buy = 0, Sell = 1 };

struct OrderTicket {
    // "B" or "S".
    const char* SideCode() const { return side == OrderSide::Buy ? "B" : "S"; }

    std::string fn { "N" };   // "N" new, "R" change, "C" cancel
    OrderSide side { OrderSide::Buy };
    std::string kind;         // "L" limit, "M" market
    std::string symbol;
    std::string name;
    std::string exchange;     // "tse" or "otc"
    int64_t price { 0 };      // hundredths; a market order carries the last match price
    TickTable ticks { TickTable::Stock }; // the grid its price must lie on, by the kind of instrument
    int lots { 0 };           // a new order's lots; for a change the lots taken off; for a cancel all
    std::string tif { "R" };
    int tot { 0 };
    std::string oid;          // the pending order a change or cancel is for
};

// Sends the ticket once through the trading service (its outcome comes as EventPlaceOrderResult,
// with the tag as its text); false when it could not be handed to the connection.
bool SendOrderTicket(GameCenter& hub, const OrderTicket& ticket, const std::string& tag = {});
