#pragma once
// Runs the screens of one window: the list of its screens, its Desktop, the active screen, and
// the UI message queue through which replies, stream updates and application events reach the
// screens. Once a frame the host calls Update (queued messages in posting order, then every
// visible screen's update, then the deletion of closed screens) and Draw; input arrives through
// HandleInput (or, from a host that forwards raw window messages, HandleWindowMessage). PostMessage
// is the one operation for other threads.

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
    // The raw window messages HandleWindowMessage routes, by the numbers the windowing system gives
    // them.
    enum : int {
        WindowKeyDown = 0x0100,
        WindowKeyUp = 0x0101,
        WindowChar = 0x0102,
        WindowPointerMove = 0x0200,
        WindowPrimaryDown = 0x0201,
        WindowPrimaryUp = 0x0202,
        WindowPrimaryDoubleClick = 0x0203,
        WindowSecondaryDown = 0x0204,
        WindowSecondaryUp = 0x0205,
        WindowSecondaryDoubleClick = 0x0206,
        WindowWheel = 0x020A,
    };
    // What a window's character messages carry: one UTF-16 unit each, or the bytes of the text code
    // page, a double-byte character in two messages.
    enum class WindowText { Unicode, CodePage };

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
    // The same routing for a host that forwards its window's raw messages: the pointer position is
    // the second parameter's signed low and high 16 bits, a key the first parameter, the wheel's
    // steps the first parameter's signed high 16 bits over -120.
    // Every screen is then offered the message through OnWindowMessage until one handles it. A
    // message that arrives while one is being handled is dropped, and closed screens wait for the
    // next Update that runs outside a window message.
    void HandleWindowMessage(WindowText window, int message, std::intptr_t first, std::intptr_t second);

    void DeleteLater(UI* screen);
    void OnUIActivated(UI* screen, bool activate);
    void OnUIShown(UI* screen, bool shown);
    // A screen brought to the front: the modal screens open outside it come back over it (and over
    // the stay-on-top screens raised with it), in their own order, so that a dialog's backdrop dims
    // every screen but the dialogs. A stay-on-top screen raised on its own stays over them.
    void OnUIRaised(const UI* screen);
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
    bool m_inWindowMessage { false };
    std::uint64_t m_activity { 0 };
    std::vector<UIGroup*> m_groups;
    std::vector<UI*> m_pendingDeletions;
    std::vector<UiMessage> m_queue;
};
