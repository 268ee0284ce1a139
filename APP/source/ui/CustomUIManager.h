#pragma once
// The screen manager of one window. Every manager of the process is listed in the registry of
// UiMessagePost.h, so that code on any thread can post a UI message to one window or to every
// window; the message is queued under the manager's lock and delivered on the main thread at that
// manager's next update. Managers are made and destroyed on the main thread only.
#include "Plinth/ui/UIManager.h"
#include "shell/UiMessagePost.h"

class CustomUIManager : public UIManager {
public:
    // Takes the next window id (1 for the first manager, never reused) and joins the registry.
    CustomUIManager();
    ~CustomUIManager() override;

    int GetWindowId() const { return m_windowId; }

    // The manager of the window id among the live ones; main thread only.
    static CustomUIManager* FindByWindowId(int windowId);

private:
    const int m_windowId;
};
