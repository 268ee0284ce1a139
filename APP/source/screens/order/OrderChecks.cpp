/*
 * Judges a ticket by its fn and answers 0 or the id of the text to show. ReadOrderForm turns typed
 * texts into a new-order ticket and ends in the same CheckOrderTicket, so typed orders and changed
 * ones meet one set of rules.
 */
#include "screens/order/OrderChecks.h"

#include "screens/order/OrderQuote.h"
#include "screens/order/OrderTicket.h"
#include "shell/PriceHundredths.h"

#include <charconv>

namespace {

int CheckLimitPrice(const OrderTicket& ticket, const OrderQuote& quote, bool quoteRequired)
{
    // The tick test comes first because it needs no quote. Without a quote of the symbol,
    // quoteRequired decides: a new order is refused, a price change passes on its tick alone.
    if (!IsOnTick(ticket.price, ticket.ticks))
        return OrderPriceOffTick;
    if (!quote.IsFor(ticket.symbol))
        return quoteRequired ? OrderNeedsQuote : 0;
    return quote.WithinLimits(ticket.price) ? 0 : OrderPriceBeyondLimits;
}

} // namespace

int CheckOrderTicket(const OrderTicket& ticket, const OrderQuote& quote)
{
    if (ticket.fn == "C")
        return 0;
    if (ticket.fn == "R") {
        // A change with a price moves the price; one without takes lots off.
        if (ticket.price <= 0)
            return ticket.lots > 0 ? 0 : OrderNeedsPositiveLots;
        return CheckLimitPrice(ticket, quote, false);
    }
    // Any fn other than "C" and "R" is judged as a new order.
    if (ticket.kind != "L" && ticket.kind != "M")
        return OrderNeedsKind;
    if (ticket.lots <= 0)
        return OrderNeedsPositiveLots;
    if (ticket.lots > kMostLotsPerOrder)
        return OrderTooManyLots;
    if (!quote.IsFor(ticket.symbol))
        return OrderNeedsQuote;
    if (ticket.kind == "M")
        return quote.last > 0 ? 0 : OrderNeedsQuote;
    return CheckLimitPrice(ticket, quote, true);
}

int ReadOrderForm(const std::string& priceText, const std::string& lotsText, const std::string& marketCaption,
    const OrderQuote& quote, OrderTicket& ticket)
{
    if (priceText.empty())
        return OrderNeedsPrice;
    if (lotsText.empty())
        return OrderNeedsLots;
    // Worked on as a copy, so that a refusal leaves the caller's ticket untouched.
    OrderTicket read = ticket;
    read.fn = "N";
    if (priceText == marketCaption) {
        read.kind = "M";
        // A price of 0 is not refused here; CheckOrderTicket answers OrderNeedsQuote for it.
        read.price = quote.IsFor(read.symbol) ? quote.last : 0;
    } else {
        read.kind = "L";
        if (!ParseHundredths(priceText, read.price))
            return OrderPriceOffTick;
    }
    int lots = 0;
    const auto [end, error] = std::from_chars(lotsText.data(), lotsText.data() + lotsText.size(), lots);
    // "500" parses and is refused by CheckOrderTicket; a number too big for an int never gets
    // there, so it is given the same text here.
    if (error == std::errc::result_out_of_range)
        return OrderTooManyLots;
    // "12a" and "1.5" stop before their end and are refused.
    if (error != std::errc() || end != lotsText.data() + lotsText.size())
        return OrderNeedsPositiveLots;
    read.lots = lots;
    if (const int problem = CheckOrderTicket(read, quote))
        return problem;
    ticket = read;
    return 0;
}
