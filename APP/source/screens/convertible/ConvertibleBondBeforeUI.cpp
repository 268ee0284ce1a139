#include "screens/convertible/ConvertibleBondBeforeUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/ControlHandlers.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/convertible/TitleColumnShares.h"
#include "screens/stock/ViewStockUI.h"
#include "shell/ShellEvents.h"
#include "shell/TradingTime.h"
#include "stream/DravelStock.h"
#include "stream/StreamEvents.h"
#include "ui/MainFrameHost.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

// Exit, Logout and Search.
constexpr int kToolbarButtons = 13;
constexpr float kNextFrame = 0.001f;
constexpr int kMarketDataToken = 1;
constexpr int kMatchMode = 4;

bool TradingDay()
{
    const GameCenter* hub = MainHub();
    return hub && hub->TradesToday();
}

} // namespace

ConvertibleBondBeforeUI::ConvertibleBondBeforeUI() = default;

ConvertibleBondBeforeUI::~ConvertibleBondBeforeUI() = default;

void ConvertibleBondBeforeUI::OnCreate(UICreateContext& context)
{
    ViewPageframeUI::OnCreate(context);
    BindListControls({ .pressed = [this](int x, int y) { OnListPressed(x, y); },
        .released = [this](int x, int y) { OnListReleased(x, y); },
        .paint = [this](VC_Control* panel) { DrawRows(panel); } });
    char name[32];
    for (int i = 0; i < GetTypeButtonCount(); ++i) {
        std::snprintf(name, sizeof name, "FuncButton%d", i);
        VC_Button*& button = funcButtons[static_cast<std::size_t>(i)];
        button = BindControlAs<VC_Button>(*this, name);
        InstallHandlers(button, [this](ControlHandlers& h) {
            h.OnMouseUp = [this](VC_Control* c, int, int, int) { OnFuncButton(c); };
        });
        std::snprintf(name, sizeof name, "TitleListBox%d", i);
        titleLists[static_cast<std::size_t>(i)] = BindControlAs<VC_Listbox>(*this, name);
    }
    for (int i = 0; i < GetColumnCount(); ++i) {
        std::snprintf(name, sizeof name, "SortButton%d", i);
        VC_Button*& button = sortButtons[static_cast<std::size_t>(i)];
        button = BindControlAs<VC_Button>(*this, name);
        OnControlClick(button, [this](VC_Control* c) { OnSortButton(c); });
    }
    std::vector<std::pair<std::string, const VC_Control*>> required { { "PlusButton", plusButton } };
    for (int i = 0; i < GetTypeButtonCount(); ++i) {
        required.emplace_back("FuncButton" + std::to_string(i), funcButtons[static_cast<std::size_t>(i)]);
        required.emplace_back("TitleListBox" + std::to_string(i), titleLists[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i < GetColumnCount(); ++i)
        required.emplace_back("SortButton" + std::to_string(i), sortButtons[static_cast<std::size_t>(i)]);
    for (int i = 0; i <= 13; ++i) {
        if (i != 12)
            required.emplace_back("PageButton" + std::to_string(i), GetTabButton(i));
    }
    RefuseWithoutControls(std::move(required));
}

void ConvertibleBondBeforeUI::OnClose()
{
    ClearRows();
    ViewPageframeUI::OnClose();
}

void ConvertibleBondBeforeUI::OnShow(bool shown)
{
    if (!shown) {
        ViewPageframeUI::OnShow(false);
        typeTab = 0;
        return;
    }
    ShowAsListPage(kToolbarButtons);
    strategyRequestDelay = 0;
    resortDelay = 0;
    quoteBatch.Stop();
    ShowControl(addButton, true);
    GameCenter* hub = Hub();
    if (hub && hub->cbLogicToken.Get().empty()) {
        hub->RequestCbLogicAuth(GetClassName());
        return;
    }
    OnFuncButton(funcButtons[static_cast<std::size_t>(funcIndex)]);
    SelectTypeTab(typeButtons[static_cast<std::size_t>(typeTab)]);
}

void ConvertibleBondBeforeUI::OnFuncButton(VC_Control* control)
{
    const int pressed = PressOneOf(std::span(funcButtons).first(static_cast<std::size_t>(GetTypeButtonCount())), control);
    for (VC_Button* button : sortButtons)
        ShowControl(button, false);
    ShowControl(sortButtons[0], true);
    if (pressed < 0)
        return;
    funcIndex = pressed;
    ClearRows();
    strategyRequestDelay = kNextFrame;
    typeCode = funcButtons[static_cast<std::size_t>(pressed)]->GetHint();
    LayoutColumns();
}

void ConvertibleBondBeforeUI::SelectTypeTab(VC_Control* control)
{
    PressOneOf(typeButtons, control);
    typeTab = control && control == typeButtons[1] ? 1 : 0;
    for (VC_Control* hidden : { listPanel, itemListPanel, static_cast<VC_Control*>(scrollBar) })
        ShowControl(hidden, false);
    ViewStockUI* list = GetStockList();
    if (typeTab == 1) {
        SortRows();
        ShowControl(arrowButton, false);
        ShowControl(noDataLabel, false);
        for (VC_Button* button : sortButtons)
            ShowControl(button, false);
        for (VC_Listbox* title : titleLists)
            ShowControl(title, false);
        std::vector<std::string> texts;
        for (const auto& row : rows) {
            if (row->shown)
                texts.insert(texts.end(), { row->stockSymbol, row->code, row->name, row->dateReached ? "1" : "0",
                                              row->BondPriceText(), row->text10006 });
        }
        if (list) {
            list->LoadConvertibleBondRows(texts);
            PlaceStockList();
        }
        BuildTabs(ProductMode());
        SelectAnalysisTab(GetTabButton(13));
        return;
    }
    for (VC_Control* shown : { listPanel, itemListPanel, static_cast<VC_Control*>(scrollBar) })
        ShowControl(shown, true);
    for (VC_Listbox* title : titleLists)
        ShowControl(title, false);
    ShowControl(titleLists[static_cast<std::size_t>(funcIndex)], true);
    LayoutColumns();
    SortRows();
    if (list) {
        list->LoadConvertibleBondRows({});
        list->SetVisible(false);
    }
    SelectAnalysisTab(nullptr);
    HideAnalysisTabs();
}

void ConvertibleBondBeforeUI::RequestStrategy()
{
    // Without a list chosen there is nothing to ask for: the first function button asks.
    GameCenter* hub = Hub();
    if (hub && !typeCode.empty())
        hub->RequestCbLogicStrategy(typeCode, replies.Tag(), true);
}

void ConvertibleBondBeforeUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int error = static_cast<int>(message.param1);
    switch (message.id) {
    case EventStockStreamReady:
        for (const auto& row : rows) {
            if (row->subscriptionId == message.text) {
                RefreshStock(*row);
                row->quoteDelay = kQuoteDelay;
            }
        }
        break;
    case EventStockStreamError:
        // The pool takes the held symbols again when it is back; the rows read their records anew.
        for (const auto& row : rows)
            row->subscriptionId.clear();
        break;
    case EventMatchReady4:
        if (error == 0) {
            quoteRetry.Answered();
            if (std::exchange(rowsToRenew, false) || rows.empty()) {
                BuildQuoteTextMap();
                BuildRows();
            } else {
                ApplyMatchQuotes();
            }
        } else if (error == 401) {
            quotesAwaitToken = rows.empty();
            if (GameCenter* hub = Hub())
                hub->RenewRefusedToken(kMarketDataToken, GetClassName());
        } else if (rows.empty()) {
            // Refused first quotes leave no row to ask again: the list and its quotes are asked
            // again at the pace.
            quoteRetry.Arm(strategyRequestDelay);
        }
        break;
    case EventAuthTokenReady:
        // The first quotes refused for want of a token leave no rows and no row asks again: the new
        // token asks for the list's quotes again.
        if (error == 0 && std::exchange(quotesAwaitToken, false) && rows.empty())
            BuildQuoteRequest();
        break;
    case EventCbLogicTokenReady:
        if (error == 0) {
            // A page shown before the token existed chose no list yet: it takes the current one.
            if (typeCode.empty())
                OnFuncButton(funcButtons[static_cast<std::size_t>(funcIndex)]);
            strategyRequestDelay = kNextFrame;
        }
        break;
    case EventCbStrategyReady:
        if (!replies.IsOwn(message))
            break;
        if (error == 0) {
            listRetry.Answered();
            BuildQuoteRequest();
        } else if (error == 401) {
            if (GameCenter* hub = Hub())
                hub->RequestCbLogicAuth(GetClassName());
        } else {
            // Asked again at the pace; the first refusal of a run is told, not each one after it.
            if (listRetry.Fresh())
                ShowErrorCode(error);
            listRetry.Arm(strategyRequestDelay);
        }
        handled = true;
        break;
    case EventDailyReset:
        strategyRequestDelay = kNextFrame;
        for (const auto& row : rows)
            row->subscriptionId.clear();
        break;
    default:
        break;
    }
    if (!handled)
        ViewPageframeUI::OnEvent(message, handled);
    // The frame builds its tabs anew on a refreshed stock table; the list has none.
    if (message.id == EventStockPresetsRefreshed && typeTab == 0)
        HideAnalysisTabs();
}

void ConvertibleBondBeforeUI::Update(float seconds)
{
    ViewPageframeUI::Update(seconds);
    if (strategyRequestDelay > 0) {
        strategyRequestDelay -= seconds;
        if (strategyRequestDelay <= 0)
            RequestStrategy();
    }
    UpdateRowQuotes(seconds);
    const std::string body = quoteBatch.Tick(seconds);
    if (!body.empty()) {
        if (GameCenter* hub = Hub())
            hub->RequestMatch(body, kMatchMode, false, GetClassName());
    }
    if (resortDelay > 0) {
        resortDelay -= seconds;
        if (resortDelay <= 0) {
            const int position = GetScrollPosition();
            SortRows();
            if (scrollBar)
                scrollBar->SetPosition(std::min(position, scrollBar->GetMax()));
        }
    }
}

void ConvertibleBondBeforeUI::UpdateRowQuotes(float seconds)
{
    for (const auto& owned : rows) {
        CBListingRow& row = *owned;
        if (!row.onScreen)
            continue;
        // The rows' quotes go through the page's set, which lets go of them when the page hides;
        // they are taken every frame, as the page frame lets go of every other symbol's keys when it
        // opens a stock.
        const bool fresh = row.subscriptionId.empty();
        row.subscriptionId = Subscriptions().Quote(row.stockSymbol);
        if (fresh) {
            // A quote the stream brought already (another screen holds the stock) shows at once.
            if (const DravelStock* record = Subscriptions().Stock(row.stockSymbol); record && !record->IsEmpty())
                RefreshStock(row);
            row.noQuoteSeconds = 0;
            continue;
        }
        if (row.quoteDelay > 0) {
            row.quoteDelay -= seconds;
            if (row.quoteDelay <= 0 && quoteBatch.Add(row.code)) {
                quoteBatch.SendThisFrame(seconds);
                return;
            }
        }
        if (!row.hasQuote) {
            row.noQuoteSeconds += seconds;
            // A stream silent too long in the session is given back and taken again on the next
            // frame; outside it the silent stock stays taken and its count starts over, instead of
            // being given back and taken again every 10 s through the night.
            if (row.noQuoteSeconds > kStaleSeconds && !NextSessionPollRound(true, TradingDay(), 13, 35, kStaleSeconds).ask)
                row.noQuoteSeconds = 0;
            if (row.noQuoteSeconds > kStaleSeconds) {
                ReleaseRowSymbol(row.stockSymbol);
                row.subscriptionId.clear();
            }
        }
    }
}

void ConvertibleBondBeforeUI::ApplyTitleWidths()
{
    for (VC_Listbox* title : titleLists)
        ApplyColumnShares(title);
}

void ConvertibleBondBeforeUI::FitToMainFrame()
{
    if (!bgPanel)
        return;
    FitListPanels(false);
    ApplyTitleWidths();
    LayoutRows();
    if (typeButtons[0] && typeButtons[0]->IsDown()) {
        LayoutColumns();
        if (sortColumn >= 0 && sortColumn < GetColumnCount() && sortState != 2)
            PlaceArrow();
    } else if (typeButtons[1] && typeButtons[1]->IsDown()) {
        if (ViewStockUI* list = GetStockList())
            list->SetVisible(true);
    }
    PlaceStockListOnPanel();
    PlaceShownTabScreen();
}
