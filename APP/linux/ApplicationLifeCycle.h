#pragma once
// What the windows ask of the application: its start-up at the main window's first show, the
// start of a detached window, the main window's per-frame tick, the shutdown when the main window
// goes, and the reaction to a system suspend and resume. The application installs its own; until
// then each step does nothing.
#include <string>

class GameForm;

class ApplicationLifeCycle {
public:
    virtual ~ApplicationLifeCycle() = default;

    // The main window is shown, current, and its context initialised; the user folder exists.
    virtual void Start(GameForm& mainForm, int width, int height, const std::string& userFolder);
    // A detached window is shown and current; its first screen opens right after.
    virtual void StartDetached(GameForm& form);
    virtual void Tick();
    virtual void Shutdown();
    virtual void Suspend();
    virtual void Resume();
};

// The installed life cycle; null restores the one that does nothing. The caller keeps ownership.
void SetApplicationLifeCycle(ApplicationLifeCycle* lifeCycle);
ApplicationLifeCycle& GetApplicationLifeCycle();
