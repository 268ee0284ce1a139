/*
 * Copies the three committed fields between a record and a document tree; the pending fields and
 * the deleted mark take no part in either direction.
 */
#include "shell/TacticsRecord.h"

#include "Plinth/base/TreeNode.h"

void TacticsRecord::ReadJson(TreeNode& node)
{
    // An absent child leaves the field's earlier value in place.
    if (const TreeNode* child = node.FindChild("uid"))
        uid = child->value;
    if (const TreeNode* child = node.FindChild("name"))
        name = child->value;
    if (const TreeNode* child = node.FindChild("tactics"))
        tactics = child->value;
}

void TacticsRecord::WriteXml(TreeNode& node) const
{
    node.GetOrAddChild("uid")->value = uid;
    node.GetOrAddChild("name")->value = name;
    node.GetOrAddChild("tactics")->value = tactics;
}
