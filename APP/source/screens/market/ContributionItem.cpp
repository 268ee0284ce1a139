/*
 * Fills one contribution row from a list element, turning its signed point into display text.
 */
#include "screens/market/ContributionItem.h"

#include "Plinth/base/TreeNode.h"
#include "shell/StringPreset.h"

#include <cstdio>

namespace {

constexpr int kPointFormat = 9;

} // namespace

void ContributionItem::ReadJson(TreeNode& node)
{
    if (TreeNode* member = node.FindChild("symbol"))
        symbol = member->value;
    if (TreeNode* member = node.FindChild("name"))
        name = member->value;
    if (TreeNode* member = node.FindChild("point")) {
        char sign = 0;
        float value = 0;
        // Both parts must parse, else the earlier text stays: "+12.5" splits into '+' and 12.5,
        // and the sign is put back before the formatted number.
        if (std::sscanf(member->value.c_str(), "%c%f", &sign, &value) == 2)
            pointText = std::string(1, sign) + GetString(kPointFormat, static_cast<double>(value));
    }
}
