#pragma once
// A locked list of screens, kept in insertion order and not owning them: a screen's children, the
// UI manager's screens and screen groups. Worker threads reach the manager's list through its
// message queue, so the vector is guarded; operations that call screens work on a copy and call
// them without the lock.

#include "Plinth/base/cslock.h"

#include <string>
#include <vector>

class TreeNode;
class UI;

class UIList {
public:
    explicit UIList(UI* owner = nullptr);
    virtual ~UIList();

    UIList(const UIList&) = delete;
    UIList& operator=(const UIList&) = delete;

    // Writes the screens into the node's "UIList" child, or closes the screens of this list and
    // creates, reads and adds one screen per element of that child (screens of unregistered
    // classes are skipped). Reading gives false without a "UIList" child.
    virtual bool Serialize(TreeNode& node, bool writing);
    // The list as an XML file, read and written through Serialize.
    bool LoadFromFile(const std::string& path);
    bool SaveToFile(const std::string& path);

    // With an owner, the screen leaves its previous owner and takes this one. A closing screen
    // or one already present is not added.
    virtual void Add(UI* ui);
    virtual bool Remove(UI* ui);
    // From the last screen to the first; with close each one is closed.
    virtual void RemoveAll(bool close);

    UI* GetAt(int index);
    int GetCount();
    UI* FindByName(const std::string& name);
    bool Contains(const UI* ui);
    // Hides the screens whose category shares a bit with the mask, except the one given.
    void HideCategory(int mask, const UI* except);
    bool AnyVisibleInCategory(int mask, const UI* except);
    // The screens as they are now, for walking without the lock.
    std::vector<UI*> Copy();

protected:
    std::vector<UI*> m_screens;
    UI* m_owner { nullptr };
    CS_Lock m_lock;
};
