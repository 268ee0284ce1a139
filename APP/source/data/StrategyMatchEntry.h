#pragma once
// One strategy that a symbol currently matches, as the strategy and joker match replies list them.
// A plain value: the data hub keeps the last reply's entries in a queue.
#include <cstdint>
#include <string>

class TreeNode;

struct StrategyMatchEntry {
    // "symbol", "strategy_id", and "current_match" (true exactly for "Y").
    void ReadJson(TreeNode& row);

    std::string symbol;
    int32_t strategy_id { 0 };
    bool current_match { false };
};
