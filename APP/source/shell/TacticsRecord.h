#pragma once
// One saved screening strategy: the committed set read from storage (uid, name, tactics), the
// pending set of an edit not yet stored, and whether the user deleted it since.

#include "Plinth/base/RefCountable.h"

#include <string>
#include <string_view>

class TreeNode;

class TacticsRecord : public RefCountable {
public:
    TacticsRecord() = default;

    // Copies the children "uid", "name" and "tactics" that are present (a profile element or a reply
    // item, both document trees).
    void ReadJson(TreeNode& node);
    // Sets those children of the node, adding them when absent.
    void WriteXml(TreeNode& node) const;

    std::string_view KeyText() const { return uid; }

    std::string uid;
    std::string name;
    std::string tactics;
    std::string pendingUid;
    std::string pendingName;
    std::string pendingTactics;
    int deleted { 0 };
};
