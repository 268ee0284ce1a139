#pragma once
// Runs the screens of one window: the list of its screens, its Desktop, the active screen, and
// the UI message queue through which replies, stream updates and application events reach the
// screens. Once a frame the host calls Update (queued messages in posting order, then every
// visible screen's update, then the deletion of closed screens) and Draw; input arrives through
// HandleInput. PostMessage is the one operation for other threads.

#include "Plinth/ui/UIList.h"
#include "Plinth/ui/UiMessage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Desktop;
class UIGroup;
class UISoundPlayer;
class VC_Control;

class UIManager : public UIList {
public:
    // HandleInput's event types.
    enum : int {
        InputPrimaryDown = 0,
        InputPrimaryUp = 1,
        InputPrimaryDoubleClick = 2,
        InputSecondaryDown = 3,
        InputSecondaryUp = 4,
        InputSecondaryDoubleClick = 5,
        InputPointerMove = 6,
        InputKeyDown = 7,
        InputKeyUp = 8,
        InputText = 9,
    };

    // Becomes the current manager when there is none.
    UIManager();
    // Closes every screen, delivers what is queued, deletes the closed screens, then the Desktop.
    ~UIManager() override;

    // The node becomes "UIManager": the screens without an owner in its "UIList" (each child
    // screen inside its owner) and the groups in "Groups". Groups read from a node belong to the
    // manager: ClearGroups(true) destroys them.
    bool Serialize(TreeNode& node, bool writing) override;

    static void SetCurrent(UIManager* manager);
    static UIManager* GetCurrent();

    // Any thread: queued for the next Update; never calls a screen.
    void PostMessage(int id, std::intptr_t param1, std::intptr_t param2, UI* target = nullptr);
    void PostMessage(UiMessage message);
    // Delivers at once on the calling thread; true when a screen handled it.
    bool DispatchMessage(const UiMessage& message);
    bool DispatchMessage(int id, std::intptr_t param1, std::intptr_t param2);
    bool TakeHandledFlag(bool clear);

    void Update(float seconds);
    void Draw();
    void Resize(int width, int height);
    void GetClientSize(int& width, int& height) const;

    // Position: two ints (x, y) for the pointer types 0-6. Data: the int key code for types 7
    // and 8, the UTF-8 text (NUL-terminated) for type 9.
    void HandleInput(int type, const int* position, const void* data);

    void DeleteLater(UI* screen);
    void OnUIActivated(UI* screen, bool activate);
    void OnUIShown(UI* screen, bool shown);
    UI* FindUIByControl(const VC_Control* control);

    void AddGroup(UIGroup* group);
    UIGroup* FindGroup(const std::string& name);
    bool RemoveGroup(UIGroup* group);
    void ClearGroups(bool destroy);

    Desktop* GetDesktop() const { return m_desktop.get(); }
    UI* GetActiveScreen() const { return m_activeScreen; }
    UISoundPlayer* GetSoundPlayer() const { return m_soundPlayer.get(); }
    void SetSoundPlayer(std::unique_ptr<UISoundPlayer> player);
    int GetQueuedCount();
    // Counts the messages delivered and the input handled, the events that can change what the
    // screens draw at once (anything else changes it in time: timers, animations).
    std::uint64_t ActivityCount() const { return m_activity; }

private:
    void ActivationCheck();
    void RaiseStayOnTop(const UI* except, bool modalOnly);
    void DeletePending();

    std::unique_ptr<Desktop> m_desktop;
    UI* m_activeScreen { nullptr };
    std::unique_ptr<UISoundPlayer> m_soundPlayer;
    int m_pointerX { 0 };
    int m_pointerY { 0 };
    bool m_handled { false };
    std::uint64_t m_activity { 0 };
    std::vector<UIGroup*> m_groups;
    std::vector<UI*> m_pendingDeletions;
    std::vector<UiMessage> m_queue;
};
