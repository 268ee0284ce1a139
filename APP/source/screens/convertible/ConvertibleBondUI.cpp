#include "screens/convertible/ConvertibleBondUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/stock/ViewStockUI.h"
#include "shell/ShellEvents.h"
#include "shell/TradingTime.h"
#include "stream/DravelFutureStomp.h"
#include "stream/FutureMessageTarget.h"
#include "stream/DravelStock.h"
#include "stream/StreamEvents.h"
#include "Plinth/ui/ControlHandlers.h"
#include "ui/MainFrameHost.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/UiMessage.h"

#include <cstdio>
#include <utility>

namespace {

// Exit, Logout and Search.
constexpr int kToolbarButtons = 13;
constexpr float kNextFrame = 0.001f;
constexpr int kMarketDataToken = 1;

bool TradingDay()
{
    const GameCenter* hub = MainHub();
    return hub && hub->TradesToday();
}

} // namespace

ConvertibleBondUI::ConvertibleBondUI() = default;

ConvertibleBondUI::~ConvertibleBondUI() = default;

void ConvertibleBondUI::OnCreate(UICreateContext& context)
{
    ViewPageframeUI::OnCreate(context);
    BindListControls({ .pressed = [this](int x, int y) { OnListPressed(x, y); },
        .released = [this](int x, int y) { OnRowClicked(x, y); },
        .paint = [this](VC_Control*) { DrawRows(); } });
    newPanel = BindControl(*this, "NewPanel");
    titlePanel = BindControl(*this, "TitlePanel");
    char name[32];
    for (std::size_t i = 0; i < titleLabels.size(); ++i) {
        std::snprintf(name, sizeof name, "TitleLabel%zu", i);
        titleLabels[i] = BindControlAs<VC_Label>(*this, name);
    }
    searchButton = BindControl(*this, "SearchButton");
    OnControlClick(searchButton, [this](VC_Control*) { RunSearch(); });
    searchEdit = BindControlAs<VC_Edit>(*this, "SearchEdit");
    InstallHandlers(searchEdit, [this](ControlHandlers& h) {
        h.OnMouseDown = [this](VC_Control*, int, int, int) { OnSearchEditPressed(); };
        h.OnKeyDown = [this](VC_Control*, int key) { OnSearchKeyDown(key); };
        h.OnChange = [this](VC_Control*) { UpdateSearchList(); };
    });
    // The bond search takes over the frame's suggestion list: the frame's own handlers go.
    suggestionList = BindControlAs<VC_Listbox>(*this, "SearchListBox");
    searchListBox = nullptr;
    InstallHandlers(suggestionList, [this](ControlHandlers& h) {
        void* owner = h.userData;
        h = ControlHandlers {};
        h.userData = owner;
        h.OnMouseDown = [this](VC_Control*, int, int, int) { OnSearchListPressed(); };
    });
    for (VC_Control* stamp : { newPanel, static_cast<VC_Control*>(suggestionList) })
        ShowControl(stamp, false);
    for (VC_Label* title : titleLabels)
        ShowControl(title, false);
    RefuseWithoutControls({ { "TitlePanel", titlePanel }, { "NewPanel", newPanel } });
}

void ConvertibleBondUI::OnClose()
{
    ClearRows();
    ViewPageframeUI::OnClose();
}

void ConvertibleBondUI::BuildTabs(int productMode)
{
    if (typeTab == 1)
        BondListPage::BuildTabs(productMode);
}

void ConvertibleBondUI::OnShow(bool shown)
{
    if (!shown) {
        ViewPageframeUI::OnShow(false);
        typeTab = 0;
        sortColumn = -1;
        return;
    }
    ShowAsListPage(kToolbarButtons);
    quoteRestartDelay = 0;
    secondaryDelay = 0;
    quoteBatch.Stop();
    ShowControl(addButton, true);
    ShowControl(noDataLabel, false);
    GameCenter* hub = Hub();
    if (hub && hub->cbLogicToken.Get().empty()) {
        hub->RequestCbLogicAuth(GetClassName());
        return;
    }
    SelectTypeTab(typeButtons[static_cast<std::size_t>(typeTab)]);
    quoteRestartDelay = kNextFrame;
}

void ConvertibleBondUI::Update(float seconds)
{
    ViewPageframeUI::Update(seconds);
    if (quoteRestartDelay > 0) {
        quoteRestartDelay -= seconds;
        if (quoteRestartDelay <= 0)
            BuildQuoteRequest();
    }
    UpdateRowQuotes(seconds);
    const std::string body = quoteBatch.Tick(seconds);
    if (!body.empty()) {
        if (GameCenter* hub = Hub())
            hub->RequestMatch(body, 4, false, GetClassName());
    }
    if (secondaryDelay > 0)
        secondaryDelay -= seconds;
}

void ConvertibleBondUI::UpdateRowQuotes(float seconds)
{
    for (const auto& owned : rows) {
        CBRow& row = *owned;
        if (!row.drawn)
            continue;
        // The rows' streams go through the page's set, which lets go of them when the page hides;
        // they are taken every frame, as the page frame lets go of every other symbol's keys when it
        // opens a stock.
        const bool fresh = row.stockSubscriptionId.empty();
        row.stockSubscriptionId = Subscriptions().Quote(row.stockId);
        if (fresh) {
            // A quote the stream brought already (another screen holds the stock) shows at once.
            if (const DravelStock* record = Subscriptions().Stock(row.stockId); record && !record->IsEmpty()) {
                ApplyStockQuote(row);
                row.BuildMarks();
                row.matchDelay = kMatchDelay;
            }
            row.staleTime = 0;
        } else {
            if (row.matchDelay > 0) {
                row.matchDelay -= seconds;
                if (row.matchDelay <= 0 && quoteBatch.Add(row.code)) {
                    quoteBatch.SendThisFrame(seconds);
                    return;
                }
            }
            if (!row.stockQuoted) {
                row.staleTime += seconds;
                // A stream silent too long in the session is given back and taken again on the
                // next frame; outside it the silent stock stays taken and its count starts over,
                // instead of being given back and taken again every 10 s through the night.
                if (row.staleTime > kStaleSeconds && !NextSessionPollRound(true, TradingDay(), 13, 35, kStaleSeconds).ask)
                    row.staleTime = 0;
                if (row.staleTime > kStaleSeconds) {
                    ReleaseRowSymbol(row.stockId);
                    row.stockSubscriptionId.clear();
                }
            }
        }
        if (!row.futureDestination.empty()) {
            const bool freshFuture = row.futureSubscriptionId.empty();
            row.futureSubscriptionId = Subscriptions().Future(row.futureName, row.futureDestination);
            if (freshFuture && DravelFutureStomp::FindSubscription(row.futureDestination))
                ApplyFutureQuote(row);
        }
    }
}

void ConvertibleBondUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    switch (message.id) {
    case EventFutureMessageReady: {
        FutureMessageTarget target(message.text);
        for (const auto& row : rows) {
            if (!row->futureSubscriptionId.empty() && target.IsOf(row->futureSubscriptionId, row->futureDestination)) {
                ApplyFutureQuote(*row);
                break;
            }
        }
        break;
    }
    case EventFutureStreamError:
        for (const auto& row : rows)
            row->futureSubscriptionId.clear();
        break;
    case EventStockStreamReady:
        for (const auto& row : rows) {
            if (row->stockSubscriptionId == message.text) {
                ApplyStockQuote(*row);
                row->matchDelay = kMatchDelay;
            }
        }
        break;
    case EventStockStreamError:
        // The pool takes the held symbols again when it is back; the rows read their records anew.
        for (const auto& row : rows)
            row->stockSubscriptionId.clear();
        break;
    case EventMatchReady4:
        if (message.param1 == 0) {
            // The lecturer pages' rows and quotes go by their own document's replies.
            if (RowsComeFromBondTable())
                quoteRetry.Answered();
            const bool renew = RowsComeFromBondTable() && std::exchange(rowsToRenew, false);
            if (!rows.empty() && !renew) {
                ApplyMatchQuotes();
            } else {
                BuildQuoteTextMap();
                BuildRows();
            }
        } else if (message.param1 == 401) {
            quotesAwaitToken = rows.empty();
            if (GameCenter* hub = Hub())
                hub->RenewRefusedToken(kMarketDataToken, GetClassName());
        } else if (RowsComeFromBondTable() && rows.empty()) {
            // Refused first quotes leave no row to ask again: every bond is asked again at the pace.
            quoteRetry.Arm(quoteRestartDelay);
        }
        break;
    case EventAuthTokenReady:
        // The first quotes refused for want of a token leave no rows and no row asks again: the new
        // token asks for them as the showing did.
        if (message.param1 == 0 && std::exchange(quotesAwaitToken, false) && rows.empty() && quoteRestartDelay <= 0)
            quoteRestartDelay = kNextFrame;
        break;
    case EventCbLogicTokenReady:
        // A page shown before the token existed goes on as if it had been there.
        if (message.param1 == 0 && rows.empty() && quoteRestartDelay <= 0) {
            SelectTypeTab(typeButtons[static_cast<std::size_t>(typeTab)]);
            quoteRestartDelay = kNextFrame;
        }
        break;
    case EventDailyReset:
        // A bond past its expiry or listed today, or one the bond table gained, since the rows
        // were made: the next quotes make them anew.
        rowsToRenew = RowsComeFromBondTable() && !rows.empty();
        quoteRestartDelay = kNextFrame;
        for (const auto& row : rows) {
            row->stockSubscriptionId.clear();
            row->futureSubscriptionId.clear();
        }
        break;
    default:
        break;
    }
    if (!handled)
        ViewPageframeUI::OnEvent(message, handled);
    // The frame builds its tabs anew on a refreshed stock table; the list has none.
    if (message.id == EventStockPresetsRefreshed && typeTab == 0)
        HideAnalysisTabs();
    // The bond table the rows come from may have been replaced: the rows are made anew from it.
    if (message.id == EventStockPresetsRefreshed && RowsComeFromBondTable() && !rows.empty()) {
        rowsToRenew = true;
        quoteRestartDelay = kNextFrame;
    }
}

void ConvertibleBondUI::SelectTypeTab(VC_Control* button)
{
    for (std::size_t i = 0; i < typeButtons.size(); ++i) {
        if (typeButtons[i])
            typeButtons[i]->SetDown(typeButtons[i] == button);
    }
    typeTab = button && button == typeButtons[1] ? 1 : 0;
    for (VC_Control* control : { listPanel, itemListPanel, titlePanel, static_cast<VC_Control*>(scrollBar),
             static_cast<VC_Control*>(noDataLabel) })
        ShowControl(control, false);
    if (searchButton) {
        for (VC_Control* control :
            { searchButton, static_cast<VC_Control*>(searchEdit), static_cast<VC_Control*>(suggestionList) })
            ShowControl(control, false);
    }
    if (typeTab == 1) {
        ShowStockTab();
        return;
    }
    if (searchButton) {
        ShowControl(searchButton, true);
        ShowControl(searchEdit, true);
    }
    for (VC_Control* control : { listPanel, itemListPanel, titlePanel, static_cast<VC_Control*>(scrollBar) })
        ShowControl(control, true);
    SortRows();
    if (ViewStockUI* list = GetStockList()) {
        list->LoadConvertibleBondRows({});
        list->SetVisible(false);
    }
    SelectAnalysisTab(nullptr);
    HideAnalysisTabs();
}

void ConvertibleBondUI::ShowStockTab()
{
    SortRows();
    std::set<std::string> stocks;
    for (const auto& row : rows) {
        if (row->shown)
            stocks.insert(row->stockId);
    }
    std::vector<std::string> texts;
    for (const auto& row : rows) {
        if (!stocks.contains(row->stockId))
            continue;
        texts.insert(texts.end(),
            { row->stockId, row->code, row->name, row->listed ? "1" : "0", row->BondPriceText(), row->receiveDate });
    }
    ViewStockUI* list = GetStockList();
    if (!list)
        return;
    list->LoadConvertibleBondRows(texts);
    PlaceStockList();
    BuildTabs(ProductMode());
    VC_Button* tab = GetTabButton(13);
    SelectAnalysisTab(tab ? tab : GetTabButton(0));
}

void ConvertibleBondUI::FitToMainFrame()
{
    if (!bgPanel)
        return;
    FitListPanels(true);
    if (titlePanel) {
        int x = titlePanel->GetLeft();
        for (VC_Label* title : titleLabels) {
            if (!title)
                continue;
            title->SetLeft(x);
            x += title->GetWidth();
        }
    }
    LayoutRows();
    PlaceStockListOnPanel();
    PlaceShownTabScreen();
}
