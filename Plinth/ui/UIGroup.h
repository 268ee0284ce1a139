#pragma once
// Screens tied together so that showing or hiding one shows or hides others.

#include "Plinth/ui/UIList.h"

#include <string>

class UIManager;

class UIGroup : public UIList {
public:
    // Behaviour bits: 1 showing a member shows all, 2 hiding one hides all, 4 members exclude
    // each other (a visible member may veto).
    enum : int { ShowTogether = 1, HideTogether = 2, Exclusive = 4 };

    UIGroup(int behaviours, std::string name);

    // A "Group" node: "Name", "Behaviors" and one "UI" per member, by screen name. Reading
    // finds the members among the manager's screens; names of no screen are skipped.
    bool Serialize(TreeNode& node, bool writing) override;

    bool HasBehavior(int bits) const { return (m_behaviours & bits) != 0; }
    void SetBehavior(int bits, bool on);
    void OnMemberShown(UI* screen, bool shown);

    const std::string& GetName() const { return m_name; }
    int GetBehaviors() const { return m_behaviours; }
    UIManager* GetManager() const { return m_manager; }
    void SetManager(UIManager* manager) { m_manager = manager; }

private:
    std::string m_name;
    int m_behaviours { 0 };
    UIManager* m_manager { nullptr };
};
