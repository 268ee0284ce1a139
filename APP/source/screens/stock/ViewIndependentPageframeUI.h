#pragma once
// The stock page frame of a detached window: one stock with its information line and analysis
// tabs across the whole window, without groups, stock list or search. The window of page kind 0
// makes it and opens the stock in it; a warning text for the window (message 15) opens the
// window's own warning dialog. The links of the information line do nothing here.
#include "screens/dialogs/WarningUI.h"
#include "screens/stock/ViewPageframeUI.h"

class ViewIndependentPageframeUI : public ViewPageframeUI {
public:
    std::string GetClassName() const override { return "ViewIndependentPageframeUI"; }
    UI* CreateInstance() const override { return new ViewIndependentPageframeUI(); }
    std::string GetLayoutFileName() const override { return "ui/viewindependentpageframeui.xml"; }
    bool IsEmbedded() const override { return false; }

    // Always opens the stock anew from the stock table; the extra text is not used.
    void OpenSymbol(const std::string& symbol, const std::string& extra) override;
    void OnEnter() override;
    void OnLinkClicked(VC_Control* control, const std::string& link) override;
    void FitToMainFrame() override;

    WarningUI* GetWarningDialog() { return warningDialog.Peek(); }

    // The detached windows of page kind 0 open this page frame with their stock.
    static void RegisterDetachedPage();

protected:
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

private:
    DialogHolder<WarningUI> warningDialog { *this };
};
