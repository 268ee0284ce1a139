#pragma once
// A group made in a group dialog: the name typed for it, checked as every dialog checks it, and its
// id among the dialog's rows:
//
//     const std::optional<std::string> name = TypedNewGroupName(*this, m_rows.size(), m_nameEdit);
//     if (!name) return;                       // refused (a message box says why) or nothing typed
//     row->id = NewGroupIdAmong(m_rows);
#include "screens/groups/WatchListGroupRules.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class UI;
class VC_Edit;

// The edit's text when a group may be made of it. A dialog that holds the most groups already, or a
// name against the rule, gets a message box on the screen; an empty name (or no edit) is refused
// quietly. The limit is checked first.
std::optional<std::string> TypedNewGroupName(UI& screen, std::size_t groups, const VC_Edit* edit);

// A new group's id that none of the rows (reached through pointers, each with an id) holds.
template <typename Rows>
std::string NewGroupIdAmong(const Rows& rows)
{
    std::vector<std::string> taken;
    for (const auto& row : rows)
        taken.push_back(row->id);
    return NewGroupId(taken);
}
