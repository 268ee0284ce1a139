/*
 * Fills the member's fields from one JSON node by key; a key that holds an object or array counts
 * as absent, so its field stays unchanged.
 */
#include "data/MemberInfo.h"

#include "data/RecordFields.h"

void MemberInfo::ReadJson(TreeNode& node)
{
    ReadMember(node, "memberId", memberId);
    ReadMember(node, "memberToken", memberToken);
    ReadMember(node, "broker_account", broker_account);
    ReadMember(node, "broker", broker);
    ReadMember(node, "account", account);
    ReadMember(node, "nickname", nickname);
    ReadMember(node, "email", email);
    ReadMember(node, "push_status", push_status);
    ReadMember(node, "point", point);
}
