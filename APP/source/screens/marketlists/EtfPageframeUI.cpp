/*
 * Binds the page's controls, switches between its four functions, and decides when each list is
 * taken from the hub, requested or postponed. A function button hides every function's panels,
 * shows its own, and fills from the hub's list or asks for it; the reply comes back through
 * OnEvent to FillFunctionView, which opens the first card and arms the detail countdowns. Update
 * spends those countdowns and either builds from rows already held or sends the request. Requests
 * that could not be sent, or were refused for the token, are kept by reply event in
 * m_awaitingToken until a new token arrives. m_functionIndex steers nearly all of this, so it has
 * to be set before any filling.
 */
#include "screens/marketlists/EtfPageframeUI.h"

#include "data/DataHubEvents.h"
#include "data/DataSetReplies.h"
#include "data/GameCenter.h"
#include "data/HolderRecords.h"
#include "data/IndustryRecords.h"
#include "Plinth/base/Rect.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/news/InformationText.h"
#include "screens/stock/ViewStockUI.h"
#include "ui/ChartPainter.h"
#include "ui/ListPanelHandlers.h"
#include "ui/MainFrameHost.h"
#include "ui/ScreenControls.h"
#include "shell/ShellEvents.h"
#include "ui/ScreenEvents.h"

#include <algorithm>
#include <cstdio>

namespace {

// Exit, Logout and Search.
constexpr int kToolbarButtons = 13;


} // namespace

// SetPainter replaces this default by reference, so DrawCards can use m_painter without testing
// it.
EtfPageframeUI::EtfPageframeUI()
    : m_painter(&DefaultChartPainter())
{
    // The page's lists come from its own requests; the base's timed strategy requests stay off.
    strategyFeedEnabled = false;
}

EtfPageframeUI::~EtfPageframeUI() = default;

// The palette is built once here and kept for the page's life, since every composition takes its
// slice colours from the same entries.
void EtfPageframeUI::OnCreate(UICreateContext& context)
{
    ViewPageframeUI::OnCreate(context);
    BindEtfControls();
    m_palette = etf_composition::BuildPalette();
}

// A control missing from the layout leaves its pointer null, which is why the rest of the page
// tests pointers before using them. The handlers capture this and raw control pointers, so they
// rely on the page and its controls living as long as the handlers can be called.
void EtfPageframeUI::BindEtfControls()
{
    char name[32];
    for (int i = 0; i < kFunctionCount; ++i) {
        std::snprintf(name, sizeof name, "FuncButton%d", i);
        VC_Button* button = BindControlAs<VC_Button>(*this, name);
        m_funcButtons[static_cast<std::size_t>(i)] = button;
        InstallHandlers(button, [this](ControlHandlers& h) {
            h.OnMouseUp = [this](VC_Control* c, int, int, int) { OnFunctionButton(c); };
        });
    }
    m_stockListPanel1 = BindControl(*this, "StockListPanel1");
    m_brokerListPanel = BindControl(*this, "BrokerListPanel");
    m_creditListPanel = BindControl(*this, "CreditListPanel");
    for (VC_Control* grid : { m_brokerListPanel, m_creditListPanel }) {
        // Both grids draw from the one m_cards vector and share their handlers; the captured panel
        // tells the handler which grid's geometry to hit-test or paint.
        InstallListPanel(grid,
            { .down = [this, grid](int x, int y) { OnCardPressed(grid, x, y); },
                .move = {},
                .up = [this, grid](int x, int y) { OnCardReleased(grid, x, y); },
                .doubleClick = {},
                .paint = [this, grid] { DrawCards(grid); } });
    }
    m_topLabel = BindControlAs<VC_Label>(*this, "TopLabel");
    m_sellBuyLabel = BindControl(*this, "SellBuyLabel");
    m_cardTemplate = BindControlAs<VC_Button>(*this, "HLineButton");
    m_noDataLabel = BindControlAs<VC_Label>(*this, "NoDataLabel");
    m_titleLabel = BindControlAs<VC_Label>(*this, "TitleLabel");
    m_etfPanel = BindControl(*this, "EtfPanel");
    InstallListPanel(m_etfPanel,
        { .down = [this](int x, int y) { OnCompositionPressed(x, y); },
            .move = {},
            .up = {},
            .doubleClick = {},
            .paint = [this] { DrawComposition(); } });
    m_circleBasePanel = BindControl(*this, "CircleBasePanel");
    m_circlePanel = BindControl(*this, "CirclePanel");
    m_industryHeader = BindControlAs<VC_Listbox>(*this, "EtfIndustryListBox");
    InstallHandlers(m_industryHeader, [this](ControlHandlers& h) {
        h.OnDrawItem = [this](VC_Control*, int cell, const Rect& rect) { DrawIndustryCell(cell, rect); };
    });
    m_companyHeader = BindControlAs<VC_Listbox>(*this, "EtfCompanyListBox");
    InstallHandlers(m_companyHeader, [this](ControlHandlers& h) {
        h.OnDrawItem = [this](VC_Control*, int cell, const Rect& rect) { DrawCompanyCell(cell, rect); };
    });
    m_changeListBox = BindControlAs<VC_Listbox>(*this, "ChangeListBox");
    InstallHandlers(m_changeListBox, [this](ControlHandlers& h) {
        h.OnMouseDown = [this](VC_Control*, int, int, int) { OnChangeRowPressed(); };
        h.OnDrawItem = [this](VC_Control*, int cell, const Rect& rect) { DrawChangeCell(cell, rect); };
    });
    m_fundsListBox = BindControlAs<VC_Listbox>(*this, "FundsListBox");
    InstallHandlers(m_fundsListBox, [this](ControlHandlers& h) {
        h.OnDrawItem = [this](VC_Control*, int cell, const Rect& rect) { DrawFundCell(cell, rect); };
    });
    m_etfLabel = BindControlAs<VC_Label>(*this, "EtfLabel");
    m_noIndustryLabel = BindControl(*this, "NoIndustryLabel");
    m_noCompanyLabel = BindControl(*this, "NoCompanyLabel");
    m_noChangeLabel = BindControl(*this, "NoChangeLabel");
    m_arrowButton = BindControlAs<VC_Button>(*this, "ArrawButton");
    for (int i = 0; i < 2; ++i) {
        std::snprintf(name, sizeof name, "ElementButton%d", i);
        VC_Button* button = BindControlAs<VC_Button>(*this, name);
        m_elementButtons[static_cast<std::size_t>(i)] = button;
        InstallHandlers(button, [this](ControlHandlers& h) {
            h.OnMouseUp = [this](VC_Control* c, int, int, int) { OnElementButton(c); };
        });
    }
    m_compositionScrollBar = BindControlAs<VC_Scrollbar>(*this, "ScrollBar0");
    m_cardScrollBar = BindControlAs<VC_Scrollbar>(*this, "ScrollBar3");
    // These start hidden and are shown by the function or drawing code that needs them. The card
    // template is among them because DrawCards stamps it once for each visible card instead of
    // showing it as a control. The casts give the list a single element type, without which the
    // loop's initializer list would not compile.
    for (VC_Control* hidden : { m_stockListPanel1, static_cast<VC_Control*>(m_topLabel), m_sellBuyLabel,
             static_cast<VC_Control*>(m_cardTemplate), static_cast<VC_Control*>(m_noDataLabel),
             static_cast<VC_Control*>(m_titleLabel), m_circleBasePanel, m_circlePanel,
             static_cast<VC_Control*>(m_industryHeader), static_cast<VC_Control*>(m_companyHeader),
             static_cast<VC_Control*>(m_changeListBox), static_cast<VC_Control*>(m_fundsListBox),
             static_cast<VC_Control*>(m_etfLabel), m_noIndustryLabel, m_noCompanyLabel, m_noChangeLabel,
             static_cast<VC_Control*>(m_arrowButton) })
        ShowControl(hidden, false);
    // Both card grids drive the same scroll bar, as one function shows at most one of them.
    AddWheelScroll(m_etfPanel, m_compositionScrollBar);
    AddWheelScroll(m_brokerListPanel, m_cardScrollBar);
    AddWheelScroll(m_creditListPanel, m_cardScrollBar);
    // The test is needed here because the scroll bar is reached through the list box itself.
    if (m_fundsListBox)
        AddWheelScroll(m_fundsListBox, &m_fundsListBox->GetVScrollBar());
    if (m_changeListBox)
        AddWheelScroll(m_changeListBox, &m_changeListBox->GetVScrollBar());
}

// Empties the holdings and the snapshots of the ETF before, so the next countdown has to ask for
// the new one. The fund holders are left alone: OnEvent clears those when a stock is opened in
// function 1.
void EtfPageframeUI::ClearEtfLists()
{
    if (GameCenter* hub = Hub()) {
        hub->etfHoldingList.Clear();
        hub->etfEquityList.Clear();
    }
}

// A page shown again returns to the function it was left in, by way of the same path as a press of
// its button. The index is clamped to 0 to 3 before it picks the button; a missing button matches
// nothing there and leaves the page without a function view.
void EtfPageframeUI::OnShow(bool shown)
{
    if (!shown) {
        ViewPageframeUI::OnShow(false);
        return;
    }
    ShowAsListPage(kToolbarButtons);
    largeTradeCountdown = 0;
    // The symbol and the lists are cleared before the function is chosen. With the hub's list
    // already filled, OnFunctionButton opens the first card at once, and clearing afterwards would
    // wipe that card's symbol.
    OpenSymbol({}, {});
    ClearEtfLists();
    OnFunctionButton(m_funcButtons[static_cast<std::size_t>(std::clamp(m_functionIndex, 0, kFunctionCount - 1))]);
    std::printf("etf: page shown in function %d\n", m_functionIndex);
    std::fflush(stdout);
}

// The title takes the control's left edge and width and sits directly on top of it: for a control
// at top 100 and a title 20 high, the title's top is 80. The control may be hidden, as its
// position alone is read.
void EtfPageframeUI::PlaceTitleOver(const VC_Control* control)
{
    if (!m_titleLabel || !control)
        return;
    m_titleLabel->SetLeft(control->GetLeft());
    m_titleLabel->SetWidth(control->GetWidth());
    m_titleLabel->SetTop(control->GetTop() - m_titleLabel->GetHeight());
}

// The frame's stock list is laid over the given panel by copying its size and position at this
// moment. It doesn't follow the panel later, so FitToMainFrame calls this again after changing
// heights.
void EtfPageframeUI::ShowStockListOn(const VC_Control* panel)
{
    ViewStockUI* list = GetStockList();
    if (!list || !panel)
        return;
    list->SetVisible(true);
    list->SetSize(panel->GetWidth(), panel->GetHeight());
    list->MoveTo(panel->GetLeft(), panel->GetTop());
}

// Raises all function buttons, finds the pressed one, resets what the functions share, then shows
// one function's controls and fills or requests its list. A control that is none of the buttons
// ends the call after the buttons are raised, with the function unchanged.
void EtfPageframeUI::OnFunctionButton(VC_Control* control)
{
    int function = -1;
    for (int i = 0; i < kFunctionCount; ++i) {
        VC_Button* button = m_funcButtons[static_cast<std::size_t>(i)];
        if (button)
            button->SetDown(false);
        // Testing the button first keeps a null control from matching a button missing from the
        // layout.
        if (button && button == control)
            function = i;
    }
    if (function < 0)
        return;
    VC_Button* pressed = m_funcButtons[static_cast<std::size_t>(function)];
    pressed->SetDown(true);
    // Panels of all functions are hidden together, so each case below has to show just its own and
    // needn't know which function was open before.
    for (VC_Control* hidden : { m_brokerListPanel, m_creditListPanel, static_cast<VC_Control*>(m_cardScrollBar),
             stockListPanel, m_etfPanel, static_cast<VC_Control*>(m_compositionScrollBar),
             static_cast<VC_Control*>(m_fundsListBox), static_cast<VC_Control*>(m_changeListBox), m_noChangeLabel,
             static_cast<VC_Control*>(m_noDataLabel), static_cast<VC_Control*>(m_titleLabel), m_noIndustryLabel,
             m_stockListPanel1 })
        ShowControl(hidden, false);
    // Zero means idle to Update, so details armed under the previous function are no longer asked
    // for.
    m_holdingsCountdown = 0;
    m_equityCountdown = 0;
    m_fundsCountdown = 0;
    // Set before the switch because FillFunctionView, CardPanel and OpenedEtf all choose by it.
    m_functionIndex = function;
    if (m_titleLabel)
        m_titleLabel->SetCaption(pressed->GetHint());
    for (VC_Button* element : m_elementButtons)
        ShowControl(element, false);
    GameCenter* hub = Hub();
    ViewStockUI* list = GetStockList();
    switch (function) {
    // Both functions read etfStockList and differ in the flag FillFunctionView filters by, so once
    // the list is held, going from one to the other needs no request.
    case 0:
    case 3:
        if (list)
            list->SetVisible(false);
        ShowControl(m_brokerListPanel, true);
        ShowControl(m_cardScrollBar, true);
        ShowControl(m_titleLabel, true);
        PlaceTitleOver(m_etfPanel);
        for (VC_Button* element : m_elementButtons)
            ShowControl(element, true);
        // Function 3 shows the composition panel before its cards are there. In function 0 it
        // appears through OnElementButton, which FillFunctionView calls after opening the first
        // card and skips when there are no cards.
        if (function == 3) {
            ShowControl(m_etfPanel, true);
            ShowControl(m_compositionScrollBar, true);
        }
        // A list already held fills the view in this call. Otherwise the view stays empty until
        // the reply event, or, if the request could not be sent, until a new token lets it be
        // repeated.
        if (hub && hub->etfStockList.Count() > 0)
            FillFunctionView();
        else if (hub)
            AskOrAwaitToken(EventEtfStocksReady, hub->RequestEtfStocks(GetClassName(), true));
        break;
    case 1:
        ShowControl(stockListPanel, true);
        ShowControl(m_fundsListBox, true);
        ShowControl(m_titleLabel, true);
        PlaceTitleOver(m_fundsListBox);
        // The stock list is shared with function 2, where it holds an ETF's constituents; emptying
        // it first keeps those rows from showing while this list is awaited.
        if (list) {
            list->ClearRows();
            list->SetCurrentSymbol({});
        }
        ShowStockListOn(stockListPanel);
        if (hub && hub->strategyList10030.Count() > 0)
            FillFunctionView();
        else if (hub)
            AskOrAwaitToken(EventStrategyList10030Ready, hub->RequestStrategyList10030(GetClassName(), true));
        break;
    // With the index limited to 0 to 3, this is function 2.
    default:
        ShowControl(m_creditListPanel, true);
        ShowControl(m_cardScrollBar, true);
        ShowControl(m_stockListPanel1, true);
        if (list) {
            list->ClearRows();
            list->SetCurrentSymbol({});
        }
        ShowStockListOn(m_stockListPanel1);
        if (hub && hub->strategyList10031.Count() > 0)
            FillFunctionView();
        else if (hub)
            AskOrAwaitToken(EventStrategyList10031Ready, hub->RequestStrategyList10031(GetClassName(), true));
        break;
    }
}

// Chooses what stands beside the cards: element 0 the composition, element 1 the changes. It sends
// no request, because opening a card arms the countdowns for both, whichever is shown. The choice
// is kept in m_elementIndex, and FillFunctionView applies it again when the cards are refilled.
void EtfPageframeUI::OnElementButton(VC_Control* control)
{
    for (VC_Button* button : m_elementButtons) {
        if (button)
            button->SetDown(false);
    }
    int element = -1;
    for (int i = 0; i < 2; ++i) {
        if (control && m_elementButtons[static_cast<std::size_t>(i)] == control)
            element = i;
    }
    if (element < 0)
        return;
    m_elementButtons[static_cast<std::size_t>(element)]->SetDown(true);
    m_elementIndex = element;
    for (VC_Control* hidden : { static_cast<VC_Control*>(m_compositionScrollBar), m_etfPanel,
             static_cast<VC_Control*>(m_changeListBox), m_noChangeLabel })
        ShowControl(hidden, false);
    if (element == 0) {
        ShowControl(m_compositionScrollBar, true);
        ShowControl(m_etfPanel, true);
        return;
    }
    ShowControl(m_changeListBox, true);
    GameCenter* hub = Hub();
    // An empty change list means "no changes" just when the snapshots held are the opened ETF's.
    // While they are still awaited the list is empty too, and the label must stay hidden.
    if (hub && HeldFor(hub->etfEquityList, OpenedEtf(), 1) && m_changeListBox && m_changeListBox->RowCount() == 0)
        ShowControl(m_noChangeLabel, true);
}

// Turns armed countdowns into work. Several card or stock openings before a countdown runs out end
// in one lookup, for whichever symbol is open when it does.
void EtfPageframeUI::Update(float seconds)
{
    ViewPageframeUI::Update(seconds);
    GameCenter* hub = Hub();
    // True once per arming, in the frame that crosses zero. From 0.01 with frames of 0.004 the
    // value goes 0.006, 0.002, -0.002 and the third frame is due; from then on the first test
    // returns false until it is armed again. The callers evaluate it before testing the hub, so a
    // countdown is used up even without one.
    const auto due = [seconds](float& countdown) {
        if (countdown <= 0)
            return false;
        countdown -= seconds;
        return countdown <= 0;
    };
    // A late reply for the ETF or stock opened before fills the hub's list too: only the opened
    // one's rows spare the request.
    if (due(m_holdingsCountdown) && hub) {
        if (HeldFor(hub->etfHoldingList, OpenedEtf(), 1))
            BuildComposition();
        else
            AskOrAwaitToken(EventEtfHoldingsReady, hub->RequestEtfHoldings(OpenedEtf(), 1, GetClassName(), true));
    }
    if (due(m_equityCountdown) && hub) {
        if (HeldFor(hub->etfEquityList, OpenedEtf(), 1))
            BuildChangeList();
        else
            AskOrAwaitToken(EventEtfEquityReady, hub->RequestEtfEquity(OpenedEtf(), GetClassName(), true));
    }
    // The fund holders belong to the stock opened from the list, so they are looked up by
    // currentSymbol and not by a card.
    if (due(m_fundsCountdown) && hub) {
        if (HeldFor(hub->fundHoldingList, currentSymbol, 1))
            FillFundList();
        else
            AskOrAwaitToken(EventFundHoldingsReady, hub->RequestFundHoldings(currentSymbol, 1, GetClassName(), true));
    }
}

// Returns false for a refused token as well, so the caller leaves its view as it is; no error is
// shown then, since the request is going to be repeated.
bool EtfPageframeUI::ReplyOk(int error, int replyEvent)
{
    if (error == 0)
        return true;
    if (error == 401) {
        // Noted before the renewal is requested, so the event is already waiting when the new
        // token is announced. It is a set, so repeated refusals of the same request lead to one
        // repetition.
        m_awaitingToken.insert(replyEvent);
        if (GameCenter* hub = Hub())
            hub->RenewRefusedToken(true, GetClassName());
    } else {
        ShowErrorCode(error);
    }
    return false;
}

// A request that went out is also taken off the waiting set; left there, the next token would send
// it a second time.
void EtfPageframeUI::AskOrAwaitToken(int replyEvent, bool sent)
{
    if (sent)
        m_awaitingToken.erase(replyEvent);
    else
        m_awaitingToken.insert(replyEvent);
}

// The cards on screen stay until the reply arrives, when FillFunctionView replaces them and opens
// the first one.
void EtfPageframeUI::AskFunctionListAgain()
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    // The opened ETF's composition and changes are the day's too: they come again with the card
    // the new list opens.
    ClearEtfLists();
    if (m_functionIndex == 0 || m_functionIndex == 3)
        AskOrAwaitToken(EventEtfStocksReady, hub->RequestEtfStocks(GetClassName(), false));
    else if (m_functionIndex == 1)
        AskOrAwaitToken(EventStrategyList10030Ready, hub->RequestStrategyList10030(GetClassName(), false));
    else
        AskOrAwaitToken(EventStrategyList10031Ready, hub->RequestStrategyList10031(GetClassName(), false));
}

void EtfPageframeUI::AskAgainWithTheNewToken()
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    // The set is emptied into a local copy because AskOrAwaitToken inserts into and erases from
    // the member while this loop runs. A request that again cannot be sent thus waits for the next
    // token instead of disturbing the iteration. The clear is needed since a moved-from set has no
    // guaranteed content.
    const std::set<int> waiting = std::move(m_awaitingToken);
    m_awaitingToken.clear();
    for (const int event : waiting) {
        switch (event) {
        // A function's list only while that function is shown; its button asks anew otherwise.
        case EventEtfStocksReady:
            if (m_functionIndex == 0 || m_functionIndex == 3)
                AskOrAwaitToken(event, hub->RequestEtfStocks(GetClassName(), true));
            break;
        case EventStrategyList10030Ready:
            if (m_functionIndex == 1)
                AskOrAwaitToken(event, hub->RequestStrategyList10030(GetClassName(), true));
            break;
        case EventStrategyList10031Ready:
            // This amounts to function 2, matching the last branch of AskFunctionListAgain. An
            // event whose function is no longer shown is dropped, having already left the waiting
            // set.
            if (m_functionIndex != 0 && m_functionIndex != 1 && m_functionIndex != 3)
                AskOrAwaitToken(event, hub->RequestStrategyList10031(GetClassName(), true));
            break;
        // The opened ETF's lists on their countdowns, which ask for the ETF open then.
        case EventEtfHoldingsReady:
            m_holdingsCountdown = kSoon;
            break;
        case EventEtfEquityReady:
            m_equityCountdown = kSoon;
            break;
        case EventFundHoldingsReady:
            m_fundsCountdown = kSoon;
            break;
        default:
            break;
        }
    }
}

// Replies used by the page are marked handled and end here; the token, the daily reset and an
// opened stock are acted on and still passed to the base. When the page is hidden its replies
// return with handled untouched.
void EtfPageframeUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsLoaded())
        return;
    // Replies for the page are used while it shows; the base ignores the rest while hidden.
    const int error = static_cast<int>(message.param1);
    switch (message.id) {
    // A failed renewal leaves the waiting set as it is, so a later successful token can still
    // repeat the requests.
    case EventAuthTokenReady:
        if (IsVisible() && error == 0)
            AskAgainWithTheNewToken();
        break;
    case EventDailyReset:
        // The function's list is the day's (the hot ETFs, the strategies' picks): a page shown
        // across the reset asks for it again, as a page opened then does; a hidden one asks at its
        // next show, the hub's list gone with the day.
        if (IsVisible())
            AskFunctionListAgain();
        break;
    case EventStockOpened:
        // Clearing the holders of the stock before makes the countdown ask for the new one's.
        // Other functions skip this because they don't show the fund list, and without a symbol
        // there is nothing to ask for.
        if (!currentSymbol.empty() && m_functionIndex == 1) {
            if (GameCenter* hub = Hub())
                hub->fundHoldingList.Clear();
            m_fundsCountdown = kSoon;
        }
        break;
    case EventEtfStocksReady:
    case EventStrategyList10030Ready:
    case EventStrategyList10031Ready:
        // The three lists share this branch because FillFunctionView picks its source by
        // m_functionIndex, not by the event that arrived.
        if (!IsVisible())
            return;
        if (ReplyOk(error, static_cast<int>(message.id)))
            FillFunctionView();
        handled = true;
        return;
    case EventEtfHoldingsReady:
        if (!IsVisible())
            return;
        if (ReplyOk(error, EventEtfHoldingsReady))
            BuildComposition();
        handled = true;
        return;
    case EventEtfEquityReady:
        if (!IsVisible())
            return;
        if (ReplyOk(error, EventEtfEquityReady))
            BuildChangeList();
        handled = true;
        return;
    case EventFundHoldingsReady:
        if (!IsVisible())
            return;
        if (ReplyOk(error, EventFundHoldingsReady))
            FillFundList();
        handled = true;
        return;
    default:
        break;
    }
    ViewPageframeUI::OnEvent(message, handled);
}

void EtfPageframeUI::OnChildClosed(UI* child, int result)
{
    ViewPageframeUI::OnChildClosed(child, result);
}

void EtfPageframeUI::OpenManual()
{
    if (Manual2UI* manual = m_manualDialog.Get()) {
        manual->DoModal(true);
        std::printf("etf: manual opened\n");
    }
}

// Heights come first, then everything derived from them: column widths, the title, the scroll
// ranges and the overlaid stock list. Moving a later step ahead of the heights would fit it to the
// old size.
void EtfPageframeUI::FitToMainFrame()
{
    if (!bgPanel)
        return;
    // Without a main frame this rectangle stays the panel's own size, so the height below is set
    // to what it already was.
    Rect content { 0, 0, bgPanel->GetWidth(), bgPanel->GetHeight() };
    if (MainFrameAccess* frame = GetMainFrame())
        frame->GetContentRect(content, 1);
    bgPanel->SetHeight(content.bottom - content.top);
    // The panels in this list end at one common bottom edge whatever their tops: with the
    // background at top 30 and height 600 the edge is 630, and a panel at top 100 gets height 530.
    const int bottom = bgPanel->GetTop() + bgPanel->GetHeight();
    for (VC_Control* control : { bgBasePanel, m_etfPanel, static_cast<VC_Control*>(m_compositionScrollBar),
             m_brokerListPanel, static_cast<VC_Control*>(m_fundsListBox), static_cast<VC_Control*>(m_changeListBox),
             stockListPanel }) {
        if (control)
            control->SetHeight(bottom - control->GetTop());
    }
    // The second grid and the shared bar copy the first grid's height because FitCardScroll
    // computes the scroll range from that grid for both.
    if (m_brokerListPanel) {
        for (VC_Control* control : { m_creditListPanel, static_cast<VC_Control*>(m_cardScrollBar) }) {
            if (control)
                control->SetHeight(m_brokerListPanel->GetHeight());
        }
    }
    if (m_stockListPanel1 && stockListPanel)
        m_stockListPanel1->SetHeight(stockListPanel->GetHeight());
    SetClientSize(bgPanel->GetWidth(), bgPanel->GetHeight());
    // Column shares come from each list's hint.
    for (VC_Control* list : { static_cast<VC_Control*>(m_industryHeader), static_cast<VC_Control*>(m_companyHeader),
             static_cast<VC_Control*>(m_changeListBox), static_cast<VC_Control*>(m_fundsListBox) })
        ApplyHintColumnWidths(list);
    if (descriptionViewer)
        descriptionViewer->ApplyDocument(false, 0);
    PlaceLimitPanel();
    if (m_etfPanel && m_etfPanel->IsVisible())
        PlaceTitleOver(m_etfPanel);
    else if (m_fundsListBox && m_fundsListBox->IsVisible())
        PlaceTitleOver(m_fundsListBox);
    PlaceTabButtons();
    // The scroll position is kept but clamped to the new range: at 300 with a new maximum of 220
    // it becomes 220.
    if (!m_cards.empty())
        FitCardScroll(false);
    FitCompositionScroll();
    if (stockListPanel && stockListPanel->IsVisible())
        ShowStockListOn(stockListPanel);
    else if (m_stockListPanel1 && m_stockListPanel1->IsVisible())
        ShowStockListOn(m_stockListPanel1);
    PlaceShownTabScreen();
}

// The page has two tabs whatever the product mode, so the argument is ignored and the other
// buttons are hidden.
void EtfPageframeUI::BuildTabs(int)
{
    for (int i = 0; i <= kTabButtonCount; ++i)
        ShowControl(tabButtons[static_cast<std::size_t>(i)], i < 2);
    PlaceTabButtons();
}

// The strip grows leftwards, and each step reads the position set before it, so the order matters.
// With the first tab at 300 and the second 80 wide, the second goes to 220; a plus button 20 wide
// then goes to 190, leaving a gap of half its width.
void EtfPageframeUI::PlaceTabButtons()
{
    VC_Button* tab0 = tabButtons[0];
    VC_Button* tab1 = tabButtons[1];
    if (tab0 && tab1)
        tab1->SetLeft(tab0->GetLeft() - tab1->GetWidth());
    if (tab1 && plusButton)
        plusButton->SetLeft(tab1->GetLeft() - plusButton->GetWidth() * 3 / 2);
}
