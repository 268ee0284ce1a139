#pragma once
// Filling a hub list from the namesake children of a reply node: the records are made, read and
// appended in document order under one hold of the list's lock, so a reader sees the list empty or
// whole, never half filled.
#include "shell/LockedRecordList.h"

#include "Plinth/base/TreeNode.h"

// Empties the list first; read(record, node) fills each new record before it is appended.
template <typename T, typename Read>
void RebuildFromChildren(LockedRecordList<T>& list, TreeNode& parent, const char* childName, Read read)
{
    list.Clear();
    CS_AutoLock guard(list.lock);
    for (TreeNode* node = parent.FindChild(childName); node; node = parent.FindNext()) {
        auto* record = new T;
        read(*record, *node);
        list.PushBack(record); // the list adopts the construction reference
    }
}
