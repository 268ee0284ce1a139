#include "app/DetachedPages.h"

#include "screens/browse/ViewBrowseIndependentUI.h"
#include "screens/dashboard/ViewIndependentBlockUI.h"
#include "screens/kline/ViewIndependentTechUI.h"
#include "screens/market/MarketHostedScreens.h"
#include "screens/market/MarketIndependentUI.h"
#include "screens/market/MarketJujiaIndependentUI.h"
#include "screens/news/InformationFocusUI.h"
#include "ui/CustomUI.h"
#include "ui/GameContext.h"

#include <cstdio>

namespace {

// The window's screen, opened and active; a screen whose layout cannot be read closes itself.
void OpenScreen(CustomUI* screen)
{
    if (screen && !screen->Open(true))
        std::printf("the detached page %s cannot be opened\n", screen->GetClassName().c_str());
}

void RegisterScreen(int kind, std::string className, CustomUI* (*make)())
{
    RegisterDetachedPage(kind, { [make](const std::string&, const std::vector<std::string>&) { OpenScreen(make()); },
                                   std::move(className), nullptr });
}

} // namespace

void RegisterDetachedPages()
{
    // A stock with its list in the quote browser; an open window shows the stock asked for next.
    constexpr int kBrowse = 1;
    RegisterDetachedPage(kBrowse,
        { [](const std::string& name, const std::vector<std::string>& list) { ViewBrowseIndependentUI::OpenInWindow(name, list); },
            "ViewBrowseIndependentUI",
            [](CustomUI& screen, const std::string& name, const std::vector<std::string>& list) {
                if (auto* browser = dynamic_cast<ViewBrowseUI*>(&screen))
                    browser->OpenWithList(name, list);
            } });
    RegisterScreen(2, "ViewIndependentBlockUI", []() -> CustomUI* { return new ViewIndependentBlockUI(); });
    RegisterScreen(3, "MarketIndependentUI", []() -> CustomUI* { return new MarketIndependentUI(); });
    RegisterScreen(4, "MarketBigKIndependentUI", [] { return CreateMarketBigKScreen(1, true); });
    RegisterScreen(5, "MarketBigKIndependentUI", [] { return CreateMarketBigKScreen(101, true); });
    RegisterScreen(6, "MarketFutureBigKIndependentUI", [] { return CreateMarketBigKScreen(100001, true); });
    RegisterScreen(7, "MarketFutureAfterHoursBigKIndependentUI", [] { return CreateMarketBigKScreen(100101, true); });
    RegisterScreen(8, "MarketJujiaIndependentUI", []() -> CustomUI* { return new MarketJujiaIndependentUI(); });
    // A stock's technical charts on day bars; an open window switches to the next stock.
    constexpr int kTechnical = 10;
    RegisterDetachedPage(kTechnical,
        { [](const std::string& name, const std::vector<std::string>&) { ViewIndependentTechUI::OpenInWindow(name); },
            "ViewIndependentTechUI",
            [](CustomUI& screen, const std::string& name, const std::vector<std::string>&) {
                ViewIndependentTechUI::Route(screen, name);
            } });
    // An information item in a window of its own; an open one shows the next item asked for.
    constexpr int kInformationItem = 9;
    RegisterDetachedPage(kInformationItem,
        { [](const std::string& name, const std::vector<std::string>&) {
             auto* screen = new InformationFocusUI();
             if (screen->Open(true)) {
                 screen->SetTarget(name);
                 screen->SetVisible(true);
             }
         },
            "InformationFocusUI",
            [](CustomUI& screen, const std::string& name, const std::vector<std::string>&) {
                if (auto* focus = dynamic_cast<InformationFocusUI*>(&screen))
                    focus->SetTarget(name);
            } });
}
