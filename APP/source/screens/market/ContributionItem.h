#pragma once
// One stock of an index-point contribution list: its symbol, name and the points it added to the
// index (or took from it) as shown, the sign first.
#include <string>

class TreeNode;

struct ContributionItem {
    // "symbol", "name" and "point" of a list element; a member the element lacks leaves its field.
    // The point arrives with its sign first ("+12.5", "-3.2").
    void ReadJson(TreeNode& node);

    std::string symbol;
    std::string name;
    std::string pointText;
};
