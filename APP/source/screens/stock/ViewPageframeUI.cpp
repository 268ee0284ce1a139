// The stock page frame's life: its controls and analysis screens, its show and hide, the first
// frame after a show, the per-frame update with its request countdowns, and its buttons.
#include "screens/stock/ViewPageframeUI.h"

#include "data/GameCenter.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/Desktop.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/dialogs/ManualUI.h"
#include "screens/stock/AnalysisTabFactory.h"
#include "screens/stock/AnalysisTabLists.h"
#include "screens/stock/PendingTabUI.h"
#include "screens/stock/ViewStockUI.h"
#include "shell/MainWindow.h"
#include "shell/StringPreset.h"
#include "shell/TradingTime.h"
#include "stream/DravelStock.h"
#include "stream/DravelStockStomp.h"
#include "stream/SubscriptionHub.h"
#include "stream/TukExponentStompClient.h"
#include "ui/OwnScreenMessage.h"
#include "ui/QuoteHours.h"
#include "ui/MainFrameHost.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"

namespace {

constexpr int kTaiexDestinationText = 3003;
constexpr int kTpexDestinationText = 3006;
// Exit, Logout, Search and LookAt; the list pages without groups leave LookAt out.
constexpr int kToolbarButtons = 29;
constexpr int kListPageToolbarButtons = 13;
constexpr float kArm = 0.1f;
constexpr float kMinuteBarPeriod = 15.0f;
constexpr float kEstimatedVolumePeriod = 60.0f;
constexpr float kStreamSilenceLimit = 10.0f;

MainFrameHost* Frame()
{
    return GetMainFrameHost();
}

// Counts a countdown down; true once, on the frame it runs out.
bool CountDown(float& countdown, float seconds)
{
    if (countdown <= 0)
        return false;
    countdown -= seconds;
    return countdown <= 0;
}

// Disposes of a screen the frame made: a loaded one is closed and goes to its manager (as does one
// already closing), one never loaded is the frame's to delete.
template <typename Screen>
void DisposeScreen(Screen*& screen)
{
    if (!screen)
        return;
    if (screen->IsLoaded())
        screen->Close();
    else if (!screen->IsClosing())
        delete screen;
    screen = nullptr;
}

} // namespace

ViewPageframeUI::ViewPageframeUI()
{
    marketIndex1.destination = GetString(kTaiexDestinationText);
    marketIndex2.destination = GetString(kTpexDestinationText);
}

ViewPageframeUI::~ViewPageframeUI()
{
    // OnClose has disposed of the screens of a frame that was loaded; one never loaded made none.
    for (auto& [name, slot] : tabScreens)
        DisposeScreen(slot.screen);
    DisposeScreen(stockList);
}

int ViewPageframeUI::ProductMode()
{
    GameCenter* hub = MainHub();
    return hub ? hub->productType : -1;
}

GameCenter* ViewPageframeUI::Hub()
{
    return CurrentHub();
}

bool ViewPageframeUI::IsTradingDay()
{
    GameCenter* hub = MainHub();
    return hub && hub->TradesToday();
}

void ViewPageframeUI::EnableProductOneFeeds()
{
    MainFrameHost* frame = Frame();
    if (!frame)
        return;
    frame->EnableLongShortWarningFeed();
    frame->EnableInfantryFeeds();
    frame->EnableTurnoverKamaFeeds();
    frame->EnableVolumeEnergyFeed();
    frame->EnableDailyVEFeeds();
}

void ViewPageframeUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindControls();
    context.anchor = GetLayout().FindObject("BgPanel");
    CMessageBoxUI::CreateFor(*this, context);
    CreateAnalysisScreens();
    tabEntries.clear();
    for (int i = 0; i <= kTabButtonCount; ++i) {
        if (VC_Button* button = tabButtons[static_cast<std::size_t>(i)])
            tabEntries.push_back({ 0, 0, button, button->GetHint() });
    }
    // A tab still to come shows its button's caption as its title.
    for (const TabEntry& entry : tabEntries) {
        auto found = tabScreens.find(entry.className);
        if (auto* pending = found != tabScreens.end() ? dynamic_cast<PendingTabUI*>(found->second.screen) : nullptr)
            pending->SetTitle(entry.button->GetCaption());
    }
    if (groupListBox)
        AddWheelScroll(groupListBox, &groupListBox->GetVScrollBar());
    if (searchListBox)
        AddWheelScroll(searchListBox, &searchListBox->GetVScrollBar());
}

void ViewPageframeUI::BindControls()
{
    const auto bind = [this](const char* name) { return BindControl(*this, name); };
    const auto onMouseUp = [](VC_Control* control, std::function<void(VC_Control*)> handler) {
        if (!control)
            return;
        ControlHandlers handlers = control->GetHandlers();
        handlers.OnMouseUp = [handler = std::move(handler)](VC_Control* sender, int, int, int) { handler(sender); };
        control->SetHandlers(handlers);
    };

    bgPanel = bind("BgPanel");
    bgBasePanel = bind("BgBasePanel");
    expPanel = bind("ExpPanel");
    editButton = bind("EditButton");
    OnControlClick(editButton, [this](VC_Control*) { OpenGroupEditor(); });
    // The button stands just left of the header with the stock's name: its hint goes to the left.
    if (editButton)
        Desktop::PlaceHintLeftOfPointer(editButton);
    groupButton = dynamic_cast<VC_Button*>(bind("GroupButton"));
    OnControlClick(groupButton, [this](VC_Control*) { OnGroupButtonClick(); });
    groupOpenButton = dynamic_cast<VC_Button*>(bind("GroupOpenButton"));
    groupListBox = dynamic_cast<VC_Listbox*>(bind("GroupListBox"));
    if (groupListBox) {
        ControlHandlers handlers = groupListBox->GetHandlers();
        handlers.OnMouseDown = [this](VC_Control*, int, int, int) { OnGroupPicked(); };
        groupListBox->SetHandlers(handlers);
        groupListBox->Hide();
    }
    stockListPanel = bind("StockListPanel");
    limitPanel = bind("LimitPanel");
    descriptionViewer = dynamic_cast<VC_HTMLViewer*>(bind("DescriptionViewer"));
    if (descriptionViewer) {
        ControlHandlers handlers = descriptionViewer->GetHandlers();
        handlers.OnLinkClick = [this](VC_Control* sender, const std::string& link) { OnLinkClicked(sender, link); };
        descriptionViewer->SetHandlers(handlers);
    }
    addPanel = bind("AddPanel");
    addEdit = dynamic_cast<VC_Edit*>(bind("AddEdit"));
    if (addEdit) {
        ControlHandlers handlers = addEdit->GetHandlers();
        handlers.OnMouseDown = [this](VC_Control*, int, int, int) { OnSearchMouseDown(); };
        handlers.OnKeyDown = [this](VC_Control*, int key) { OnSearchKeyDown(key); };
        handlers.OnChange = [this](VC_Control*) { OnSearchTextChanged(); };
        addEdit->SetHandlers(handlers);
    }
    searchListBox = dynamic_cast<VC_Listbox*>(bind("SearchListBox"));
    onMouseUp(searchListBox, [this](VC_Control*) { OnSearchListMouseUp(); });
    ShowControl(searchListBox, false);
    addButton = bind("AddButton");
    OnControlClick(addButton, [this](VC_Control*) { OnAddButtonClick(); });
    ShowControl(addButton, false);
    backButton = bind("BackButton");
    OnControlClick(backButton, [this](VC_Control*) { OnBackButtonClick(); });
    for (int i = 0; i < kTabButtonCount; ++i) {
        auto* button = dynamic_cast<VC_Button*>(bind(("PageButton" + std::to_string(i)).c_str()));
        tabButtons[static_cast<std::size_t>(i)] = button;
        onMouseUp(button, [this](VC_Control* sender) { SelectAnalysisTab(sender); });
    }
    for (int i = 0; i < kRankButtonCount; ++i) {
        auto* rank = dynamic_cast<VC_Button*>(bind(("RankButton" + std::to_string(i)).c_str()));
        rankButtons[static_cast<std::size_t>(i)] = rank;
        OnControlClick(rank, [this](VC_Control* sender) { OnRankButtonClick(sender); });
        auto* arrow = dynamic_cast<VC_Button*>(bind(("ArrawButton" + std::to_string(i)).c_str()));
        arrowButtons[static_cast<std::size_t>(i)] = arrow;
        ShowControl(arrow, false);
    }
    topPanel = bind("TopPanel");
    auto* bondTab = dynamic_cast<VC_Button*>(bind("CbButton"));
    tabButtons[kBondTabSlot] = bondTab;
    onMouseUp(bondTab, [this](VC_Control* sender) { SelectAnalysisTab(sender); });
    // Trading from the page is not offered: the buttons stay hidden and do nothing.
    for (VC_Control** control : { &menuButton, &buyButton, &sellButton }) {
        const char* name = control == &menuButton ? "MenuButton" : control == &buyButton ? "BuyButton" : "SellButton";
        *control = bind(name);
        OnControlClick(*control, [](VC_Control*) { });
        ShowControl(*control, false);
    }
    plusButton = bind("PlusButton");
    OnControlClick(plusButton, [this](VC_Control*) { OpenAddStock(); });
    ShowControl(plusButton, false);
    stateButton = bind("StateButton");
    OnControlClick(stateButton, [this](VC_Control*) { OpenManual(); });
    viewButton = bind("ViewButton");
    OnControlClick(viewButton, [this](VC_Control*) { OnViewButtonClick(); });
}

void ViewPageframeUI::CreateAnalysisScreens()
{
    for (auto& [name, slot] : tabScreens)
        DisposeScreen(slot.screen);
    tabScreens.clear();
    for (const std::string& className : AnalysisScreenClasses())
        tabScreens[className] = { MakeAnalysisTab(className, *this), false };
}

ViewStockUI* ViewPageframeUI::GetStockList()
{
    if (!stockList)
        stockList = new ViewStockUI(this);
    if (!stockList->IsOpened()) {
        if (!stockList->Open(false)) {
            // A list that cannot load is its manager's to delete; the frame goes on without one.
            stockList = nullptr;
            return nullptr;
        }
        // A child screen: it stays in front of the frame and hides with it.
        GetChildren().Add(stockList);
    }
    return stockList;
}

CustomUI* ViewPageframeUI::GetTabScreen(const std::string& className) const
{
    auto found = tabScreens.find(className);
    return found == tabScreens.end() ? nullptr : found->second.screen;
}

VC_Button* ViewPageframeUI::GetTabButton(int slot) const
{
    if (slot < 0 || slot > kTabButtonCount)
        return nullptr;
    return tabButtons[static_cast<std::size_t>(slot)];
}

void ViewPageframeUI::OnShow(bool shown)
{
    if (!shown) {
        if (stockList) {
            stockList->ClearTopicItems();
            stockList->SetVisible(false);
        }
        SelectAnalysisTab(nullptr);
        return;
    }
    MainFrameHost* frame = Frame();
    if (frame) {
        frame->ToolbarNoOp(1);
        frame->SetToolbarButtons(kToolbarButtons);
        frame->ShowBottomBar(false);
        frame->SetTitle({});
    }
    FitToMainFrame();
    if (bgPanel)
        SetClientSize(bgPanel->GetWidth(), bgPanel->GetHeight());
    rememberedGroupId = frame ? frame->GetSelectedGroupId() : std::string();
    OpenSymbol({}, {});
    entered = false;
    largeTradeCountdown = 0;
    estimatedVolumeCountdown = 0;
    strategyCountdowns.fill(0);
    joker907Poll.Stop();
    openedFromList = false;
    marketIndex1.ClearAll();
    marketIndex2.ClearAll();
    marketIndex1.subscriptionId.clear();
    marketIndex2.subscriptionId.clear();
    if (ProductMode() == 1)
        EnableProductOneFeeds();
}

void ViewPageframeUI::ReleaseRowSymbol(const std::string& symbol)
{
    if (symbol != currentSymbol)
        Subscriptions().ReleaseSymbol(symbol);
}

void ViewPageframeUI::ShowListPage(int listFilter)
{
    if (MainFrameHost* frame = Frame()) {
        frame->ToolbarNoOp(1);
        frame->SetToolbarButtons(kListPageToolbarButtons);
        frame->ShowBottomBar(false);
        frame->SetTitle({});
    }
    FitToMainFrame();
    OpenSymbol({}, {});
    if (bgPanel)
        SetClientSize(bgPanel->GetWidth(), bgPanel->GetHeight());
    rememberedGroupId.clear();
    currentGroup = nullptr;
    ShowControl(addButton, true);
    entered = false;
    largeTradeCountdown = 0;
    if (ViewStockUI* list = GetStockList()) {
        list->SetCurrentSymbol({});
        list->SetFilterIndex(listFilter);
    }
    if (ProductMode() == 1)
        EnableProductOneFeeds();
}

void ViewPageframeUI::OnEnter()
{
    Refresh();
    SelectAnalysisTab(GetTabButton(currentTabIndex));
    MainFrameHost* frame = Frame();
    std::string pending = frame ? frame->GetPendingSymbol() : "";
    if (!pending.empty())
        frame->ClearPendingSymbol();
    else
        pending = symbolOnReturn;
    symbolOnReturn.clear();
    if (pending.empty())
        return;
    if (ViewStockUI* list = GetStockList()) {
        list->SelectSymbol(pending);
        // A list whose rows come after this (a sector's stocks, a group's) selects this stock's row
        // instead of its first.
        list->SetCurrentSymbol(pending);
    }
    OpenSymbol(pending, {});
}

void ViewPageframeUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (!entered) {
        OnEnter();
        entered = true;
    }
    if (ticksPending) {
        if (DravelStock* record = StreamRecord()) {
            const std::string quoted = record->CopyQuote().match;
            record->LoadDetailsTicks();
            // From the reset to the pre-open the finished session's quote stays set aside, whatever
            // trades of it the day's reply brought.
            quoteInvalid = quoteInvalid && tradingSession == 1 && QuoteHoursNow() == QuoteHours::Reset;
            // A day of trades newer than the quote (the stock opened while its stream is away) has
            // become the quote: the quote line and the tabs show it.
            if (openedStock && record->CopyQuote().match != quoted) {
                openedStock->UpdateFromStream();
                RefreshQuote();
                if (!quoteInvalid)
                    UpdateInfoLine(openedStock.get());
            }
            const int32_t position = record->GetLoadedTickCount();
            if (position >= 0) {
                matchDetailsStart = position;
                matchDetailsCountdown = kArm;
            } else {
                ticksLoaded = true;
                bool noTicks = false;
                {
                    CS_AutoLock guard(SubscriptionHub::Instance().Lock());
                    noTicks = record->ticks.empty();
                }
                if (noTicks) {
                    quoteInvalid = true;
                    SendToOwnScreens(*this, EventQuoteInvalid, 0, 0);
                }
            }
        }
        ticksPending = false;
        // The bars that waited for these trades: the quote is now at least as new as they are.
        if (barsAwaitTrades) {
            barsAwaitTrades = false;
            BuildMinuteBars();
        }
        SendToOwnScreens(*this, EventTicksLoaded, 0, 0);
    }
    SubscribeIndices();
    if (!openedStock)
        return;
    if (openedStock->streamSymbol.empty() && SubscribeOpenedStock()) {
        openedStock->UpdateFromStream();
        openedStock->refreshCountdown = kArm;
        RefreshQuote();
        UpdateInfoLine(openedStock.get());
    }
    // The stock's requests go out from the frame it opens in, the minute bars first, before the tabs
    // ask for theirs and before the frame is drawn: its market is the stock table's until its quote
    // names it, so that a quote stream that is away holds up none of them.
    if (!exchange.empty())
        RunCountdowns(seconds);
    if (openedStock && !openedStock->streamSymbol.empty() && !openedStock->updated) {
        openedStock->streamSilence += seconds;
        if (openedStock->streamSilence > kStreamSilenceLimit) {
            openedStock->streamSilence = 0;
            openedStock->streamSymbol.clear();
        }
    }
    // A quote the page has not shown, which came without a word to it (a refill loaded on arrival,
    // the row's own subscription while the page counts its stream away): shown everywhere at once.
    if (const DravelStock* record = openedStock ? StreamRecord() : nullptr; record && record->HasMatchOtherThan(shownMatch))
        RefreshQuote();
}

void ViewPageframeUI::SubscribeIndices()
{
    IndexSeries* const series[] = { &marketIndex1, &marketIndex2 };
    for (IndexSeries* index : series) {
        if (!index->subscriptionId.empty())
            continue;
        const std::string id = Subscriptions().Index(index->destination);
        // Subscribed once the index's record holds its day.
        const SubscribedExponent* record = TukExponentStompClient::Instance().FindSubscription(index->destination);
        if (id.empty() || !record || record->IsEmpty())
            continue;
        index->subscriptionId = id;
        if (index == &marketIndex1)
            UpdateIndexSeries1();
        else
            UpdateIndexSeries2();
    }
}

bool ViewPageframeUI::SubscribeOpenedStock()
{
    const std::string& symbol = openedStock->symbol;
    if (symbol.empty())
        return false;
    Subscriptions().Quote(symbol);
    std::string id = DravelStockStomp::HeldId(symbol);
    if (id.empty())
        return false;
    openedStock->streamSymbol = std::move(id);
    openedStock->streamSilence = 0;
    return true;
}

void ViewPageframeUI::RunCountdowns(float seconds)
{
    GameCenter* hub = Hub();
    const std::string tag = GetClassName();
    if (CountDown(minuteBarCountdown, seconds)) {
        const bool emerging = exchange == "ES";
        // Once the bars are built, or the service has told that the stock has none, they are
        // asked for again only while the session runs: a page left open at night does not ask
        // every 15 s for bars that cannot come before the next session.
        const bool inSession = IsTradingDay() && IsTaiwanTimeAtOrAfter(9, 0)
            && (emerging ? IsTaiwanTimeAtOrBefore(15, 5) : IsTaiwanTimeAtOrBefore(13, 35));
        if (hub && ((!minuteBarsReady && !minuteBarsAnsweredEmpty) || inSession)) {
            if (emerging)
                hub->RequestMinuteKLine(currentSymbol, false, false, tag);
            else
                hub->RequestMinuteKLineHistory(1, currentSymbol, false, false, tag);
        }
        minuteBarCountdown = kMinuteBarPeriod;
    }
    if (CountDown(quoteCountdown, seconds)) {
        if (openedFromList)
            RefreshQuote();
        else if (hub && openedStock)
            hub->RequestSellBuyDetails(openedStock->symbol, false, {});
    }
    if (minuteBarsReady && CountDown(matchDetailsCountdown, seconds) && hub)
        hub->RequestMatchDetails(currentSymbol, exchange, false, tag);
    if (CountDown(largeTradeCountdown, seconds) && hub && openedStock && !openedStock->isEmerging)
        hub->RequestLargeTradingPower(currentSymbol, false, tag);
    if (IsTradingDay() && IsTaiwanTimeAtOrAfter(9, 16) && IsTaiwanTimeAtOrBefore(13, 35)
        && CountDown(estimatedVolumeCountdown, seconds)) {
        if (hub)
            hub->RequestEstimatedVolume({ currentSymbol }, {}, true);
        estimatedVolumeCountdown = kEstimatedVolumePeriod;
    }
    // The estimate speaks of the session's end only until the session closes: from then on the
    // day's volume stands alone, as on a page opened after the close.
    if (!estimatedVolumeText.empty() && !IsTaiwanTimeBefore(13, 30)) {
        estimatedVolumeText.clear();
        UpdateInfoLine(openedStock.get());
    }
    TickStrategyFeed(seconds);
}

void ViewPageframeUI::OnClose()
{
    ClearGroupItems();
    DisposeScreen(stockList);
    for (auto& [name, slot] : tabScreens)
        DisposeScreen(slot.screen);
    tabScreens.clear();
    tabEntries.clear();
    CustomUI::OnClose();
}

void ViewPageframeUI::OnChildClosed(UI* child, int result)
{
    CustomUI::OnChildClosed(child, result);
}

void ViewPageframeUI::OnBackButtonClick()
{
    SendMessage(EventGoBack, 0, 0);
}

void ViewPageframeUI::OnViewButtonClick()
{
    if (openedStock)
        OpenDetachedWindow(0, openedStock->symbol, {});
}

void ViewPageframeUI::OpenManual()
{
    if (ManualUI* manual = manualDialog.Get())
        manual->DoModal(true);
}
