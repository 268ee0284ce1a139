/*
 * Looks up a screen's layout controls by name and changes their handlers, visibility, size,
 * position and pressed state. A handler change copies the control's whole table, alters the copy
 * and sets it back, so the entries not touched stay as they were. Control pointers may be null and
 * are then skipped, so a screen can pass on what a lookup returned for a name its layout lacks. No
 * state is kept here between calls.
 */
#include "ui/ScreenControls.h"

#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UI.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Control.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "shell/MainWindow.h"
#include "ui/CustomUI.h"

VC_Control* BindControl(UI& screen, const std::string& name)
{
    LayoutObject* object = screen.GetLayout().FindObject(name);
    VC_Control* control = object ? object->GetControl() : nullptr;
    if (control) {
        ControlHandlers handlers = control->GetHandlers();
        handlers.userData = &screen;
        control->SetHandlers(handlers);
    }
    return control;
}

VC_Control* FindLayoutControl(UI& screen, const std::string& name)
{
    LayoutObject* object = screen.GetLayout().FindObject(name);
    return object ? object->GetControl() : nullptr;
}

void OnControlClick(VC_Control* control, std::function<void(VC_Control*)> handler)
{
    if (!control)
        return;
    ControlHandlers handlers = control->GetHandlers();
    handlers.OnClick = std::move(handler);
    control->SetHandlers(handlers);
}

void ClearHtmlViewer(VC_HTMLViewer* viewer)
{
    if (!viewer)
        return;
    viewer->documentText.clear();
    viewer->ApplyDocument(false, 0);
}

void ShowControl(VC_Control* control, bool show)
{
    if (!control)
        return;
    if (show)
        control->Show();
    else
        control->Hide();
}

void UpdateStripArrows(const VC_Scrollbar* bar, VC_Control* left, VC_Control* right)
{
    if (!bar || bar->GetMax() <= 0)
        return;
    ShowControl(left, true);
    ShowControl(right, true);
    // With a maximum of 5, position 0 hides the left arrow, 5 the right one and 2 neither.
    if (bar->GetPosition() <= 0)
        ShowControl(left, false);
    else if (bar->GetPosition() >= bar->GetMax())
        ShowControl(right, false);
}

void KeepAnchorAtOrigin(UI& screen)
{
    int x = 0, y = 0;
    screen.GetAnchorPoint(x, y);
    if (x == 0 && y == 0)
        return;
    screen.SetAnchorPoint(0, 0);
    screen.GetLayout().ClearOrigin();
}

void FitBackgroundToArea(UI& screen, VC_Control* background, int width, int height)
{
    int clientWidth = 0, clientHeight = 0;
    screen.GetClientSize(clientWidth, clientHeight);
    // Both sides must be above 0 for the client size to win; at 0 by 600 the width and height
    // passed in are used.
    if (clientWidth > 0 && clientHeight > 0) {
        width = clientWidth;
        height = clientHeight;
    }
    if (background) {
        background->SetWidth(width);
        background->SetHeight(height);
    }
}

void FitBackgroundToWindow(CustomUI& screen, VC_Control* background, int width, int height)
{
    if (background) {
        background->SetWidth(width);
        background->SetHeight(height);
    }
    screen.MoveTo(0, 0);
}

void FitEmbeddedDialog(CustomUI& dialog, VC_Control* background, int width, int height)
{
    // The relayout must come first: the client size read below is the one it leaves, which need
    // not be the height passed in.
    dialog.RelayoutFromLayout(width, height, 0, 0);
    int clientWidth = 0, clientHeight = 0;
    dialog.GetClientSize(clientWidth, clientHeight);
    if (background) {
        background->SetWidth(clientWidth);
        background->SetHeight(clientHeight);
    }
    KeepAnchorAtOrigin(dialog);
}

void CentreCardInArea(UI& screen, VC_Control& background, int width, int height)
{
    // Measured before the background is resized below, or the difference would be 0 and the card
    // would not move. An area 600 high with a background 400 high gives 100; a background higher
    // than the area gives a negative shift, upwards.
    const int dy = (height - background.GetHeight()) / 2;
    LayoutProject& layout = screen.GetLayout();
    for (int i = 0; i < layout.GetCount(); ++i) {
        VC_Control* control = layout.GetObject(i)->GetControl();
        if (control && control != &background)
            control->SetTop(control->GetTop() + dy);
    }
    background.SetWidth(width);
    background.SetHeight(height);
    KeepAnchorAtOrigin(screen);
    screen.SetClientSize(width, height);
}

std::string ListRowText(const VC_Listbox* list, int row)
{
    if (!list || row < 0 || row >= static_cast<int>(list->GetItems().size()))
        return {};
    std::string text = list->GetItems()[static_cast<std::size_t>(row)];
    // Strips every trailing line feed and carriage return, so "2330\r\n" gives "2330"; line ends
    // inside the text stay.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// Both handlers capture the two pointers by value, so both buttons must live as long as either
// handler can run.
void OnMaximizeRestoreClicks(VC_Control* maxButton, VC_Control* normButton)
{
    OnControlClick(maxButton, [maxButton, normButton](VC_Control*) {
        ShowControl(maxButton, false);
        ShowControl(normButton, true);
        MaximizeMainWindow();
    });
    OnControlClick(normButton, [maxButton, normButton](VC_Control*) {
        ShowControl(maxButton, true);
        ShowControl(normButton, false);
        RestoreMainWindow();
    });
}

void InstallHandlers(VC_Control* control, const std::function<void(ControlHandlers&)>& set)
{
    if (!control)
        return;
    ControlHandlers handlers = control->GetHandlers();
    set(handlers);
    control->SetHandlers(handlers);
}

int PressOneOf(std::span<VC_Button* const> family, const VC_Control* control)
{
    int pressed = -1;
    for (std::size_t i = 0; i < family.size(); ++i) {
        VC_Button* button = family[i];
        if (!button)
            continue;
        // The loop runs on after a match so that the later buttons are raised too. Null entries
        // keep their place: for { A, null, C } with C pressed the result is 2. A null control
        // raises the whole family.
        const bool mine = control && button == control;
        button->SetDown(mine);
        if (mine)
            pressed = static_cast<int>(i);
    }
    return pressed;
}
