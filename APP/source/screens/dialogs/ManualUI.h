#pragma once
// The help ("manual") of a list page: a framed HTML text, the whole of it from the layout, with OK
// and Cancel. The page opens it modally; OK, Cancel, Enter and Escape all close it with the result
// 1. While it is shown the arrow keys and the wheel stop here, so the page below stays as it was.
#include "ui/CustomUI.h"

class VC_HTMLViewer;

class ManualUI : public CustomUI {
public:
    std::string GetClassName() const override { return "ManualUI"; }
    UI* CreateInstance() const override { return new ManualUI(); }
    std::string GetLayoutFileName() const override { return "ui/manualui.xml"; }

    void CloseManual();

    VC_HTMLViewer* GetViewer() const { return m_viewer; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

private:
    VC_Control* m_bgPanel { nullptr };
    VC_Control* m_boundaryPanel { nullptr };
    VC_HTMLViewer* m_viewer { nullptr };
    VC_Control* m_okButton { nullptr };
    VC_Control* m_cancelButton { nullptr };
};
