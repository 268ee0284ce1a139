/*
 * Forwards the window layer's events to the application's global functions and gives window
 * contexts a GameCenter as their data hub.
 */
#include "linux/ApplicationLifeCycleImp.h"

#include "app/Application.h"
#include "data/GameCenter.h"
#include "linux/GameForm.h"
#include "net/HTTPConnectionImp.h"
#include "shell/MainWindow.h"
#include "ui/GameContext.h"

#include <memory>

void ApplicationLifeCycleImp::Start(GameForm& mainForm, int width, int height, const std::string& userFolder)
{
    SetLanguage("zh", "TW");
    ApplicationStart(width, height, "", userFolder);
    // The cast yields null for a missing context or one of another type; the window then gets no
    // data hub, although the application has started.
    if (auto* context = dynamic_cast<GameContext*>(mainForm.GetContext()))
        context->SetDataHub(std::make_unique<GameCenter>(context, GetSharedHTTPConnection()));
}

void ApplicationLifeCycleImp::StartDetached(GameForm& form)
{
    GameCenter* mainHub = GetMainDataHub();
    auto* context = dynamic_cast<GameContext*>(form.GetContext());
    // Without a main hub there is no connection or session to share, so the detached window gets
    // no hub either.
    if (context && mainHub)
        context->SetDataHub(std::make_unique<GameCenter>(context, *mainHub));
}

void ApplicationLifeCycleImp::Tick()
{
    ApplicationTick();
}

void ApplicationLifeCycleImp::Shutdown()
{
    ApplicationShutdown();
}

void ApplicationLifeCycleImp::Suspend()
{
    ApplicationSuspend();
}

void ApplicationLifeCycleImp::Resume()
{
    ApplicationResume();
}
