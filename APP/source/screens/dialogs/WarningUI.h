#pragma once
// A modal notice with a title, an HTML text framed by its boundary panel, and OK alone or OK and
// Cancel. The main frame's warning page and the detached page frames hand it lines of text
// (SetLines); the update question hands it a title, a text and a button mode (ShowMessage). OK or
// Enter closes it with the result 1, Cancel or Escape with 2 (also when Cancel is hidden); the owner
// hears the result in OnChildClosed. The wheel scrolls the text over the viewer and nothing elsewhere.
#include "ui/CustomUI.h"

#include <string>
#include <vector>

class VC_HTMLViewer;
class VC_Label;

class WarningUI : public CustomUI {
public:
    enum : int { ModeOk = 0, ModeOkCancel = 1 };

    // Sets the title and the buttons of the mode, then shows the text bold and centred.
    void ShowMessage(const std::string& text, const std::string& title, int mode);
    // Replaces the text by the lines, each ending in a line break; centred lines also stand in
    // the middle of the boundary panel when they are shorter than it.
    void SetLines(const std::vector<std::string>& lines, bool centred);

    void OnOk();
    void OnCancel();

    std::string GetClassName() const override { return "WarningUI"; }
    UI* CreateInstance() const override { return new WarningUI(); }
    std::string GetLayoutFileName() const override { return "ui/warningui.xml"; }

    VC_HTMLViewer* GetViewer() const { return m_viewer; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

private:
    // Other modes leave the buttons where they are.
    void PlaceButtons(int mode);

    VC_Control* m_boundaryPanel { nullptr };
    VC_Control* m_bgPanel { nullptr };
    VC_Label* m_titleLabel { nullptr };
    VC_HTMLViewer* m_viewer { nullptr };
    VC_Control* m_okButton { nullptr };
    VC_Control* m_cancelButton { nullptr };
    // What the dialog shows, for a rescale; mode -1 until ShowMessage sets one.
    std::vector<std::string> m_lines;
    bool m_centred { false };
    int m_mode { -1 };
};
