#pragma once
// Binding a screen's layout controls by name: the control (or null when the layout lacks it), with
// the screen set as its handler table's user data so that the handlers the screen installs run.
#include <functional>
#include <span>
#include <string>

class UI;
class VC_Control;

VC_Control* BindControl(UI& screen, const std::string& name);

template <typename Control>
Control* BindControlAs(UI& screen, const std::string& name)
{
    return dynamic_cast<Control*>(BindControl(screen, name));
}

// The control of that name in the screen's layout, or null; its handlers are left as they are.
VC_Control* FindLayoutControl(UI& screen, const std::string& name);
// Installs the handler in the control's table; nothing for a null control.
void OnControlClick(VC_Control* control, std::function<void(VC_Control*)> handler);
struct ControlHandlers;
// Lets `set` fill handlers of the control's table (the others stay); nothing for a null control.
void InstallHandlers(VC_Control* control, const std::function<void(ControlHandlers&)>& set);

void ShowControl(VC_Control* control, bool show);
class VC_HTMLViewer;
// Empties the viewer's document and lays it out again; nothing for a null viewer.
void ClearHtmlViewer(VC_HTMLViewer* viewer);
class VC_Scrollbar;
// The two arrows of a scrolled strip: both shown while the strip overflows, less the one at the end
// the strip's scroll bar stands at; left as they are while it does not overflow.
void UpdateStripArrows(const VC_Scrollbar* bar, VC_Control* left, VC_Control* right);

// The pair of window buttons of a screen's top bar: "maximise" hides itself, shows "restore" and
// maximises the main window; "restore" does the opposite.
void OnMaximizeRestoreClicks(VC_Control* maxButton, VC_Control* normButton);

class CustomUI;

// Keeps the screen's origin at the window's origin: a screen whose anchor point moved gets (0, 0)
// again, its controls staying where they are.
void KeepAnchorAtOrigin(UI& screen);
// A sub-page's background takes the area its host gave through SetSize (the screen's client size),
// or the given size while it has none yet.
void FitBackgroundToArea(UI& screen, VC_Control* background, int width, int height);
// A detached window's screen: the background takes the window's size and the screen its origin.
void FitBackgroundToWindow(CustomUI& screen, VC_Control* background, int width, int height);
// A dialog shown inside another screen's area: its layout rescaled uniformly to the width, the
// background stretched over the whole client area, the origin kept at (0, 0).
void FitEmbeddedDialog(CustomUI& dialog, VC_Control* background, int width, int height);
// A card already laid out in an area of width by height: the controls other than the background
// move by half the height the background leaves, so that the card stands in the middle; the
// background covers the area, the origin stays at (0, 0) and the client size is the area's.
void CentreCardInArea(UI& screen, VC_Control& background, int width, int height);

class VC_Button;

// Presses the family's button that is the control and raises the others (a row of tabs or
// function buttons): the pressed one's place in the family, -1 when none is the control.
int PressOneOf(std::span<VC_Button* const> family, const VC_Control* control);

class VC_Listbox;

// The text of a list row without its line end; empty for a row the list does not have.
std::string ListRowText(const VC_Listbox* list, int row);
