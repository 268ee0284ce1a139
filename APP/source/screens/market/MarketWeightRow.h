#pragma once
// One constituent of the ETF 0050 in the market overview's weight-stock strip, with its live change.
// A row without a valid quote at the moment is neither drawn, pressed nor listed.
#include <string>

struct MarketWeightRow {
    std::string symbol;
    std::string stockName;
    // Its place in the ETF's holdings: stocks of equal change stand in this order.
    int holdingsOrder { 0 };
    // "sub-" and the symbol once subscribed; empty before.
    std::string subscriptionId;
    // Until its record holds a quote the row has none to show.
    bool noQuote { true };
    // The quote has its match and its reference price.
    bool quoted { false };
    float changePercent { 0 };
    std::string changeText { "0.00%" };
};
