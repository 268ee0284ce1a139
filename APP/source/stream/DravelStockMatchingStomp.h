#pragma once
// The single client of the trade-by-trade matching data of stocks, streamed into the subscription hub. It sends
// SUBSCRIBE always once connected; a drop posts its error message to every window.
#include "stream/StockTopicStomp.h"

class DravelStockMatchingStomp : public StockTopicStomp {
public:
    DravelStockMatchingStomp();

    // The program's client; its lock is taken and released once.
    static DravelStockMatchingStomp& Instance();
    // The client's Disconnect under its lock; no UI message.
    static void DisconnectInstance();

    std::string GetName() const override { return "DravelStockMatchingStomp"; }
};
