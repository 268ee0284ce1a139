/*
 * Fills a popup row from one JSON list element, base fields first, keeping sortable numbers beside
 * the displayed text.
 */
#include "screens/overview/ContributionRow.h"

#include "Plinth/base/TextConvert.h"
#include "Plinth/base/TreeNode.h"

void ContributionRow::ReadJson(TreeNode& node)
{
    ContributionItem::ReadJson(node);
    if (TreeNode* member = node.FindChild("point"))
        ExtractFloat(member->value, point);
    if (TreeNode* member = node.FindChild("price"))
        price = member->value;
    if (TreeNode* member = node.FindChild("upDown"))
        changeText = member->value;
    if (TreeNode* member = node.FindChild("upDownPercentage")) {
        // Appended after upDown is assigned: 1.5 and 2.3 give 1.5(2.3).
        changeText += "(" + member->value + ")";
        ExtractFloat(member->value, changePercent);
    }
}
