#include "ScreenHubs.h"

#include "GameContext.h"
#include "MainWindow.h"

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
