#pragma once
// A developer's and test run's way to a dialog that no page opens yet: with the setting
// "dev.demo_dialog = TimePickUI" the main frame, once its product has started, asks for the day bars
// of "dev.demo_symbol" (2330 when unset) and opens the date-range picker with them over the page.
// Users never set it; without it nothing here runs.
#include "ui/DialogHolder.h"

#include <string>

class GameCenter;
class TimePickUI;
struct UiMessage;

class DemoDialogLauncher {
public:
    explicit DemoDialogLauncher(UI& owner);
    ~DemoDialogLauncher();

    // The dialog the settings ask for, empty when none.
    static std::string Wanted();

    // Sends the request the dialog needs; false when there is nothing to show.
    bool Start(GameCenter& hub);
    // Takes the reply it waits for; true when the message was its.
    bool OnEvent(GameCenter& hub, const UiMessage& message);
    // Reports what the dialog answered when it was the one that closed.
    void OnChildClosed(const UI* child, int result);

private:
    DialogHolder<TimePickUI> m_timePick;
    std::string m_symbol;
    bool m_waiting { false };
};
