#include "linux/WinForm.h"

#include "linux/FormEvents.h"
#include "linux/FormRegistry.h"

#include <SDL.h>

#include <algorithm>

namespace {

constexpr uint32_t kTimerInterval = 100;

// Runs on SDL's timer thread: the tick becomes a message of the window, as a system timer's does.
uint32_t OnTimer(uint32_t interval, void* windowId)
{
    PushFormEvent(FormEvent::Timer, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(windowId)));
    return interval;
}

// A window without a size of its own starts at three quarters of the usable screen.
void DefaultSize(int& width, int& height)
{
    SDL_Rect area { 0, 0, 1280, 720 };
    SDL_GetDisplayUsableBounds(0, &area);
    width = std::max(area.w * 3 / 4, 320);
    height = std::max(area.h * 3 / 4, 200);
}

} // namespace

WinForm::~WinForm()
{
    DestroyNativeWindow();
}

void WinForm::Show(bool show)
{
    if (!m_window)
        return;
    if (show) {
        SDL_ShowWindow(m_window);
        SDL_RaiseWindow(m_window);
        SetFocus();
        // A window just shown has nothing on it yet: it waits for its first paint.
        Invalidate();
    } else {
        SDL_HideWindow(m_window);
    }
}

void WinForm::Close()
{
    QueueForDeletion();
}

bool WinForm::BringToTop()
{
    if (!m_window)
        return false;
    SDL_RaiseWindow(m_window);
    return true;
}

void WinForm::Invalidate()
{
    if (m_window && m_restored && m_active)
        m_invalidated = true;
}

std::string WinForm::GetWindowClassName() const
{
    return "Quorvex";
}

void WinForm::WindowProc(const SDL_Event&)
{
}

void WinForm::Render()
{
}

bool WinForm::Create(WinForm*, int type)
{
    // Child windows do not exist here: a form given a parent is a top-level window of its own.
    int x = SDL_WINDOWPOS_UNDEFINED;
    int y = SDL_WINDOWPOS_UNDEFINED;
    int width = 0;
    int height = 0;
    DefaultSize(width, height);
    uint32_t flags = SDL_WINDOW_HIDDEN;
    switch (type) {
    case 0:
        y = 0;
        flags |= SDL_WINDOW_RESIZABLE;
        break;
    case 1:
        break;
    case 2:
        flags |= SDL_WINDOW_BORDERLESS;
        break;
    case 3: {
        SDL_Rect screen { 0, 0, width, height };
        SDL_GetDisplayBounds(0, &screen);
        x = screen.x;
        y = screen.y;
        width = screen.w;
        height = screen.h;
        flags |= SDL_WINDOW_BORDERLESS;
        break;
    }
    case 4:
        y = 0;
        break;
    default:
        return false;
    }
    SDL_Window* window = SDL_CreateWindow("", x, y, width, height, flags);
    if (!window)
        return false;
    DestroyNativeWindow();
    m_window = window;
    FormList().push_back(this);
    SetTitle(GetWindowClassName());
    return true;
}

void WinForm::DestroyNativeWindow()
{
    if (!m_window)
        return;
    if (m_timer) {
        SDL_RemoveTimer(m_timer);
        m_timer = 0;
    }
    SDL_DestroyWindow(m_window);
    m_window = nullptr;
    std::vector<WinForm*>& forms = FormList();
    if (auto found = std::find(forms.begin(), forms.end(), this); found != forms.end())
        forms.erase(found);
}

void WinForm::SetClientSize(int& width, int& height)
{
    if (!m_window)
        return;
    int currentWidth = 0;
    int currentHeight = 0;
    SDL_GetWindowSize(m_window, &currentWidth, &currentHeight);
    SDL_SetWindowSize(m_window, width > 0 ? width : currentWidth, height > 0 ? height : currentHeight);
    GetClientSize(width, height);
}

void WinForm::SetPosition(int x, int y)
{
    if (m_window)
        SDL_SetWindowPosition(m_window, x, y);
}

void WinForm::Move(int x, int y, int width, int height)
{
    if (!m_window)
        return;
    SDL_SetWindowPosition(m_window, x, y);
    SDL_SetWindowSize(m_window, width, height);
}

void WinForm::GetClientSize(int& width, int& height) const
{
    if (m_window)
        SDL_GetWindowSize(m_window, &width, &height);
}

std::string WinForm::GetTitle() const
{
    return m_window ? std::string(SDL_GetWindowTitle(m_window)) : std::string();
}

void WinForm::SetTitle(const std::string& title)
{
    if (m_window)
        SDL_SetWindowTitle(m_window, title.c_str());
}

void WinForm::SetFocus()
{
    // Fails harmlessly on an unmapped window or a driver without input focus.
    if (m_window && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_SHOWN))
        SDL_SetWindowInputFocus(m_window);
}

void WinForm::SetActive(bool active)
{
    m_active = active;
    UpdateTimer();
}

void WinForm::SetRestored(bool restored)
{
    m_restored = restored;
    UpdateTimer();
}

void WinForm::QueueForDeletion()
{
    // A second close before the batch ends (two clicks on the close button) must not delete twice.
    std::vector<WinForm*>& queued = DeletionList();
    if (std::find(queued.begin(), queued.end(), this) == queued.end())
        queued.push_back(this);
}

uint32_t WinForm::GetWindowId() const
{
    return m_window ? SDL_GetWindowID(m_window) : 0;
}

void WinForm::UpdateTimer()
{
    const bool wanted = m_window && (!m_restored || !m_active);
    if (wanted && !m_timer) {
        const uintptr_t windowId = GetWindowId();
        m_timer = SDL_AddTimer(kTimerInterval, OnTimer, reinterpret_cast<void*>(windowId));
    } else if (!wanted && m_timer) {
        SDL_RemoveTimer(m_timer);
        m_timer = 0;
    }
}
