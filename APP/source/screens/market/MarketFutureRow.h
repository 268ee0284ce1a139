#pragma once
// One stock future of the market overview's futures list, refreshed from its futures stream.
#include <cstdint>
#include <string>

struct MarketFutureRow {
    std::string name;
    // The contract of the ranking: the futures pool's key ("sub-" and the key is the id).
    std::string key;
    std::string stockName;
    double referencePrice { 0 };
    double lastPrice { 0 };
    float change { 0 };
    float changePercent { 0 };
    int32_t totalVolume { 0 };
    std::string subscriptionId;
    std::string destination;
    std::string contractCode;
    // The future's place in the future table: rows of equal volume stand in this order.
    int tableOrder { 0 };
};
