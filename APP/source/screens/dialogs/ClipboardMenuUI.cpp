/*
 * Fits a pop-up of clipboard buttons to a text input and runs the chosen operation on that input.
 * The clipboard's hook calls ShowClipboardMenuForEdit, which has ShowForEdit store the target,
 * pick the buttons and place the panel, and only then shows the menu. A button's release goes
 * through RunAction, which works on the target, hides the menu and posts EventClipboardAction.
 * Hiding clears the target, so an operation has to run before it. While hidden, the menu turns a
 * secondary click into window input.
 */
#include "screens/dialogs/ClipboardMenuUI.h"

#include "shell/ShellEvents.h"

#include "Plinth/display/Canvas.h"
#include "Plinth/display/Clipboard.h"
#include "Plinth/ui/Desktop.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UIManager.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_TextInput.h"

#include <cstdio>

namespace {

constexpr ColorF MenuBackground { 65.0f / 255.0f, 82.0f / 255.0f, 99.0f / 255.0f, 1.0f };
constexpr int BackgroundRaise = 5;

} // namespace

ClipboardMenuUI::ClipboardMenuUI()
{
    // ShowClipboardMenuForEdit looks the menu up by this name; with another one the hook would
    // find no menu and do nothing.
    SetName("ClipboardMenuUI");
}
ClipboardMenuUI::~ClipboardMenuUI() = default;

void ClipboardMenuUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    LayoutProject& layout = GetLayout();
    const auto control = [&](const char* name) {
        LayoutObject* object = layout.FindObject(name);
        return object ? object->GetControl() : nullptr;
    };
    // Adds to the handlers a control already has: they are read, changed by the given function and
    // written back, so the others stay set. A control the layout lacks is skipped.
    const auto bind = [this](VC_Control* target, auto set) {
        if (!target)
            return;
        ControlHandlers handlers = target->GetHandlers();
        handlers.userData = this;
        set(handlers);
        target->SetHandlers(handlers);
    };
    bind(control("BasePanel"), [this](ControlHandlers& h) { h.OnClick = [this](VC_Control*) { Dismiss(); }; });
    m_bgPanel = control("BgPanel");
    bind(m_bgPanel, [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* panel) { DrawBackground(panel); }; });
    // Wires a button to a member function on release of mouse button 0. The cast gives null for a
    // control that is no VC_Button, and the later code passes over null buttons.
    const auto item = [&](const char* name, void (ClipboardMenuUI::*action)()) {
        auto* button = dynamic_cast<VC_Button*>(control(name));
        bind(button, [this, action](ControlHandlers& h) {
            h.OnMouseUp = [this, action](VC_Control*, int button, int, int) {
                if (button == 0)
                    (this->*action)();
            };
        });
        return button;
    };
    m_pasteButton = item("PasteButton", &ClipboardMenuUI::OnPaste);
    m_selectButton = item("SelectButton", &ClipboardMenuUI::OnSelect);
    m_copyButton = item("CopyButton", &ClipboardMenuUI::OnCopy);
    m_cutButton = item("CutButton", &ClipboardMenuUI::OnCut);
    if (LayoutObject* anchor = layout.FindObject("BgPanel"))
        context.anchor = anchor;
}

void ClipboardMenuUI::ShowForEdit(VC_Control* control)
{
    m_target = control;
    auto* input = dynamic_cast<VC_TextInput*>(control);
    if (!input)
        return;
    // A selection offers 13 = 1 + 4 + 8, paste, copy and cut; text without a selection 3 = 1 + 2,
    // paste and select; an empty input paste alone.
    const int itemSet = input->HasSelection() ? ItemsWithSelection : !input->GetText().empty() ? ItemsWithText : ItemsEmpty;
    BuildItems(itemSet);
    PlaceMenu(input->GetLeft() + input->GetCaretX(), input->GetTop());
}

// Lays the chosen buttons side by side from the panel's left edge and shrinks the panel to their
// total width. It must run before PlaceMenu, which centres by that width.
void ClipboardMenuUI::BuildItems(int itemSet)
{
    if (!m_bgPanel)
        return;
    const int left = m_bgPanel->GetLeft();
    int x = left;
    m_separators.clear();
    const std::pair<VC_Button*, int> order[] = {
        { m_pasteButton, ActionPaste },
        { m_copyButton, ActionCopy },
        { m_cutButton, ActionCut },
        { m_selectButton, ActionSelect },
    };
    for (const auto& [button, bit] : order) {
        if (!button)
            continue;
        // A button left out is hidden and takes no room, so the next one closes up.
        if (!(itemSet & bit)) {
            button->Hide();
            continue;
        }
        button->Show();
        button->SetLeft(x);
        x += button->GetWidth();
        m_separators.push_back(x - left);
    }
    // Each button added its right edge; the last is the panel's own edge and needs no divider.
    // Three buttons of 50 give 50, 100, 150, of which 50 and 100 stay, and a panel 150 wide.
    if (!m_separators.empty())
        m_separators.pop_back();
    m_bgPanel->SetWidth(x - left);
    SetClientSize(m_bgPanel->GetWidth(), m_bgPanel->GetHeight());
}

void ClipboardMenuUI::PlaceMenu(int x, int y)
{
    if (!m_bgPanel)
        return;
    const int width = m_bgPanel->GetWidth();
    x -= width / 2;
    y -= m_bgPanel->GetHeight();
    int clientWidth = 0, clientHeight = 0;
    if (UIManager* manager = GetManager())
        manager->GetClientSize(clientWidth, clientHeight);
    // With a panel of 150 in a window of 800, x = 20 becomes -55 and then 0, while x = 780 becomes
    // 705, whose right edge 855 is too far, and then 650. The height is not limited here.
    if (x < 0)
        x = 0;
    else if (x + width > clientWidth)
        x = clientWidth - width;
    MoveTo(x, y);
    // The base panel stays over the whole window to catch a click beside the menu.
    if (VC_Control* base = GetBackgroundPanel()) {
        base->SetLeft(0);
        base->SetTop(0);
    }
}

void ClipboardMenuUI::DrawBackground(VC_Control* panel)
{
    Canvas& canvas = panel->GetCanvas();
    // The fill begins BackgroundRaise above the panel's top, outside its own area, so the clip is
    // lifted first.
    canvas.SetClipRect(nullptr);
    canvas.penColor = MenuBackground;
    canvas.MoveTo(0, -BackgroundRaise);
    canvas.FillRect(panel->GetWidth(), panel->GetHeight());
    // Dividers take the paste button's text colour at half its opacity, or white when that button
    // is missing, and run from 5 to 95 percent of the height: 2 to 38 for a panel of 40.
    ColorF divider = m_pasteButton ? m_pasteButton->GetFont().textColor : ColorF(1.0f, 1.0f, 1.0f, 1.0f);
    divider.a *= 0.5f;
    canvas.penColor = divider;
    const int height = panel->GetHeight();
    for (int s : m_separators) {
        canvas.MoveTo(s, static_cast<int>(static_cast<float>(height) * 0.05f));
        canvas.LineTo(s, static_cast<int>(static_cast<float>(height) * 0.95f));
    }
}

VC_Control* ClipboardMenuUI::LiveTarget() const
{
    // The target's screen may have been closed since the menu opened: it is only touched while it
    // is still on this window's desktop.
    UIManager* manager = GetManager();
    Desktop* desktop = manager ? manager->GetDesktop() : nullptr;
    // Contains is asked with the bare pointer before anything is read through it; IsVisible may
    // only be called after it has said yes.
    if (!m_target || !desktop || !desktop->Contains(m_target))
        return nullptr;
    return m_target->IsVisible() ? m_target : nullptr;
}

void ClipboardMenuUI::RunAction(int code)
{
    m_lastAction = code;
    // When the target is gone or is no text input, nothing is done to it, yet the menu still
    // closes and the event is still posted.
    if (auto* input = dynamic_cast<VC_TextInput*>(LiveTarget())) {
        switch (code) {
        case ActionPaste:
            input->Paste();
            break;
        case ActionSelect:
            input->BeginSelection();
            break;
        case ActionCopy:
            input->Copy();
            break;
        case ActionCut:
            input->Cut();
            break;
        default:
            break;
        }
    }
    SetVisible(false);
    if (UIManager* manager = GetManager())
        manager->PostMessage(EventClipboardAction, code, 0);
}

void ClipboardMenuUI::Dismiss()
{
    SetVisible(false);
}

void ClipboardMenuUI::OnShow(bool shown)
{
    // Opening resets the last action but must leave the target alone, since ShowForEdit has stored
    // it before the menu is shown.
    if (shown)
        m_lastAction = ActionNone;
    else
        m_target = nullptr;
}

void ClipboardMenuUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (IsVisible()) {
        // While the menu is up only a pointer press matters, param2 being the address of its x and
        // y. A press off the panel closes the menu and is used up; one on the panel stays
        // unhandled.
        if (message.id != EventPointerDown || !message.param2)
            return;
        const int* point = reinterpret_cast<const int*>(message.param2);
        if (!m_bgPanel || !m_bgPanel->HitTest(point[0], point[1])) {
            SetVisible(false);
            handled = true;
        }
        return;
    }
    UIManager* manager = GetManager();
    Desktop* desktop = manager ? manager->GetDesktop() : nullptr;
    if (!desktop || !desktop->GetFocusedControl()) {
        CustomUI::OnEvent(message, handled);
        return;
    }
    // With a control focused, the click is passed on as a secondary release at the same point. The
    // manager is not null here, because the desktop came from it.
    if (message.id == EventSecondaryClick && message.param2) {
        manager->HandleInput(UIManager::InputSecondaryUp, reinterpret_cast<const int*>(message.param2), nullptr);
        handled = true;
    }
}

void ShowClipboardMenuForEdit(VC_Control* control)
{
    UIManager* manager = UIManager::GetCurrent();
    auto* menu = manager ? dynamic_cast<ClipboardMenuUI*>(manager->FindByName("ClipboardMenuUI")) : nullptr;
    if (!menu || !control)
        return;
    menu->ShowForEdit(control);
    menu->SetVisible(true);
}

void InstallClipboardMenu()
{
    if (!UIManager::GetCurrent())
        return;
    auto* menu = new ClipboardMenuUI();
    // When opening fails the hook is not installed.
    if (!menu->Open(false)) {
        std::printf("the clipboard menu cannot be opened\n");
        return;
    }
    menu->SetStyle(UI::StyleStayOnTop, true);
    if (Clipboard* clipboard = GetClipboard())
        clipboard->SetEditMenuHook(&ShowClipboardMenuForEdit);
}
