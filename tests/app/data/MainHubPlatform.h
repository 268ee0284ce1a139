#pragma once
// The platform's main window with a data hub of its own while the object lives, so that what asks
// the main window's hub (whether today trades, say) finds it without a window on the screen.
#include "data/GameCenter.h"
#include "shell/PlatformServices.h"

class MainHubPlatform : public PlatformServices {
public:
    MainHubPlatform() { InstallPlatformServices(this); }
    ~MainHubPlatform() override { InstallPlatformServices(nullptr); }
    MainHubPlatform(const MainHubPlatform&) = delete;
    MainHubPlatform& operator=(const MainHubPlatform&) = delete;

    GameCenter* GetMainDataHub() override { return &hub; }

    GameCenter hub { nullptr, nullptr };
};
