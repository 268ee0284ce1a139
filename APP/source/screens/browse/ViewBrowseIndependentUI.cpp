/*
 * Opens the detached browser and keeps its layout in step with its own window. A resize lays the
 * controls out again, fits the background and then divides its height through the base screen's
 * FitToMainFrame.
 */
#include "screens/browse/ViewBrowseIndependentUI.h"

#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Button.h"
#include "shell/ShellEvents.h"
#include "ui/ScreenControls.h"

#include <cstdio>

void ViewBrowseIndependentUI::OpenInWindow(const std::string& symbol, const std::vector<std::string>& list)
{
    auto* screen = new ViewBrowseIndependentUI();
    if (!screen->Open(false)) {
        std::printf("the detached quote browser cannot be opened\n");
        return;
    }
    screen->OpenWithList(symbol, list);
    screen->SetVisible(true);
}

void ViewBrowseIndependentUI::OnShow(bool shown)
{
    // Calls CustomUI directly, passing over ViewBrowseUI::OnShow, which would set the main frame's
    // toolbar for an embedded page.
    CustomUI::OnShow(shown);
    if (!shown)
        return;
    FitToMainFrame();
    if (plusButton)
        plusButton->Hide();
    ResetForShowing();
    BuildDefaultTimeAxis();
}

void ViewBrowseIndependentUI::OnResize(int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    RelayoutFromLayout(width, height, 0, 0);
    // The background must have its new height before FitToMainFrame divides it.
    FitBackgroundToWindow(*this, bgPanel, width, height);
    KeepAnchorAtOrigin(*this);
    FitToMainFrame();
}

void ViewBrowseIndependentUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (IsVisible() && message.id == EventWindowResized) {
        FitToMainFrame();
        handled = true;
        return;
    }
    ViewBrowseUI::OnEvent(message, handled);
}
