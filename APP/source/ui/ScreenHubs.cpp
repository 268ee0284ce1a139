#include "ui/ScreenHubs.h"

#include "shell/MainWindow.h"
#include "ui/GameContext.h"

GameCenter* MainHub()
{
    if (GameCenter* hub = GetMainDataHub())
        return hub;
    return CurrentHub();
}

GameCenter* CurrentHub()
{
    GameContext* context = GameContext::GetCurrent();
    return context ? context->GetDataHub() : nullptr;
}
