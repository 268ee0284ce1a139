#pragma once
// The small horizontal Paste / Copy / Cut / Select pop-up that opens above a text field when the
// right mouse button is released over it. One exists in the main window, made at start-up
// (InstallClipboardMenu), which also makes it the clipboard's edit-menu hook. It works on the text
// input it was opened for through that input's own clipboard operations.

#include "ui/CustomUI.h"

#include <vector>

class VC_Button;
class VC_Control;

constexpr int EventClipboardAction = 371; // a: the action code

class ClipboardMenuUI : public CustomUI {
public:
    // Action codes, also the bits of an item set.
    enum : int { ActionNone = 0, ActionPaste = 1, ActionSelect = 2, ActionCopy = 4, ActionCut = 8 };
    enum : int { ItemsWithSelection = 13, ItemsWithText = 3, ItemsEmpty = 1 };

    ClipboardMenuUI();
    ~ClipboardMenuUI() override;

    std::string GetClassName() const override { return "ClipboardMenuUI"; }
    // The menu is one of a kind: it cannot be duplicated.
    UI* CreateInstance() const override { return nullptr; }
    static constexpr const char* kLayoutFile = "ui/clipboardmenuui.xml";
    std::string GetLayoutFileName() const override { return kLayoutFile; }

    // Chooses the items for the text input and places the menu above its caret.
    void ShowForEdit(VC_Control* control);
    // Shows, orders and sizes the items of the set.
    void BuildItems(int itemSet);
    // Centres the menu on x, its bottom on y, kept inside the window horizontally.
    void PlaceMenu(int x, int y);

    VC_Control* GetTarget() const { return m_target; }
    int GetLastAction() const { return m_lastAction; }
    // Offsets of the dividers from the panel's left edge.
    const std::vector<int>& GetSeparators() const { return m_separators; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

private:
    void DrawBackground(VC_Control* panel);
    void OnPaste() { RunAction(ActionPaste); }
    void OnSelect() { RunAction(ActionSelect); }
    void OnCopy() { RunAction(ActionCopy); }
    void OnCut() { RunAction(ActionCut); }
    void Dismiss();
    void RunAction(int code);
    // The target when it is still a shown control of a screen on the desktop; null otherwise.
    VC_Control* LiveTarget() const;

    VC_Control* m_bgPanel { nullptr };
    VC_Button* m_pasteButton { nullptr };
    VC_Button* m_selectButton { nullptr };
    VC_Button* m_copyButton { nullptr };
    VC_Button* m_cutButton { nullptr };
    VC_Control* m_target { nullptr };
    int m_lastAction { ActionNone };
    std::vector<int> m_separators;
};

// The clipboard's edit-menu hook: opens the main window's menu for the text input.
void ShowClipboardMenuForEdit(VC_Control* control);
// Makes the menu in the current (the main) window, hidden, kept on top, and installs the hook; the
// window's screen manager owns it.
void InstallClipboardMenu();
