#include "screens/kline/ViewIndependentTechUI.h"

#include "Plinth/ui/VC_Control.h"
#include "shell/MainWindow.h"
#include "ui/ScreenControls.h"

void ViewIndependentTechUI::OnLinkClicked(VC_Control*, const std::string&) { }

void ViewIndependentTechUI::GoBack(VC_Control*)
{
    // The main frame's back would turn the main window's page, leaving this window standing.
    CloseCurrentDetachedWindow();
}

void ViewIndependentTechUI::OpenInWindow(const std::string& symbol)
{
    auto* screen = new ViewIndependentTechUI();
    if (!screen->Open(true))
        return;
    screen->OpenStock(symbol, Day);
    screen->SetVisible(true);
}

void ViewIndependentTechUI::Route(CustomUI& screen, const std::string& symbol)
{
    if (auto* tech = dynamic_cast<ViewIndependentTechUI*>(&screen))
        tech->OpenStock(symbol, Day);
}

void ViewIndependentTechUI::OnShow(bool shown)
{
    CustomUI::OnShow(shown);
    if (shown)
        ShowPage();
}

void ViewIndependentTechUI::OnResize(int width, int height)
{
    // Rescaled from the design's width and filled from the window's top, whatever its shape.
    if (width <= 0 || height <= 0)
        return;
    RelayoutFromLayout(width, height, 1920, 1024);
    FitDetachedWindow(width, height);
}

int ViewIndependentTechUI::ChartShareTenths(int panels) const
{
    static constexpr int kShare[6] = { 0, 7, 6, 5, 5, 5 };
    return panels >= 0 && panels <= 5 ? kShare[panels] : 5;
}
