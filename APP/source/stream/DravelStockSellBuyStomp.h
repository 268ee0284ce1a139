#pragma once
// The single client of the outer and inner volume of stocks, streamed into the subscription hub. It sends
// SUBSCRIBE only while its socket is open; a drop posts its error message to every window.
#include "stream/StockTopicStomp.h"

class DravelStockSellBuyStomp : public StockTopicStomp {
public:
    DravelStockSellBuyStomp();

    // The program's client; its lock is taken and released once.
    static DravelStockSellBuyStomp& Instance();
    // The client's Disconnect under its lock; no UI message.
    static void DisconnectInstance();

    std::string GetName() const override { return "DravelStockSellBuyStomp"; }
};
