#pragma once
// The broker side of the chips tab without its controls: the ranks pairing the i-th buying broker
// with the i-th selling broker of a period (units of 1000 shares), the buy and sell power, the cells
// of the four lists and the power bar's split.
#include "data/BrokerTables.h"

#include <cstdint>
#include <string>
#include <vector>

// One side of a rank: a broker of the buying list or of the selling list.
struct ChipsBranchHalf {
    bool filled { false }; // the rank's list has a broker for this side
    std::string name; // without blanks
    std::string id;
    int32_t sellUnits { 0 };
    float sellPrice { 0 };
    int32_t buyUnits { 0 };
    float buyPrice { 0 };
    int32_t netUnits { 0 };
    // The net against rank 0's net of the same side, the net's part of the side's power, and the
    // buying's part of the broker's trading; 0 where the divisor is 0.
    float relativeNet { 0 };
    float share { 0 };
    float buyFraction { 0 };
    // The price column of its list: the buying average of a buyer, the selling average of a seller.
    float listPrice { 0 };
};

struct ChipsBranchItem {
    ChipsBranchHalf buyer;
    ChipsBranchHalf seller;
};

struct ChipsBrokerRanks {
    std::vector<ChipsBranchItem> items;
    // The absolute sums of the buyers' and of the sellers' nets.
    int32_t buyPower { 0 };
    int32_t sellPower { 0 };
};

// Ranks of the two lists in their order; a longer list adds items with only its half.
ChipsBrokerRanks BuildBrokerRanks(const std::vector<BrokerTradeRow>& buying, const std::vector<BrokerTradeRow>& selling);

// The cells of the lists, one row an item (four columns for the top-15 lists, three for the
// comparison lists, whose shares read in percent); a half that is empty leaves its lists' row out.
struct ChipsBrokerCells {
    std::vector<std::string> top15Buy;
    std::vector<std::string> top15Sell;
    std::vector<std::string> pkBuy;
    std::vector<std::string> pkSell;
};
ChipsBrokerCells BuildBrokerCells(const ChipsBrokerRanks& ranks);

// The red part of the power bar: buy / (buy + sell), a half when both are 0.
float PowerBarRatio(int32_t buyPower, int32_t sellPower);
