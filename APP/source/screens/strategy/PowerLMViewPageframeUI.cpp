#include "screens/strategy/PowerLMViewPageframeUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/MediaRecords.h"
#include "Plinth/base/cslock.h"
#include "screens/stock/ViewStockUI.h"
#include "shell/TextSplitter.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"

#include <cstdio>

namespace {

constexpr int kSessionEnded = 912;
constexpr int kSessionReplaced = 943;
constexpr int kLastTab = 12;

} // namespace

void PowerLMViewPageframeUI::OnCreate(UICreateContext& context)
{
    ViewPageframeUI::OnCreate(context);
    infoButton = BindControl(*this, "InfoButton");
}

void PowerLMViewPageframeUI::FitToMainFrame()
{
    FitListPage(kLastTab);
    BuildTabs(ProductMode());
}

void PowerLMViewPageframeUI::OnShow(bool shown)
{
    if (!shown) {
        ViewPageframeUI::OnShow(false);
        return;
    }
    ShowListPage(0);
    ShowControl(infoButton, false);
    quoteCountdown = 0;
    GameCenter* hub = CurrentHub();
    if (!hub)
        return;
    if (hub->mediaCategoryList.Count() > 0)
        LoadMediaStocks();
    else
        hub->RequestMediaCategories(GetClassName(), true);
}

void PowerLMViewPageframeUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    if (message.id == EventMediaCategoriesReady || message.id == EventMediaListReady) {
        const int error = static_cast<int>(message.param1);
        if (error == 0)
            LoadMediaStocks();
        else if (error != kSessionEnded && error != kSessionReplaced)
            ShowErrorCode(error);
        handled = true;
        return;
    }
    if (!handled)
        ViewPageframeUI::OnEvent(message, handled);
}

std::vector<std::string> PowerLMViewPageframeUI::MediaItemStocks(GameCenter::InformationCategory& category)
{
    std::vector<std::string> symbols;
    TextSplitter splitter;
    for (std::size_t i = 0; i < static_cast<std::size_t>(category.views.Count()); ++i) {
        if (RefPtr<GameCenter::InformationView> view = category.views.At(i)) {
            const std::vector<std::string>& pieces = splitter.Split(view->stocks, ',');
            symbols.insert(symbols.end(), pieces.begin(), pieces.end());
        }
    }
    return symbols;
}

void PowerLMViewPageframeUI::LoadMediaStocks()
{
    GameCenter* hub = CurrentHub();
    ViewStockUI* list = GetStockList();
    if (!hub || !list)
        return;
    RefPtr<GameCenter::InformationCategory> category;
    for (std::size_t i = 0; i < static_cast<std::size_t>(hub->mediaCategoryList.Count()); ++i) {
        RefPtr<GameCenter::InformationCategory> candidate = hub->mediaCategoryList.At(i);
        if (candidate && !candidate->commonFlag) {
            category = candidate;
            break;
        }
    }
    std::vector<std::string> symbols;
    if (category && category->views.Count() == 0) {
        int loadedPage = 0;
        {
            CS_AutoLock guard(hub->mediaCategoryList.lock);
            loadedPage = category->loadedPage;
        }
        // The first page came back without items: asking again would be answered at once, and again.
        if (loadedPage < 1) {
            hub->RequestMediaList(category->id, 1, kPageSize, {}, GetClassName(), true);
            return;
        }
    } else if (category) {
        symbols = MediaItemStocks(*category);
    }
    list->ClearRows();
    list->SetStockList(symbols);
    std::printf("%s: %zu stocks of the media items\n", GetClassName().c_str(), symbols.size());
}
