#pragma once
// One top-level window of the program. The base keeps the native window, the restored and active
// state, the invalidated flag the message loop paints by, and the 100 ms timer that keeps a
// minimised or inactive window ticking. Every form with a window is in the program's form list
// (FormRegistry.h), which routes each window message to its form.
#include "Plinth/display/DisplaySurface.h"

#include <cstdint>
#include <string>

struct SDL_Window;
union SDL_Event;

class WinForm : public DisplaySurface {
public:
    WinForm() = default;
    ~WinForm() override;
    WinForm(const WinForm&) = delete;
    WinForm& operator=(const WinForm&) = delete;

    virtual void Show(bool show);
    // Queues the form for deletion after the current message batch.
    virtual void Close();
    virtual bool BringToTop();
    // Marks the window for painting while it is restored and active.
    virtual void Invalidate();
    virtual std::string GetWindowClassName() const;
    virtual void WindowProc(const SDL_Event& event);
    virtual void Render();

    // Creates the window, hidden: type 0 a resizable window, 1 a fixed-size one with a caption,
    // 2 a borderless one, 3 a borderless one covering the screen, 4 a fixed-size one at the top.
    // False for another type or when the window cannot be created.
    bool Create(WinForm* parent, int type);
    void DestroyNativeWindow();

    // Sizes the client area; a width or height of 0 or less keeps the current one. Writes back the
    // resulting client size.
    void SetClientSize(int& width, int& height);
    void SetPosition(int x, int y);
    void Move(int x, int y, int width, int height);
    // Leaves the values untouched without a window.
    void GetClientSize(int& width, int& height) const override;
    std::string GetTitle() const;
    void SetTitle(const std::string& title);
    void SetFocus();
    // Deactivation starts the 100 ms timer; activation stops it (unless the window is minimised).
    void SetActive(bool active);
    void QueueForDeletion();

    SDL_Window* GetWindow() const { return m_window; }
    uint32_t GetWindowId() const;
    bool IsRestored() const { return m_restored; }
    bool IsActive() const { return m_active; }
    bool IsInvalidated() const { return m_invalidated; }
    void Validate() { m_invalidated = false; }
    bool IsTimerRunning() const { return m_timer != 0; }

protected:
    // Minimising starts the timer; restoring stops it (unless the window is inactive).
    void SetRestored(bool restored);

private:
    void UpdateTimer();

    SDL_Window* m_window { nullptr };
    bool m_restored { true };
    bool m_active { true };
    bool m_invalidated { false };
    int m_timer { 0 };
};
