/*
 * Runs the stock page frame as a window of its own, with one stock and no list beside it.
 * RegisterDetachedPage gives the shell two ways in: open makes a new window for a symbol, route
 * hands a symbol to an existing one, and both end in OpenSymbol. Layout follows the background
 * panel: OnResize sizes it, then FitToMainFrame derives the client size, tabs and tab screen from
 * it.
 */
#include "screens/stock/ViewIndependentPageframeUI.h"

#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Button.h"
#include "shell/ShellEvents.h"
#include "ui/GameContext.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"

void ViewIndependentPageframeUI::OpenSymbol(const std::string& symbol, const std::string&)
{
    // Copied before currentSymbol is cleared, because InstallOpenedStock is told which symbol is
    // being left.
    const std::string leaving = currentSymbol;
    openedStock.reset();
    rememberedSymbol.clear();
    currentSymbol.clear();
    InstallOpenedStock(CreateStockRecord(symbol, 0), leaving);
}

void ViewIndependentPageframeUI::OnEnter()
{
    SelectAnalysisTab(GetTabButton(currentTabIndex));
}

void ViewIndependentPageframeUI::OnLinkClicked(VC_Control*, const std::string&)
{
}

void ViewIndependentPageframeUI::OnShow(bool shown)
{
    // The base class's OnShow is not called, for showing or for hiding.
    if (!shown)
        return;
    FitToMainFrame();
    entered = false;
    openedFromList = false;
    ShowControl(plusButton, false);
}

void ViewIndependentPageframeUI::OnResize(int width, int height)
{
    RelayoutFromLayout(width, height, 0, 0);
    if (bgPanel) {
        bgPanel->SetWidth(width);
        bgPanel->SetHeight(height);
    }
    // The qualified call goes past any MoveTo override and puts the window's content at its
    // origin.
    UI::MoveTo(0, 0);
    int x = 0, y = 0;
    GetAnchorPoint(x, y);
    // An anchor left by the layout would shift the content, so it is zeroed and the layout's
    // origin cleared with it.
    if (x != 0 || y != 0) {
        SetAnchorPoint(0, 0);
        GetLayout().ClearOrigin();
    }
    FitToMainFrame();
}

void ViewIndependentPageframeUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    switch (message.id) {
    case EventWindowResized:
        FitToMainFrame();
        handled = true;
        return;
    case EventShowWarning:
        // The warning opens over this window and not on the main frame. The message counts as
        // handled even when there is no dialog.
        if (WarningUI* warning = warningDialog.Get()) {
            // The text is a string-table text whose markup (bold titles, line breaks) stays markup,
            // as on the main frame's warning page.
            warning->SetLines({ message.text }, true);
            warning->DoModal(true);
        }
        handled = true;
        return;
    default:
        ViewPageframeUI::OnEvent(message, handled);
        return;
    }
}

void ViewIndependentPageframeUI::FitToMainFrame()
{
    if (!bgPanel)
        return;
    // Stretches the base panel to the background's bottom edge: a background at top 0 and 800 high
    // with a base panel at top 40 gives a height of 760.
    if (bgBasePanel)
        bgBasePanel->SetHeight(bgPanel->GetTop() + bgPanel->GetHeight() - bgBasePanel->GetTop());
    SetClientSize(bgPanel->GetWidth(), bgPanel->GetHeight());
    if (descriptionViewer)
        descriptionViewer->ApplyDocument(false, 0);
    PlaceLimitPanel();
    BuildTabs(ProductMode());
    PlaceShownTabScreen();
}

void ViewIndependentPageframeUI::RegisterDetachedPage()
{
    DetachedPage page;
    page.className = "ViewIndependentPageframeUI";
    page.open = [](const std::string& symbol, const std::vector<std::string>&) {
        auto* frame = new ViewIndependentPageframeUI();
        // The symbol is opened only once the window is open, since installing a stock needs its
        // controls.
        if (frame->Open(true))
            frame->OpenSymbol(symbol, {});
    };
    page.route = [](CustomUI& screen, const std::string& symbol, const std::vector<std::string>&) {
        if (auto* frame = dynamic_cast<ViewIndependentPageframeUI*>(&screen))
            frame->OpenSymbol(symbol, {});
    };
    ::RegisterDetachedPage(0, std::move(page));
}
