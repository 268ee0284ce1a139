#pragma once
// The technical-chart screen in a detached window: the window's size instead of the main frame's
// content area, no main-frame toolbar, a chart share that grows when fewer sub-panels are stacked,
// description links that do nothing, and back closing its window.
#include "screens/kline/ViewTechUI.h"

class ViewIndependentTechUI : public ViewTechUI {
public:
    std::string GetClassName() const override { return "ViewIndependentTechUI"; }
    UI* CreateInstance() const override { return new ViewIndependentTechUI(); }
    std::string GetLayoutFileName() const override { return "ui/viewindependenttechui.xml"; }
    bool IsEmbedded() const override { return false; }
    void OnLinkClicked(VC_Control* control, const std::string& link) override;
    // The window holds this page alone: back (its button, Escape) closes the window.
    void GoBack(VC_Control* control) override;

    // The page of a new detached window (kind 10): opened and shown on the stock's day bars.
    static void OpenInWindow(const std::string& symbol);
    // An open window's page switches to the stock, still on day bars.
    static void Route(CustomUI& screen, const std::string& symbol);

protected:
    void OnShow(bool shown) override;
    void OnResize(int width, int height) override;
    int ChartShareTenths(int panels) const override;
};
