#pragma once
// One stock of the contribution popup: what the overview's short list shows of it (symbol, name,
// points as shown) plus its price, its change with the percentage in brackets, and the numbers the
// popup sorts by.
#include "screens/market/ContributionItem.h"

#include <string>

class TreeNode;

struct ContributionRow : ContributionItem {
    // Every member of a list element that it has; a missing "point" leaves 0 and an empty text, a
    // missing "upDownPercentage" leaves 0 and no bracket.
    void ReadJson(TreeNode& node);

    std::string price;
    std::string changeText;
    float point { 0 };
    float changePercent { 0 };
};
