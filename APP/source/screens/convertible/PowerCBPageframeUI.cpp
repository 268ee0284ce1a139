#include "screens/convertible/PowerCBPageframeUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/ControlHandlers.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Button.h"
#include "screens/convertible/BondPageTabs.h"
#include "screens/stock/ViewStockUI.h"
#include "shell/ShellEvents.h"
#include "shell/TextSplitter.h"
#include "ui/ScreenControls.h"

#include <cstdio>

PowerCBPageframeUI::PowerCBPageframeUI()
{
    // The strategy buttons fill the list; the frame's timed signal requests stay off.
    strategyFeedEnabled = false;
}

void PowerCBPageframeUI::OnCreate(UICreateContext& context)
{
    ViewPageframeUI::OnCreate(context);
    m_infoButton = BindControl(*this, "InfoButton");
    ShowControl(m_infoButton, false);
    OnControlClick(m_infoButton, [](VC_Control*) { });
    char name[32];
    std::string missing;
    for (int i = 0; i < kStrategyCount; ++i) {
        std::snprintf(name, sizeof name, "FuncButton%d", i);
        VC_Button*& button = m_strategyButtons[static_cast<std::size_t>(i)];
        button = BindControlAs<VC_Button>(*this, name);
        if (!button)
            missing += std::string(missing.empty() ? "" : ", ") + name;
        InstallHandlers(button, [this](ControlHandlers& h) {
            h.OnMouseUp = [this](VC_Control* c, int, int, int) { SelectStrategy(c); };
        });
    }
    if (!bgPanel)
        missing += std::string(missing.empty() ? "" : ", ") + "BgPanel";
    if (!missing.empty())
        RefuseCreate("the layout lacks " + missing);
}

void PowerCBPageframeUI::OnShow(bool shown)
{
    if (!shown) {
        ViewPageframeUI::OnShow(false);
        return;
    }
    ShowListPage(0);
    largeTradeCountdown = 0;
}

void PowerCBPageframeUI::OnEnter()
{
    SelectAnalysisTab(GetTabButton(currentTabIndex));
    ClearHtmlViewer(descriptionViewer);
    OpenSymbol({}, {});
    SelectStrategy(m_strategyButtons[static_cast<std::size_t>(m_strategyIndex)]);
}

void PowerCBPageframeUI::SelectStrategy(VC_Control* control)
{
    const int pressed = PressOneOf(m_strategyButtons, control);
    if (pressed < 0)
        return;
    m_strategyIndex = pressed;
    m_replies.NewSelection();
    const std::string& code = m_strategyButtons[static_cast<std::size_t>(pressed)]->GetHint();
    ViewStockUI* list = GetStockList();
    GameCenter* hub = Hub();
    // A button without a strategy code has nothing to ask for; another strategy's bonds never stand
    // under this one's button while its own are on their way.
    if (!hub || code.empty()) {
        if (list)
            list->SetStockList({});
        return;
    }
    if (list)
        list->ShowLoading();
    m_awaitsToken = !hub->RequestCbBrokerStrategy(code, m_replies.Tag(), true);
}

void PowerCBPageframeUI::OnStrategyStocksReady(const std::string& symbols)
{
    ViewStockUI* list = GetStockList();
    if (!list)
        return;
    const TextSplitter pieces(symbols, ',');
    list->SetStockList(pieces.Pieces());
    std::printf("bond strategy %s: %zu stocks\n", m_strategyButtons[static_cast<std::size_t>(m_strategyIndex)]->GetHint().c_str(),
        pieces.Pieces().size());
    std::fflush(stdout);
}

void PowerCBPageframeUI::OnEvent(const UiMessage& message, bool& handled)
{
    // Another page's reply (the bond list pages ask the same service) is left alone; the reply of a
    // strategy left since is not applied.
    if (message.id == EventCbStrategyReady) {
        if (!m_replies.IsOwn(message))
            return;
        if (!m_replies.IsCurrent(message)) {
            std::printf("bond strategy: a reply of a strategy left since is dropped\n");
            handled = handled || IsVisible();
            return;
        }
    }
    if (!IsVisible())
        return;
    if (message.id == EventCbStrategyReady) {
        const int error = static_cast<int>(message.param1);
        if (error == 0) {
            OnStrategyStocksReady(message.body);
        } else if (error == 401) {
            m_awaitsToken = true;
            if (GameCenter* hub = Hub())
                hub->RequestCbLogicAuth(GetClassName());
        } else {
            ShowListError(error);
        }
        handled = true;
        return;
    }
    if (message.id == EventCbLogicTokenReady && message.param1 == 0 && m_awaitsToken)
        SelectStrategy(m_strategyButtons[static_cast<std::size_t>(m_strategyIndex)]);
    // The strategy picks the day's stocks: a page kept over the daily reset asks for the new day's,
    // as a page opened then does, instead of keeping the day before's.
    if (message.id == EventDailyReset)
        SelectStrategy(m_strategyButtons[static_cast<std::size_t>(m_strategyIndex)]);
    if (!handled)
        ViewPageframeUI::OnEvent(message, handled);
}

void PowerCBPageframeUI::SelectGroup(PageframeGroupItem*)
{
    // The page builds no groups; a group chosen through the frame only lets go of its stock (the
    // streams and their records stay for the other screens that show them).
    currentSymbol.clear();
    if (ViewStockUI* list = GetStockList())
        list->SetCurrentSymbol({});
}

void PowerCBPageframeUI::Refresh()
{
    currentGroup = nullptr;
    openedStock.reset();
    ReloadGroups();
}

void PowerCBPageframeUI::FitToMainFrame()
{
    FitListPage();
    BuildTabs(ProductMode());
}

void PowerCBPageframeUI::BuildTabs(int productMode)
{
    ViewPageframeUI::BuildTabs(productMode);
    PackBondPageTabs(*this, plusButton);
}
