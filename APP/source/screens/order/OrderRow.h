#pragma once
// One order of the day in the order-entry screen's lower list, built from the data hub's orders
// with their requests and fills: side, stock, lots, price, what is filled and which buttons it
// offers. Prices and amounts are exact (hundredths, dollars).
#include "shell/PriceHundredths.h"

#include <cstdint>
#include <string>
#include <vector>

class DravelStock;
class GameCenter;

struct OrderRow {
    // The limit and reference prices and the last match of the row's stock (0 until its quote).
    void RefreshQuote(const DravelStock& stock);
    bool IsCancelled() const { return fn == "C" || fn == "RC"; }
    int LotsLeft() const { return lots - filledLots; }
    // Whether the order stands as in the other row: its lots, price and kind, its fills and its
    // state (cancelled, what it offers). The function of its last request is not compared: the
    // stream words it "RN" or "RR" where the account's reading says "N" or "R".
    bool StandsAs(const OrderRow& other) const;

    int top { 0 };
    int height { 0 };
    std::string fn;        // of the last request that names a stock of the pool
    std::string oid;
    bool isSell { false };
    std::string symbol;
    std::string name;
    std::string ex;
    std::string ot;
    std::string tif;
    int64_t bullPrice { 0 };
    int64_t bearPrice { 0 };
    int64_t refPrice { 0 };
    int64_t lastPrice { 0 };
    int tot { 0 };
    int64_t price { 0 };        // hundredths
    TickTable ticks { TickTable::Stock }; // the price grid of the row's instrument
    int lots { 0 };
    int filledLots { 0 };
    int64_t filledAmount { 0 }; // dollars
    bool canChange { true };
    bool canCancel { true };
    bool canRemove { false };
};

// The rows of the hub's orders, in its order: an order none of whose requests names a stock of the
// pool list shows no row. A change by price sets the price, one by quantity takes lots off; a cancel
// only marks the row, which then offers nothing but its removal mark.
std::vector<OrderRow> BuildOrderRows(GameCenter& hub);

struct OrderTicket;
// The row of a new order the service took, as its ticket went, before the account tells it: it
// has no order number yet, so it offers no change, cancel or detail.
OrderRow TakenOrderRow(const OrderTicket& ticket);
