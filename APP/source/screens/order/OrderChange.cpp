/*
 * Keeps a copy of one order and the user's pending edit of it, and turns both into a ticket, a
 * quote and display texts. Choose sets the starting lots and price for a choice, the steps and
 * price buttons move them, and Ticket reads them back. OkEnabled runs that ticket through the same
 * check that new orders pass, against the limits stored in the row.
 */
#include "screens/order/OrderChange.h"

#include "screens/order/OrderChecks.h"
#include "screens/order/OrderDialogValues.h"
#include "shell/PriceHundredths.h"
#include "shell/StringPreset.h"

#include <algorithm>

namespace {

constexpr int kMarketText = 147;
constexpr int64_t kSharesPerLot = 1000;

} // namespace

void OrderChange::SetOrder(const OrderRow& row)
{
    m_order = row;
    Choose(ReduceLots);
}

void OrderChange::Choose(int choice)
{
    // Any value but ChangePrice and CancelOrder counts as ReduceLots. Each call starts the edit
    // afresh, so lots or a price stepped before are lost, also when the same choice is made again.
    m_choice = choice == ChangePrice || choice == CancelOrder ? choice : ReduceLots;
    m_newLots = 0;
    m_newPrice = 0;
    if (m_choice == ChangePrice) {
        m_newPrice = m_order.price;
    } else if (m_choice == CancelOrder) {
        m_newPrice = m_order.price;
        m_newLots = m_order.lots;
    }
}

void OrderChange::StepDown()
{
    if (m_choice == ChangePrice) {
        // A step that would reach 0 or less is dropped whole, so the price stays where it was.
        const int64_t lower = m_newPrice - TickBelow(m_newPrice, m_order.ticks);
        if (lower > 0)
            m_newPrice = lower;
    } else if (m_choice == ReduceLots) {
        m_newLots = std::max(0, m_newLots - 1);
    }
}

void OrderChange::StepUp()
{
    if (m_choice == ChangePrice) {
        m_newPrice += TickAbove(m_newPrice, m_order.ticks);
    } else if (m_choice == ReduceLots) {
        m_newLots = std::min(m_newLots + 1, m_order.LotsLeft());
        // With no fill, 5 lots stop at 4. An order of one lot therefore stays at 0, and OkResult
        // keeps answering 2 for it.
        if (m_order.filledLots <= 0 && m_newLots >= m_order.lots)
            m_newLots = m_order.lots - 1;
        m_newLots = std::max(0, m_newLots);
    }
}

void OrderChange::SetPrice(int64_t price)
{
    // A price the row does not know yet (its quote has not come) is no price.
    if (m_choice == ChangePrice && price > 0)
        m_newPrice = price;
}

bool OrderChange::OkEnabled() const
{
    if (OkResult() != 1)
        return false;
    return CheckOrderTicket(Ticket(), Quote()) == 0;
}

int OrderChange::OkResult() const
{
    if (m_choice == CancelOrder)
        return 1;
    if (m_choice == ReduceLots)
        return m_newLots > 0 ? 1 : 2;
    return m_newPrice > 0 && m_newPrice != m_order.price ? 1 : 2;
}

OrderTicket OrderChange::Ticket() const
{
    OrderTicket ticket;
    ticket.fn = m_choice == CancelOrder ? "C" : "R";
    ticket.side = m_order.isSell ? OrderSide::Sell : OrderSide::Buy;
    ticket.kind = m_order.ot;
    ticket.symbol = m_order.symbol;
    ticket.name = m_order.name;
    ticket.exchange = m_order.ex;
    // The zeros tell CheckOrderTicket which change this is: price 0 with lots 2 takes two lots
    // off, while a price above 0 is judged as a new price.
    ticket.price = m_choice == ReduceLots ? 0 : m_newPrice;
    ticket.ticks = m_order.ticks;
    ticket.lots = m_choice == ChangePrice ? 0 : m_newLots;
    ticket.tif = m_order.tif;
    ticket.tot = m_order.tot;
    ticket.oid = m_order.oid;
    return ticket;
}

OrderQuote OrderChange::Quote() const
{
    OrderQuote quote;
    // Without a reference price the quote stays empty.
    if (m_order.refPrice > 0) {
        quote.symbol = m_order.symbol;
        quote.reference = m_order.refPrice;
        quote.limitUp = m_order.bullPrice;
        quote.limitDown = m_order.bearPrice;
        quote.last = m_order.lastPrice;
    }
    return quote;
}

std::vector<std::string> OrderChange::Values(const std::string& account) const
{
    return OrderDialogValues(account, m_order.symbol + " " + m_order.name, m_order.lots, m_order.ot, m_order.price);
}

std::string OrderChange::LotsText() const
{
    return CountText(m_newLots * kSharesPerLot);
}

std::string OrderChange::PriceText() const
{
    // The leading :: is needed: inside the class the plain name finds this member, which takes no
    // price.
    return ::PriceText(m_newPrice);
}

std::string OrderChange::LeftItem() const
{
    // The shares still unfilled, as the list's last column counts them: after the lots taken off,
    // or those the cancel takes off. Filled shares are not left to change.
    const int64_t unfilled = std::max(0, m_order.LotsLeft());
    if (m_choice == CancelOrder)
        return CountText(unfilled * kSharesPerLot);
    // With 6 lots unfilled and 2 taken off this shows 4,000. For ChangePrice the new lots are 0,
    // so all unfilled shares stay.
    return CountText(std::max<int64_t>(0, unfilled - m_newLots) * kSharesPerLot);
}

std::optional<std::string> OrderChange::PriceItem() const
{
    if (m_choice == ChangePrice)
        return PriceText();
    if (m_order.ot == "L")
        return ::PriceText(m_order.price);
    if (m_order.ot == "M" && m_choice == CancelOrder)
        return GetString(kMarketText);
    return std::nullopt;
}

std::string OrderChange::AmountItem() const
{
    if (m_choice == CancelOrder && m_order.ot == "L")
        return CountText(OrderAmount(m_newLots, m_order.price));
    return "-";
}
