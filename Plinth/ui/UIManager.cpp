#include "Plinth/ui/UIManager.h"

#include "Plinth/base/TextEncoding.h"
#include "Plinth/ui/Desktop.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UI.h"
#include "Plinth/ui/UIGroup.h"
#include "Plinth/ui/UISoundPlayer.h"
#include "Plinth/ui/VC_BitPanel.h"

#include <algorithm>
#include <utility>

namespace {

UIManager* CurrentManager = nullptr;

// The code-page bytes of a character still coming: a lead byte waits here for its trail bytes.
std::string PendingCharBytes;

// The bytes of the character that the byte starts in the text code page; 0 when no character
// starts with it. The other code pages are the double-byte ones: a lead byte and one trail byte.
std::size_t CharacterBytes(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (TextCodePage != kUtf8CodePage)
        return 2;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// Typed text goes to the Desktop unless it is a control character.
bool IsTypedText(const std::string& text)
{
    return !text.empty() && static_cast<unsigned char>(text[0]) > 31;
}

} // namespace

UIManager::UIManager()
    : m_desktop(std::make_unique<Desktop>())
{
    if (!CurrentManager)
        CurrentManager = this;
}

UIManager::~UIManager()
{
    ClearUiRegistry();
    RemoveAll(true);
    Update(0.0f);
    m_desktop.reset();
    m_soundPlayer.reset();
    if (CurrentManager == this)
        CurrentManager = nullptr;
    for (UIGroup* group : m_groups)
        group->SetManager(nullptr);
}

void UIManager::SetCurrent(UIManager* manager)
{
    CurrentManager = manager;
}

UIManager* UIManager::GetCurrent()
{
    return CurrentManager;
}

void UIManager::PostMessage(int id, std::intptr_t param1, std::intptr_t param2, UI* target)
{
    PostMessage({ id, param1, param2, target, {} });
}

void UIManager::PostMessage(UiMessage message)
{
    CS_AutoLock guard(m_lock);
    m_queue.push_back(std::move(message));
}

int UIManager::GetQueuedCount()
{
    CS_AutoLock guard(m_lock);
    return static_cast<int>(m_queue.size());
}

bool UIManager::DispatchMessage(int id, std::intptr_t param1, std::intptr_t param2)
{
    return DispatchMessage({ id, param1, param2, nullptr, {} });
}

bool UIManager::DispatchMessage(const UiMessage& message)
{
    ++m_activity;
    bool handled = false;
    UI* target = message.target;
    if (target)
        target->OnEvent(message, handled);
    UI* active = m_activeScreen;
    if (!handled && active && active != target)
        active->OnEvent(message, handled);
    if (!handled) {
        for (UI* screen : Copy()) {
            if (screen == target || screen == active)
                continue;
            screen->OnEvent(message, handled);
            if (handled)
                break;
        }
    }
    if (handled)
        m_handled = true;
    return handled;
}

bool UIManager::TakeHandledFlag(bool clear)
{
    const bool handled = m_handled;
    if (clear)
        m_handled = false;
    return handled;
}

void UIManager::Update(float seconds)
{
    std::vector<UiMessage> messages;
    std::vector<UI*> screens;
    {
        CS_AutoLock guard(m_lock);
        messages.swap(m_queue);
        screens = m_screens;
    }
    for (const UiMessage& message : messages)
        DispatchMessage(message);
    for (UI* screen : screens) {
        if (!screen->IsVisible())
            continue;
        const bool first = screen->m_firstUpdatePending;
        screen->m_firstUpdatePending = false;
        screen->Update(first ? 0.0f : seconds);
    }
    // A frame run from inside a window message keeps its closed screens: the message's own
    // delivery may still hold them.
    if (!m_inWindowMessage)
        DeletePending();
}

void UIManager::DeletePending()
{
    CS_AutoLock guard(m_lock);
    // A screen's destruction may close screens of its own, which then wait here too.
    while (!m_pendingDeletions.empty()) {
        std::vector<UI*> doomed;
        doomed.swap(m_pendingDeletions);
        for (UI* screen : doomed)
            delete screen;
    }
}

void UIManager::Draw()
{
    m_desktop->Draw();
}

void UIManager::Resize(int width, int height)
{
    VC_BitPanel* root = m_desktop->GetRootPanel();
    root->SetWidth(width);
    root->SetHeight(height);
    for (UI* screen : Copy()) {
        screen->OnResize(width, height);
        LayoutProject& layout = screen->GetLayout();
        for (int i = 0; i < layout.GetCount(); ++i)
            layout.GetObject(i)->GetControl()->Invalidate();
    }
}

void UIManager::GetClientSize(int& width, int& height) const
{
    const VC_BitPanel* root = m_desktop->GetRootPanel();
    width = root->GetWidth();
    height = root->GetHeight();
}

void UIManager::ActivationCheck()
{
    VC_Control* hover = m_desktop->GetHoverControl();
    if (!hover)
        return;
    UI* screen = FindUIByControl(hover);
    if (screen && screen->HasDialogButtons())
        screen->SetActive(true);
}

void UIManager::HandleWindowMessage(WindowText window, int message, std::intptr_t first, std::intptr_t second)
{
    if (m_inWindowMessage)
        return;
    m_inWindowMessage = true;
    const int position[2] = { static_cast<std::int16_t>(second & 0xFFFF), static_cast<std::int16_t>((second >> 16) & 0xFFFF) };
    const int key = static_cast<int>(first);
    switch (message) {
    case WindowKeyDown:
        HandleInput(InputKeyDown, nullptr, &key);
        break;
    case WindowKeyUp:
        HandleInput(InputKeyUp, nullptr, &key);
        break;
    case WindowChar: {
        std::string text;
        if (window == WindowText::Unicode) {
            WideToUtf8(std::wstring(1, static_cast<wchar_t>(first & 0xFFFF)), text);
        } else {
            const auto byte = static_cast<unsigned char>(first & 0xFF);
            // A UTF-8 character cut short by the start of another is no character.
            if (TextCodePage == kUtf8CodePage && !PendingCharBytes.empty() && (byte & 0xC0) != 0x80)
                PendingCharBytes.clear();
            if (PendingCharBytes.empty() && CharacterBytes(byte) == 0)
                break;
            PendingCharBytes.push_back(static_cast<char>(byte));
            if (PendingCharBytes.size() < CharacterBytes(static_cast<unsigned char>(PendingCharBytes[0])))
                break;
            WideToUtf8(NarrowToWide(PendingCharBytes), text);
            PendingCharBytes.clear();
        }
        if (IsTypedText(text))
            HandleInput(InputText, nullptr, text.c_str());
        break;
    }
    case WindowWheel:
        ++m_activity;
        m_desktop->MouseWheel(static_cast<std::int16_t>((first >> 16) & 0xFFFF) / -120);
        break;
    default:
        // The pointer messages are the pointer input of the same button and kind.
        static constexpr std::pair<int, int> kPointerInput[] = { { WindowPointerMove, InputPointerMove },
            { WindowPrimaryDown, InputPrimaryDown }, { WindowPrimaryUp, InputPrimaryUp },
            { WindowPrimaryDoubleClick, InputPrimaryDoubleClick }, { WindowSecondaryDown, InputSecondaryDown },
            { WindowSecondaryUp, InputSecondaryUp }, { WindowSecondaryDoubleClick, InputSecondaryDoubleClick } };
        for (const auto& [pointerMessage, type] : kPointerInput) {
            if (pointerMessage == message)
                HandleInput(type, position, nullptr);
        }
        break;
    }
    std::vector<UI*> screens;
    {
        CS_AutoLock guard(m_lock);
        screens = m_screens;
    }
    bool handled = false;
    for (UI* screen : screens) {
        screen->OnWindowMessage(message, first, second, handled);
        if (handled)
            break;
    }
    m_inWindowMessage = false;
}

void UIManager::HandleInput(int type, const int* position, const void* data)
{
    ++m_activity;
    if (type >= InputPrimaryDown && type <= InputPointerMove) {
        if (!position)
            return;
        m_pointerX = position[0];
        m_pointerY = position[1];
    }
    const int x = m_pointerX, y = m_pointerY;
    switch (type) {
    case InputPrimaryDown:
        m_desktop->PointerDown(0, x, y);
        ActivationCheck();
        break;
    case InputPrimaryUp:
        m_desktop->PointerUp(0, x, y);
        break;
    case InputPrimaryDoubleClick:
        m_desktop->PointerDoubleClick(0, x, y);
        if (VC_Control* hover = m_desktop->GetHoverControl()) {
            if (UI* screen = FindUIByControl(hover))
                m_activeScreen = screen;
        }
        break;
    case InputSecondaryDown:
        m_desktop->PointerDown(1, x, y);
        ActivationCheck();
        break;
    case InputSecondaryUp:
        m_desktop->PointerUp(1, x, y);
        break;
    case InputSecondaryDoubleClick:
        m_desktop->PointerDoubleClick(1, x, y);
        break;
    case InputPointerMove:
        m_desktop->PointerMove(x, y);
        break;
    case InputKeyDown:
        if (data)
            m_desktop->KeyDown(*static_cast<const int*>(data));
        break;
    case InputKeyUp:
        if (data)
            m_desktop->KeyUp(*static_cast<const int*>(data));
        break;
    case InputText:
        if (data)
            m_desktop->TextInput(static_cast<const char*>(data));
        break;
    default:
        break;
    }
}

void UIManager::DeleteLater(UI* screen)
{
    if (!screen)
        return;
    Remove(screen);
    if (m_activeScreen == screen)
        m_activeScreen = nullptr;
    std::vector<UIGroup*> groups;
    {
        CS_AutoLock guard(m_lock);
        groups = m_groups;
    }
    for (UIGroup* group : groups)
        group->Remove(screen);
    CS_AutoLock guard(m_lock);
    if (std::find(m_pendingDeletions.begin(), m_pendingDeletions.end(), screen) == m_pendingDeletions.end())
        m_pendingDeletions.push_back(screen);
}

void UIManager::RaiseStayOnTop(const UI* except, bool modalOnly)
{
    for (UI* screen : Copy()) {
        if (screen == except || !screen->IsVisible() || !screen->HasStyle(UI::StyleStayOnTop))
            continue;
        if (modalOnly && !screen->IsModal())
            continue;
        screen->BringToFront(nullptr);
    }
    // The screen shown or activated came in at the place it had, which may be over an open dialog,
    // and the stay-on-top screens raised over it went over the dialog too.
    OnUIRaised(except);
}

void UIManager::OnUIRaised(const UI* screen)
{
    // A stay-on-top screen raised on its own (a busy sign, an edit's menu) is meant over everything.
    if (!screen || screen->IsModal() || screen->HasStyle(UI::StyleStayOnTop))
        return;
    // The screen itself, or any screen it belongs to, stays under its own dialogs only when one
    // of them owns it (a list a dialog drops down belongs above that dialog).
    const auto owns = [screen](const UI* dialog) {
        for (const UI* up = screen; up; up = up->GetOwner()) {
            if (up == dialog)
                return true;
        }
        return false;
    };
    std::vector<std::pair<int, UI*>> dialogs;
    for (UI* other : Copy()) {
        if (other == screen || !other->IsVisible() || !other->IsModal() || owns(other))
            continue;
        LayoutObject* first = other->GetLayout().GetCount() > 0 ? other->GetLayout().GetObject(0) : nullptr;
        if (first && first->GetControl())
            dialogs.emplace_back(first->GetControl()->GetDrawOrder(), other);
    }
    // The backmost first (the Desktop draws the lower draw orders last), so that they keep their order.
    std::stable_sort(dialogs.begin(), dialogs.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [order, dialog] : dialogs)
        dialog->BringToFront(nullptr);
}

void UIManager::OnUIActivated(UI* screen, bool activate)
{
    if (activate) {
        m_activeScreen = screen;
        if (!screen->HasStyle(UI::StyleStayOnTop))
            RaiseStayOnTop(screen, screen->IsModal());
        return;
    }
    if (m_activeScreen == screen)
        m_activeScreen = nullptr;
    UI* chosen = nullptr;
    int lowest = 0xFFFFFF;
    for (UI* candidate : Copy()) {
        if (!candidate->IsVisible() || !candidate->HasDialogButtons())
            continue;
        LayoutObject* first = candidate->GetLayout().GetObject(0);
        if (!first || !first->GetControl())
            continue;
        const int order = first->GetControl()->GetDrawOrder();
        if (order < lowest) {
            lowest = order;
            chosen = candidate;
        }
    }
    if (chosen)
        chosen->SetActive(true);
}

void UIManager::OnUIShown(UI* screen, bool shown)
{
    if (shown && !screen->HasStyle(UI::StyleStayOnTop))
        RaiseStayOnTop(screen, false);
    std::vector<UIGroup*> groups;
    {
        CS_AutoLock guard(m_lock);
        groups = m_groups;
    }
    for (UIGroup* group : groups) {
        if (group->Contains(screen))
            group->OnMemberShown(screen, shown);
    }
}

UI* UIManager::FindUIByControl(const VC_Control* control)
{
    for (UI* screen : Copy()) {
        if (screen->ContainsControl(control))
            return screen;
    }
    return nullptr;
}

void UIManager::AddGroup(UIGroup* group)
{
    if (!group)
        return;
    CS_AutoLock guard(m_lock);
    group->SetManager(this);
    m_groups.push_back(group);
}

UIGroup* UIManager::FindGroup(const std::string& name)
{
    CS_AutoLock guard(m_lock);
    for (UIGroup* group : m_groups) {
        if (group->GetName() == name)
            return group;
    }
    return nullptr;
}

bool UIManager::RemoveGroup(UIGroup* group)
{
    CS_AutoLock guard(m_lock);
    auto found = std::find(m_groups.begin(), m_groups.end(), group);
    if (found == m_groups.end())
        return false;
    m_groups.erase(found);
    group->SetManager(nullptr);
    return true;
}

void UIManager::ClearGroups(bool destroy)
{
    CS_AutoLock guard(m_lock);
    if (destroy) {
        for (UIGroup* group : m_groups)
            delete group;
    }
    m_groups.clear();
}

void UIManager::SetSoundPlayer(std::unique_ptr<UISoundPlayer> player)
{
    m_soundPlayer = std::move(player);
}
