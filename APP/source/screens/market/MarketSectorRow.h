#pragma once
// One sector of the market overview's sector panel: its name and the four figures of the sector
// ranking in their order: the net money flow (an amount), the net-flow ratio in percent, the change,
// and the change in percent; and which ranking it came from.
#include <array>
#include <string>

struct MarketSectorRow {
    enum Value : int { NetFlow = 0, NetRatio = 1, Change = 2, Spread = 3 };

    std::string name;
    std::array<float, 4> values {};
    // From the long ranking (the inflow side), else from the short one: the side a figure that shows
    // as zero stands on.
    bool fromLong { true };
};
