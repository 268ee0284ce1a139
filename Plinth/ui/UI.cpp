#include "Plinth/ui/UI.h"

#include "Plinth/ui/Desktop.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/MessageBoxUI.h"
#include "Plinth/ui/UIManager.h"
#include "Plinth/ui/UISoundPlayer.h"
#include "Plinth/ui/VC_Button.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace {

std::vector<std::unique_ptr<UI>>& Registry()
{
    static std::vector<std::unique_ptr<UI>> prototypes;
    return prototypes;
}

// Close, Ok, Cancel, Yes, No in the order of the saved handlers.
std::array<LayoutObject*, 5> DialogButtons(const UICreateContext& context)
{
    return { context.close, context.ok, context.cancel, context.yes, context.no };
}

// Whether a shown screen of the list, or one among its children, dims the window with a backdrop
// drawn in front of the given draw order (the Desktop draws the lower orders last, in front).
bool DimmedInFront(UIList& list, const UI& self, int order)
{
    for (UI* other : list.Copy()) {
        if (other == &self || !other->IsVisible())
            continue;
        const VC_Control* theirs = other->BackdropPanel();
        if (theirs && theirs->GetDrawOrder() < order)
            return true;
        if (DimmedInFront(other->GetChildren(), self, order))
            return true;
    }
    return false;
}

} // namespace

bool UI::BackdropCoveredByAnother() const
{
    const VC_Control* mine = BackdropPanel();
    UIManager* manager = UIManager::GetCurrent();
    return mine && manager && DimmedInFront(*manager, *this, mine->GetDrawOrder());
}

UI::UI(std::string name)
    : m_manager(UIManager::GetCurrent())
    , m_layout(std::make_unique<LayoutProject>(m_manager ? m_manager->GetDesktop() : nullptr))
    , m_name(std::move(name))
{
}

UI::~UI() = default;

bool UI::LoadProject(const std::string& fileName)
{
    if (m_closing || !m_layout->LoadXml(fileName))
        return false;
    m_layoutFile = fileName;
    return FinishLoad(true);
}

bool UI::LoadProjectBinary(const std::string& fileName)
{
    if (m_closing || !m_layout->LoadBinary(fileName))
        return false;
    m_layoutFile = fileName;
    return FinishLoad(false);
}

bool UI::FinishLoad(bool resize)
{
    ResetForLoad();
    m_createRefusal.clear();
    OnCreate(m_context);
    if (!m_createRefusal.empty()) {
        std::fprintf(stderr, "%s not created from %s: %s\n", m_name.c_str(), m_layoutFile.c_str(),
            m_createRefusal.c_str());
        return false;
    }
    Bind();
    if (m_manager)
        m_manager->Add(this);
    if (resize) {
        int clientWidth = 0, clientHeight = 0;
        if (m_manager)
            m_manager->GetClientSize(clientWidth, clientHeight);
        OnResize(clientWidth, clientHeight);
    }
    return true;
}

void UI::ResetForLoad()
{
    m_children.RemoveAll(true);
    const bool wasShown = m_loaded && m_visible;
    m_loaded = false;
    m_visible = false;
    if (wasShown)
        OnVisibilityChanged(false);
    m_enabled = true;
    m_modal = false;
    m_horizontalAlignment = AlignNone;
    m_verticalAlignment = AlignNone;
    m_style = StyleActivatable | StyleLoaded;
    m_modalResult = ResultNone;
    m_context = {};
    int clientWidth = 0, clientHeight = 0;
    if (m_manager)
        m_manager->GetClientSize(clientWidth, clientHeight);
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int i = 0; i < m_layout->GetCount(); ++i) {
        const VC_Control* control = m_layout->GetObject(i)->GetControl();
        left = std::min(left, control->GetLeft());
        top = std::min(top, control->GetTop());
        right = std::max(right, control->GetLeft() + control->GetWidth());
        bottom = std::max(bottom, control->GetTop() + control->GetHeight());
    }
    if (m_layout->GetCount() == 0) {
        left = top = 0;
        right = clientWidth;
        bottom = clientHeight;
    }
    m_anchorX = left;
    m_anchorY = top;
    m_clientWidth = right - left;
    m_clientHeight = bottom - top;
}

void UI::Bind()
{
    m_loaded = true;
    const std::array<LayoutObject*, 5> buttons = DialogButtons(m_context);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        LayoutObject* object = buttons[i];
        if (!object || !m_layout->FindObject(object->GetName()) || !object->GetControl())
            continue;
        VC_Control* control = object->GetControl();
        ControlHandlers handlers = control->GetHandlers();
        m_savedButtonHandlers[i] = handlers.userData ? handlers.OnClick : nullptr;
        handlers.userData = this;
        handlers.OnClick = [this](VC_Control* sender) { OnDialogButton(sender); };
        control->SetHandlers(handlers);
    }
    if (LayoutObject* object = m_context.dragDrop; object && m_layout->FindObject(object->GetName()) && object->GetControl()) {
        VC_Control* control = object->GetControl();
        control->SetDraggable(true);
        ControlHandlers handlers = control->GetHandlers();
        handlers.userData = this;
        handlers.OnDrag = [this](VC_Control* sender, int dx, int dy) { OnDrag(sender, dx, dy); };
        control->SetHandlers(handlers);
    }
    if (m_context.anchor && m_context.anchor->GetControl()) {
        const VC_Control* anchor = m_context.anchor->GetControl();
        m_anchorX = anchor->GetLeft();
        m_anchorY = anchor->GetTop();
        m_clientWidth = anchor->GetWidth();
        m_clientHeight = anchor->GetHeight();
    }
    SetAnchorPoint(m_anchorX, m_anchorY);
    SetClientSize(m_clientWidth, m_clientHeight);
    SetAlignment(m_horizontalAlignment, m_verticalAlignment);
}

void UI::Close()
{
    if (m_closing)
        return;
    m_closing = true;
    if (m_loaded) {
        SetVisible(false);
        m_loaded = false;
        OnClose();
    }
    m_children.RemoveAll(true);
    if (m_owner)
        m_owner->m_children.Remove(this);
    m_owner = nullptr;
    if (m_manager)
        m_manager->DeleteLater(this);
}

bool UI::SendMessage(int id, std::intptr_t param1, std::intptr_t param2)
{
    if (!m_loaded || !m_manager)
        return false;
    return m_manager->DispatchMessage({ id, param1, param2, this, {} });
}

bool UI::BroadcastMessage(int id, std::intptr_t param1, std::intptr_t param2)
{
    UIManager* manager = UIManager::GetCurrent();
    return manager && manager->DispatchMessage({ id, param1, param2, nullptr, {} });
}

bool UI::HasDialogButtons() const
{
    return m_context.close || m_context.ok || m_context.cancel || m_context.yes || m_context.no;
}

void UI::SetVisible(bool show)
{
    if (!m_loaded || show == m_visible) {
        m_visible = show;
        return;
    }
    m_visible = show;
    m_firstUpdatePending = true;
    AttachControls(show);
    OnShow(m_visible);
    OnVisibilityChanged(m_visible);
    if (m_closing)
        return;
    if (m_manager)
        m_manager->OnUIShown(this, m_visible);
    if (show) {
        if (HasStyle(StyleStayOnTop))
            BringToFront(nullptr);
        return;
    }
    SetActive(false);
    for (UI* child : m_children.Copy())
        child->SetVisible(false);
    if (!m_modal)
        return;
    m_modal = false;
    UI* owner = m_owner;
    if (!owner || owner->m_closing)
        return;
    // Another modal screen that an owner still holds (a dialog under a notice) keeps that owner
    // and those above it disabled, and takes the activation back.
    UI* stillModal = nullptr;
    for (UI *up = owner, *from = this; up; from = up, up = up->m_owner) {
        stillModal = up->ModalChildOtherThan(from);
        if (stillModal)
            break;
        up->SetEnabled(true);
        if (up->m_modal)
            break;
    }
    // Only a control the owner still holds, and only when nothing else took the focus meanwhile.
    Desktop* desktop = m_manager ? m_manager->GetDesktop() : nullptr;
    if (!stillModal && desktop && !desktop->GetFocusedControl() && owner->ContainsControl(m_focusBeforeModal))
        m_focusBeforeModal->SetFocus();
    m_focusBeforeModal = nullptr;
    UI* active = stillModal ? stillModal : owner;
    if (active->m_visible && m_manager)
        m_manager->OnUIActivated(active, true);
    owner->OnChildClosed(this, m_modalResult);
}

UI* UI::ModalChildOtherThan(const UI* except)
{
    for (UI* child : m_children.Copy()) {
        if (child != except && child->m_modal && child->m_visible && !child->m_closing)
            return child;
    }
    return nullptr;
}

void UI::SetEnabled(bool enable)
{
    if (!m_loaded || enable == m_enabled) {
        m_enabled = enable;
        return;
    }
    m_enabled = enable;
    if (!enable) {
        m_savedEnabled.clear();
        for (int i = 0; i < m_layout->GetCount(); ++i) {
            VC_Control* control = m_layout->GetObject(i)->GetControl();
            const bool was = control->IsEnabled();
            control->SetEnabled(false);
            m_savedEnabled.push_back({ was, control->GetEnabledChanges() });
        }
    } else {
        for (int i = 0; i < m_layout->GetCount() && static_cast<std::size_t>(i) < m_savedEnabled.size(); ++i) {
            VC_Control* control = m_layout->GetObject(i)->GetControl();
            const SavedEnabled& saved = m_savedEnabled[static_cast<std::size_t>(i)];
            // A control the screen's code set while the screen was disabled (a countdown that
            // ended, a reply that came) keeps that state; the others get theirs back.
            if (control->GetEnabledChanges() == saved.changes)
                control->SetEnabled(saved.enabled);
        }
    }
    OnEnable(enable);
}

bool UI::IsActive() const
{
    return m_manager && m_manager->GetActiveScreen() == this;
}

void UI::SetActive(bool activate)
{
    if (!m_loaded || !HasStyle(StyleActivatable) || IsActive() == activate)
        return;
    if (activate) {
        SetVisible(true);
        if (m_closing)
            return;
        BringToFront(nullptr);
        Desktop* desktop = m_manager ? m_manager->GetDesktop() : nullptr;
        if (desktop && !ContainsControl(desktop->GetFocusedControl()) && m_context.focus && m_context.focus->GetControl())
            m_context.focus->GetControl()->SetFocus();
    }
    if (m_manager)
        m_manager->OnUIActivated(this, activate);
    OnActivate(activate);
}

void UI::DoModal(bool disableOwners)
{
    if (!m_loaded)
        return;
    // Disabling the owners takes the focus from their controls; it goes back when the modal ends.
    Desktop* desktop = m_manager ? m_manager->GetDesktop() : nullptr;
    m_focusBeforeModal = desktop ? desktop->GetFocusedControl() : nullptr;
    if (disableOwners) {
        for (UI* up = m_owner; up; up = up->m_owner)
            up->SetEnabled(false);
    }
    m_modal = true;
    m_modalResult = ResultNone;
    if (!IsActive()) {
        SetActive(true);
        return;
    }
    // Shown and activated before it became modal, the dialog let the stay-on-top screens (the main
    // frame with its bars) come over it; now above them all, its backdrop dims the whole window.
    BringToFront(nullptr);
    if (m_manager)
        m_manager->OnUIActivated(this, true);
}

void UI::SetStyle(int bits, bool on)
{
    if (!on) {
        m_style &= ~bits;
        return;
    }
    m_style |= bits;
    if (bits == StyleStayOnTop)
        m_style &= ~StyleStayAtBottom;
    else if (bits == StyleStayAtBottom)
        m_style &= ~StyleStayOnTop;
}

void UI::AttachControls(bool attach)
{
    if (!m_loaded)
        return;
    if (attach && m_visible)
        m_layout->AttachToDesktop();
    else
        m_layout->DetachFromDesktop();
}

void UI::GetPosition(int& x, int& y) const
{
    m_layout->GetPosition(x, y);
}

void UI::MoveTo(int x, int y)
{
    if (!m_loaded)
        return;
    int oldX = 0, oldY = 0;
    m_layout->GetPosition(oldX, oldY);
    m_layout->SetPosition(x, y);
    m_anchorX += x - oldX;
    m_anchorY += y - oldY;
}

void UI::SetAnchorPoint(int x, int y)
{
    if (m_loaded) {
        // The origin moves to (x, y) while every control stays where it is.
        m_layout->Offset(-x, -y);
        m_layout->ClearOrigin();
        m_layout->SetPosition(x, y);
    }
    m_anchorX = x;
    m_anchorY = y;
}

void UI::GetAnchorPoint(int& x, int& y) const
{
    x = m_anchorX;
    y = m_anchorY;
}

void UI::SetClientSize(int width, int height)
{
    m_clientWidth = width;
    m_clientHeight = height;
    if (m_loaded)
        Place();
}

void UI::GetClientSize(int& width, int& height) const
{
    width = m_clientWidth;
    height = m_clientHeight;
}

void UI::SetAlignment(int horizontal, int vertical)
{
    m_horizontalAlignment = horizontal;
    m_verticalAlignment = vertical;
    if (m_loaded)
        Place();
}

void UI::GetAlignment(int& horizontal, int& vertical) const
{
    horizontal = m_horizontalAlignment;
    vertical = m_verticalAlignment;
}

void UI::Place()
{
    int clientWidth = 0, clientHeight = 0;
    if (m_manager)
        m_manager->GetClientSize(clientWidth, clientHeight);
    int x = 0, y = 0;
    GetPosition(x, y);
    const auto along = [](int alignment, int client, int own, int current) {
        switch (alignment) {
        case AlignStart:
            return 0;
        case AlignEnd:
            return client - own;
        case AlignCentre:
            return (client - own) / 2;
        default:
            return current;
        }
    };
    MoveTo(along(m_horizontalAlignment, clientWidth, m_clientWidth, x), along(m_verticalAlignment, clientHeight, m_clientHeight, y));
}

void UI::KeepInside(int w, int h, int& x, int& y) const
{
    if (x >= w - 50)
        x = w - 50;
    else if (x + m_clientWidth < 50)
        x = 50 - m_clientWidth;
    if (y >= h - 50)
        y = h - 50;
    else if (y + m_clientHeight < 50)
        y = 50 - m_clientHeight;
}

void UI::BringToFront(UI* reference)
{
    if (HasStyle(StyleStayAtBottom))
        return;
    if (HasStyle(StyleStayOnTop))
        reference = nullptr;
    if (reference) {
        LayoutProject& theirs = reference->GetLayout();
        if (theirs.GetCount() > 0) {
            VC_Control* below = theirs.GetObject(theirs.GetCount() - 1)->GetControl();
            for (int i = 0; i < m_layout->GetCount(); ++i) {
                VC_Control* control = m_layout->GetObject(i)->GetControl();
                control->PlaceAbove(below);
                below = control;
            }
        }
    } else {
        m_layout->BringControlsToFront();
    }
    for (UI* child : m_children.Copy()) {
        if (child != reference)
            child->BringToFront(this);
    }
    if (!reference && m_manager)
        m_manager->OnUIRaised(this);
}

void UI::SendToBack(UI* reference)
{
    if (HasStyle(StyleStayOnTop))
        return;
    if (HasStyle(StyleStayAtBottom))
        reference = nullptr;
    if (reference) {
        LayoutProject& theirs = reference->GetLayout();
        if (theirs.GetCount() > 0) {
            VC_Control* above = theirs.GetObject(0)->GetControl();
            for (int i = m_layout->GetCount() - 1; i >= 0; --i) {
                VC_Control* control = m_layout->GetObject(i)->GetControl();
                control->PlaceBelow(above);
                above = control;
            }
        }
    } else {
        for (int i = 0; i < m_layout->GetCount(); ++i)
            m_layout->GetObject(i)->GetControl()->SendToBack();
    }
    for (UI* child : m_children.Copy())
        child->BringToFront(this);
}

bool UI::ContainsControl(const VC_Control* control) const
{
    if (!control)
        return false;
    for (int i = 0; i < m_layout->GetCount(); ++i) {
        if (m_layout->GetObject(i)->GetControl()->Contains(control))
            return true;
    }
    return false;
}

UI* UI::GetRoot()
{
    UI* root = this;
    while (root->m_owner)
        root = root->m_owner;
    return root;
}

UI* UI::FindChild(const std::string& name)
{
    return m_children.FindByName(name);
}

UI* UI::FindDescendant(const std::string& name)
{
    for (UI* child : m_children.Copy()) {
        if (child->GetName() == name)
            return child;
        if (UI* found = child->FindDescendant(name))
            return found;
    }
    return nullptr;
}

bool UI::DoModalChild(const std::string& name)
{
    UI* child = FindChild(name);
    if (!child)
        return false;
    child->DoModal(true);
    return true;
}

void UI::OnResize(int width, int height)
{
    SetAlignment(m_horizontalAlignment, m_verticalAlignment);
    int x = 0, y = 0;
    GetPosition(x, y);
    int keptX = x, keptY = y;
    KeepInside(width, height, keptX, keptY);
    if (m_horizontalAlignment == AlignNone)
        x = keptX;
    if (m_verticalAlignment == AlignNone)
        y = keptY;
    MoveTo(x, y);
}

void UI::OnDialogButton(VC_Control* control)
{
    const std::array<LayoutObject*, 5> buttons = DialogButtons(m_context);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i] || buttons[i]->GetControl() != control)
            continue;
        if (i > 0) {
            m_modalResult = static_cast<int>(i);
            UISoundPlayer* player = m_manager ? m_manager->GetSoundPlayer() : nullptr;
            const int type = buttons[i]->GetType();
            const bool ownSound = (type == ControlButton || type == ControlBitButton)
                && !static_cast<VC_Button*>(control)->GetSoundName().empty();
            if (player && !ownSound)
                player->Play(static_cast<int>(i) + 1);
        }
        if (m_savedButtonHandlers[i])
            m_savedButtonHandlers[i](control);
        break;
    }
    SetVisible(false);
}

void UI::OnDrag(VC_Control* control, int dx, int dy)
{
    int oldX = 0, oldY = 0;
    GetPosition(oldX, oldY);
    int x = oldX + dx, y = oldY + dy;
    int w = 0, h = 0;
    if (m_manager)
        m_manager->GetClientSize(w, h);
    KeepInside(w, h, x, y);
    m_layout->SetPosition(x, y);
    m_anchorX += x - oldX;
    m_anchorY += y - oldY;
    if (control) {
        control->SetLeft(m_anchorX);
        control->SetTop(m_anchorY);
    }
    int newX = 0, newY = 0;
    GetPosition(newX, newY);
    OnMoved(oldX, oldY, newX, newY);
}

bool UI::ShowMessageBox(const std::string& text, const std::string& tag, int buttonSet, int parameter, bool disableOwners)
{
    if (!m_context.messageBox) {
        if (MessageBoxUI* box = CreateMessageBox()) {
            m_context.messageBox = box;
            m_children.Add(box);
        }
    }
    MessageBoxUI* box = m_context.messageBox;
    if (!box)
        return false;
    MessageBoxRequest request;
    request.tag = tag;
    request.text = text;
    request.buttonSet = buttonSet;
    request.parameter = parameter;
    if (std::find(m_requests.begin(), m_requests.end(), request) != m_requests.end())
        return false;
    if (box->IsVisible() && box->GetRequest() == request)
        return false;
    m_requests.push_back(request);
    if (!box->IsVisible()) {
        const MessageBoxRequest next = m_requests.front();
        m_requests.pop_front();
        ShowRequest(next, disableOwners);
    }
    return true;
}

void UI::ShowRequest(const MessageBoxRequest& request, bool disableOwners)
{
    bool show = true;
    OnMessageBoxShow(request, show);
    if (!show || !m_context.messageBox)
        return;
    m_context.messageBox->Present(request, disableOwners);
}

void UI::OnChildClosed(UI* child, int result)
{
    MessageBoxUI* box = m_context.messageBox;
    if (!box || child != box)
        return;
    (void)result;
    OnMessageBoxResult(box->GetRequest(), box->GetModalResult());
    if (m_requests.empty() || m_closing)
        return;
    const MessageBoxRequest next = m_requests.front();
    m_requests.pop_front();
    // Owners are disabled for every following box, whatever the first caller asked.
    ShowRequest(next, true);
}

void RegisterUiClass(std::unique_ptr<UI> prototype)
{
    if (!prototype)
        return;
    for (auto& existing : Registry()) {
        if (existing->GetClassName() == prototype->GetClassName()) {
            existing = std::move(prototype);
            return;
        }
    }
    Registry().push_back(std::move(prototype));
}

UI* CreateUiByClassName(const std::string& className)
{
    for (const auto& prototype : Registry()) {
        if (prototype->GetClassName() == className)
            return prototype->CreateInstance();
    }
    return nullptr;
}

void ClearUiRegistry()
{
    Registry().clear();
}
