#pragma once
// The release notes: every entry of the product's update list that belongs to the main window's
// edition, its version and its description, in an HTML viewer. The list is the text the data hub
// fetched for the update screen; the log is built again each time the screen is shown. A list the
// hub does not hold (its start-up fetch failed, or was never made) is asked for when the screen is
// shown, and the log is built again when it arrives.
#include "ui/CustomUI.h"

class VC_HTMLViewer;

class UpdateLogUI : public CustomUI {
public:
    std::string GetClassName() const override { return "UpdateLogUI"; }
    UI* CreateInstance() const override { return new UpdateLogUI(); }
    std::string GetLayoutFileName() const override { return "ui/updatelogui.xml"; }

    // The viewer's lines for an update list and an edition: the entries of that edition (and those
    // naming none) in list order, each as its version line and its description line, between two
    // "</b>" lines. A text that is not a JSON array gives the two "</b>" lines alone.
    static std::vector<std::string> BuildLogLines(const std::string& updateList, int edition);

protected:
    void OnCreate(UICreateContext& context) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

private:
    void ShowLog();

    VC_Control* m_bgPanel { nullptr };
    VC_HTMLViewer* m_viewer { nullptr };
    // The update list was asked for and has not answered yet.
    bool m_listAsked { false };
};
