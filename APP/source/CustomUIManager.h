#pragma once
// The screen manager of one window. Every manager of the process is listed in one registry, so
// that code on any thread can post a UI message to one window or to every window
// (BroadcastUiMessage, declared in UiMessagePost.h); the message is queued under the manager's lock
// and delivered on the main thread at that manager's next update. Managers are made and destroyed
// on the main thread only; a manager is listed from the end of its constructor to the start of its
// destructor, so a broadcast never reaches one that is being destroyed.
#include "UIManager.h"
#include "UiMessagePost.h"

class CustomUIManager : public UIManager {
public:
    // Takes the next window id (1 for the first manager, never reused) and joins the registry.
    CustomUIManager();
    ~CustomUIManager() override;

    int GetWindowId() const { return m_windowId; }

    // The manager of the window id among the live ones; main thread only.
    static CustomUIManager* FindByWindowId(int windowId);

private:
    int m_windowId { 0 };
};
