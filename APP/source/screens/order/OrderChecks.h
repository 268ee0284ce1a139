#pragma once
// What must hold before an order is shown for confirmation and again before it is sent. Each check
// names the string-table text that tells the user what is wrong.
#include <cstdint>
#include <string>

struct OrderQuote;
struct OrderTicket;

enum OrderCheckText : int {
    OrderNeedsPrice = 1091,
    OrderNeedsLots = 1092,
    OrderNeedsKind = 1093,
    OrderNeedsPositiveLots = 1094,
    OrderPriceOffTick = 1095,
    OrderPriceBeyondLimits = 1096,
    OrderNeedsQuote = 1097,
    OrderTooManyLots = 1181,
    OrderPriceDecimals = 1182,
    OrderAwaitsReply = 1183,
    OrderAwaitsAccount = 1188,
    OrderLotsWhole = 1189,
    OrderPriceDigits = 1190,
    // As OrderAwaitsReply, for a cancel and a change of an order on the list.
    CancelAwaitsReply = 1199,
    ChangeAwaitsReply = 1200,
    // A cancel and a change of an order whose own last change or cancel has no known outcome yet.
    CancelAwaitsOutcome = 1230,
    ChangeAwaitsOutcome = 1231,
};

// The most lots one order may carry; the trading service refuses more (its code 952).
constexpr int kMostLotsPerOrder = 499;

// 0 when the ticket may go; otherwise the text that says why not. A new order needs a kind, lots
// from 1 to kMostLotsPerOrder and a quote of its own symbol; a limit price must lie on the tick grid
// of the ticket's instrument and within that quote's limits. A change of price needs a price on its tick (and within the limits when the quote is
// known); a cancel needs nothing more.
int CheckOrderTicket(const OrderTicket& ticket, const OrderQuote& quote);

// Reads the order form's texts into a new order for the symbol: the price kind becomes "L" once a
// price is typed (the market caption keeps "M"), the lots are whole numbers. 0 and the ticket filled,
// or the text of what is missing or wrong (the ticket then left as it was).
int ReadOrderForm(const std::string& priceText, const std::string& lotsText, const std::string& marketCaption,
    const OrderQuote& quote, OrderTicket& ticket);
