#pragma once
// One screen's hold of the stock whose hub lists it waits on or reads (StockListHolds): set to the
// shown stock, moved with it, let go on Reset and with the holder.
#include <string>

class GameCenter;

class StockListHold {
public:
    StockListHold() = default;
    ~StockListHold() { Reset(); }
    StockListHold(const StockListHold&) = delete;
    StockListHold& operator=(const StockListHold&) = delete;

    // Holds the stock on the hub for the page named (StockListHolds), letting go of the one held
    // before; an empty symbol or no hub holds nothing.
    void Set(const GameCenter* hub, const std::string& symbol, const void* page = nullptr);
    void Reset();
    const std::string& Symbol() const { return symbol; }

private:
    const GameCenter* hub { nullptr };
    std::string symbol;
    const void* page { nullptr };
};
