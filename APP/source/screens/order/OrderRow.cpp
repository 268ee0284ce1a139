/*
 * Builds the rows of the order list from the hub's orders, or a single row from a ticket. Each
 * order's requests are replayed in list order onto one row, its fills are added up, and the
 * buttons follow from the result. Lists are copied under their locks before they are walked, and
 * an inventory lookup takes its own lock. Quotes come separately, through RefreshQuote.
 */
#include "screens/order/OrderRow.h"

#include "data/GameCenter.h"
#include "data/TradeStateRecords.h"
#include "screens/order/OrderTicket.h"
#include "shell/PriceHundredths.h"
#include "stream/DravelStock.h"

namespace {

constexpr int64_t kSharesPerLot = 1000;

// The copy shares the records through their RefPtrs, so they stay alive and the caller walks them
// without holding the list's lock.
template <typename T>
std::vector<RefPtr<T>> Entries(LockedRecordList<T>& list)
{
    CS_AutoLock guard(list.lock);
    return list.records;
}

void ApplyRequest(OrderRow& row, const GameCenter::Requests& request, const std::string& name)
{
    row.fn = request.fn;
    // The function is stored first so that this test sees the new request; a cancel leaves the
    // lots, price and stock of the requests before it.
    if (row.IsCancelled())
        return;
    row.isSell = request.bs != "B";
    row.ex = request.ex;
    row.ot = request.ot;
    row.tif = request.tif;
    row.tot = request.tot;
    const int64_t price = HundredthsOf(request.px);
    if (request.fn == "R" || request.fn == "RR") {
        if (request.act == "P") {
            row.price = price;
        } else if (request.act.empty()) {
            // Without an action code the price decides: one that is set and differs is a price
            // change, otherwise the quantity comes off. A row of 10 lots at 5000 given price 5000
            // and quantity 3 keeps its price and has 7 lots.
            if (price != 0 && price != row.price)
                row.price = price;
            else if (request.qty != 0)
                row.lots -= request.qty;
        } else if (request.act == "Q") {
            row.lots -= request.qty;
        }
    } else {
        row.lots = request.qty;
        row.price = price;
    }
    row.symbol = request.sym;
    row.name = name;
}

} // namespace

void OrderRow::RefreshQuote(const DravelStock& stock)
{
    if (stock.IsEmpty())
        return;
    double up = 0;
    double down = 0;
    double ref = 0;
    stock.GetBullBearRefPx(up, down, ref);
    bullPrice = HundredthsOf(up);
    bearPrice = HundredthsOf(down);
    refPrice = HundredthsOf(ref);
    double match = 0;
    int volume = 0;
    int total = 0;
    double value = 0;
    std::string time;
    double bid = 0;
    double ask = 0;
    // Without a match the row keeps the last price it had.
    if (stock.GetMatch(match, volume, total, value, time, bid, ask))
        lastPrice = HundredthsOf(match);
}

bool OrderRow::StandsAs(const OrderRow& other) const
{
    return oid == other.oid && IsCancelled() == other.IsCancelled() && canChange == other.canChange
        && canCancel == other.canCancel && lots == other.lots && filledLots == other.filledLots
        && filledAmount == other.filledAmount && price == other.price && ot == other.ot;
}

std::vector<OrderRow> BuildOrderRows(GameCenter& hub)
{
    std::vector<OrderRow> rows;
    for (const RefPtr<GameCenter::OrderData>& order : Entries(hub.orderList)) {
        if (!order)
            continue;
        OrderRow row;
        row.oid = order->oid;
        bool listed = false;
        for (const RefPtr<GameCenter::Requests>& request : Entries(order->requests)) {
            if (!request)
                continue;
            std::string name;
            {
                // The inventory reply rewrites its rows in place under this lock.
                CS_AutoLock guard(hub.inventoryList.lock);
                const RefPtr<GameCenter::InventoryData> stock = hub.inventoryList.FindByKey(request->sym);
                // A skipped request leaves the row untouched, its function included.
                if (!stock)
                    continue;
                name = stock->stock_name;
            }
            listed = true;
            ApplyRequest(row, *request, name);
        }
        if (!listed)
            continue;
        // Looked up only now because the requests set the symbol.
        row.ticks = TickTableOf(row.symbol);
        for (const RefPtr<GameCenter::OrderFills>& fill : Entries(order->fills)) {
            if (!fill)
                continue;
            row.filledLots += fill->qty;
            // Multiplied before the division so no cents are lost early: 2 lots at 50.25 give 2 *
            // 1000 * 5025 / 100 = 100500.
            row.filledAmount += fill->qty * kSharesPerLot * HundredthsOf(fill->px) / 100;
        }
        if (row.IsCancelled()) {
            row.canChange = false;
            row.canCancel = false;
            row.canRemove = true;
        } else {
            if (row.filledLots > 0)
                row.canCancel = false;
            // A single lot cannot be reduced, and 5 lots with 5 filled leave nothing to change.
            if (row.lots < 2 || row.LotsLeft() <= 0)
                row.canChange = false;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

OrderRow TakenOrderRow(const OrderTicket& ticket)
{
    OrderRow row;
    row.fn = ticket.fn;
    row.isSell = ticket.side == OrderSide::Sell;
    row.symbol = ticket.symbol;
    row.name = ticket.name;
    row.ex = ticket.exchange;
    row.ot = ticket.kind;
    row.tif = ticket.tif;
    row.tot = ticket.tot;
    row.price = ticket.price;
    row.ticks = ticket.ticks;
    row.lots = ticket.lots;
    row.canChange = false;
    row.canCancel = false;
    return row;
}
