#pragma once
// The application's life cycle on the windows: the main window's first show starts the
// application and gives the window its data hub; a detached window gets a data hub that shares the
// main one's connection and session; the main window's frames tick the application; its
// destruction shuts the application down.
#include "linux/ApplicationLifeCycle.h"

class ApplicationLifeCycleImp : public ApplicationLifeCycle {
public:
    void Start(GameForm& mainForm, int width, int height, const std::string& userFolder) override;
    void StartDetached(GameForm& form) override;
    void Tick() override;
    void Shutdown() override;
    void Suspend() override;
    void Resume() override;
};
