/*
 * Prefers the main window's hub, falls back to the current context's, and gives null when neither
 * exists; the market day then comes from TaiwanMarketDay.
 */
#include "ui/ScreenHubs.h"

#include "data/GameCenter.h"
#include "shell/MainWindow.h"
#include "shell/TradingTime.h"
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

std::string MainMarketDay()
{
    const GameCenter* main = MainHub();
    return main ? main->MarketDay() : TaiwanMarketDay();
}
