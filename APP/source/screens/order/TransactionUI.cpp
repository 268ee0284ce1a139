// The order-entry screen: its controls, life cycle, per-frame work, stock choice, quote and book,
// and the data hub's and streams' messages.
#include "screens/order/TransactionUI.h"

#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/MessageBoxRequest.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/PresetTables.h"
#include "data/StockPreset.h"
#include "data/StockSearch.h"
#include "data/TradeStateRecords.h"
#include "data/TradingRecords.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/order/TransactionDeleteUI.h"
#include "screens/order/TransactionEditUI.h"
#include "screens/order/OrderDialogValues.h"
#include "screens/order/StockField.h"
#include "screens/order/TransactionOrderUI.h"
#include "shell/Countdown.h"
#include "shell/PresetDB.h"
#include "shell/PriceHundredths.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/TradingTime.h"
#include "stream/BrixwoldStomp.h"
#include "stream/DravelStock.h"
#include "stream/StreamEvents.h"
#include "ui/ChartPainter.h"
#include "ui/ListPanelHandlers.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"

#include <algorithm>
#include <utility>

namespace {

constexpr float kDetailsDelay = 0.1f;
constexpr const char* kAccountTopic = "/topic/account.";
constexpr int kUnknownStockText = 92;
// Confirm's caption while an order waits for the confirmed request before it.
constexpr int kSendingHeldText = 1210;
constexpr int kAccountUnreadText = 1310;
constexpr int kAccountReadingText = 1311;
// How long an order waits before Confirm says so: not for the moment its worker takes to pick it up.
constexpr float kSendingHeldDelay = 0.3f;
// How often the account is read while fills, changes and cancels come (a weekday's order hours): a
// fill, change or cancel the stream lost, of this terminal's orders or another's, shows within this
// time, at two requests an interval. Outside those hours a change or cancel of another terminal
// still may come, and the account is read at the longer interval.
constexpr float kAccountReading = 10.0f;
constexpr float kQuietAccountReading = 600.0f;

} // namespace

TransactionUI::TransactionUI() = default;

TransactionUI::~TransactionUI()
{
    if (!m_accountDestination.empty())
        BrixwoldStomp::StopQueue(m_accountDestination);
}

GameCenter* TransactionUI::Hub() const
{
    return MainHub();
}

std::string TransactionUI::Account() const
{
    GameCenter* hub = Hub();
    return hub ? hub->memberInfo.Get().broker_account : std::string();
}

std::string TransactionUI::StockText(const std::string& code) const
{
    if (const auto* stock = dynamic_cast<const StockPreset*>(GetStockTable().FindByKey(code)))
        return stock->StockNo + " " + stock->Name;
    return code;
}

std::string TransactionUI::MarketCaption() const
{
    return m_c.marketButton ? m_c.marketButton->GetCaption() : GetString(147);
}

void TransactionUI::ShowText(int textId)
{
    ShowMessageBox(GetString(textId), "ok", MessageBoxRequest::ButtonsOk, 0, true);
}

void TransactionUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_c.background = BindControl(*this, "BgPanel");
    BindControl(*this, "FpsLabel");
    m_c.stockHeader = BindControlAs<VC_Listbox>(*this, "StockListBox");
    m_c.totals = BindControlAs<VC_Listbox>(*this, "TotalListBox");
    InstallHandlers(m_c.totals, [this](ControlHandlers& h) {
        h.OnDrawItem = [this](VC_Control*, int item, const Rect& cell) { DrawTotalCell(item, cell); };
    });
    m_c.stockPanel = BindControl(*this, "StockPanel");
    InstallListPanel(m_c.stockPanel, { .down = [this](int x, int y) { OnPositionPanelDown(x, y); },
                                          .move = [this](int x, int y) { PositionScroll().OnPointerMove(x, y); },
                                          .up = [this](int x, int y) { OnPositionPanelUp(x, y); },
                                          .doubleClick = {},
                                          .paint = [this] { DrawPositionRows(); } });
    m_c.stockLabel = BindControlAs<VC_Label>(*this, "StockLabel");
    m_c.requestHeader = BindControlAs<VC_Listbox>(*this, "RequestListBox");
    m_c.requestPanel = BindControl(*this, "RequestPanel");
    InstallListPanel(m_c.requestPanel, { .down = [this](int x, int y) { OnOrderPanelDown(x, y); },
                                            .move = [this](int x, int y) { OrderScroll().OnPointerMove(x, y); },
                                            .up = [this](int x, int y) { OnOrderPanelUp(x, y); },
                                            .doubleClick = {},
                                            .paint = [this] { DrawOrderRows(); } });
    m_c.requestLabel = BindControlAs<VC_Label>(*this, "RequestLabel");
    m_c.delButton = BindControl(*this, "DelButton");
    m_c.editButton = BindControl(*this, "EditButton");
    m_c.removeButton = BindControl(*this, "RemoveButton");
    m_c.stockLine = BindControl(*this, "LinePanel0");
    m_c.requestLine = BindControl(*this, "LinePanel1");
    for (VC_Control* stamp : { static_cast<VC_Control*>(m_c.stockLabel), static_cast<VC_Control*>(m_c.requestLabel),
             m_c.delButton, m_c.editButton, m_c.removeButton, m_c.stockLine, m_c.requestLine })
        ShowControl(stamp, false);
    m_c.stockScroll = BindControlAs<VC_Scrollbar>(*this, "ScrollBar0");
    m_c.requestScroll = BindControlAs<VC_Scrollbar>(*this, "ScrollBar1");
    m_c.emptyStockLabel = BindControl(*this, "EmptyStockLabel");
    m_c.emptyRequestLabel = BindControl(*this, "EmptyRequestLabel");
    m_c.accountUnreadLabel = BindControlAs<VC_Label>(*this, "AccountUnreadLabel");
    if (m_c.accountUnreadLabel)
        m_c.accountUnreadLabel->SetCaption(GetString(kAccountUnreadText));
    ShowControl(m_c.accountUnreadLabel, false);
    m_c.accountReadingLabel = BindControlAs<VC_Label>(*this, "AccountReadingLabel");
    if (m_c.accountReadingLabel)
        m_c.accountReadingLabel->SetCaption(GetString(kAccountReadingText));
    ShowControl(m_c.accountReadingLabel, false);
    WriteTotals(); // none before the account is read

    m_c.stockEdit = BindControlAs<VC_Edit>(*this, "StockEdit");
    InstallHandlers(m_c.stockEdit, [this](ControlHandlers& h) {
        h.OnMouseDown = [this](VC_Control*, int, int, int) { OnStockEditPressed(); };
        h.OnChange = [this](VC_Control*) { OnStockEditChanged(); };
    });
    m_c.searchList = BindControlAs<VC_Listbox>(*this, "SearchListBox");
    InstallHandlers(m_c.searchList,
        [this](ControlHandlers& h) { h.OnMouseDown = [this](VC_Control*, int, int, int y) { OnSearchListPressed(y); }; });
    m_c.unitLabel = BindControlAs<VC_Label>(*this, "UnitLabel");

    const auto priceButton = [this](const char* name, int64_t OrderQuote::*price) {
        OnControlClick(BindControl(*this, name), [this, price](VC_Control*) { OnPriceButton(price); });
    };
    priceButton("BullButton", &OrderQuote::limitUp);
    priceButton("BearButton", &OrderQuote::limitDown);
    m_c.marketButton = BindControlAs<VC_Button>(*this, "MarketButton");
    OnControlClick(m_c.marketButton, [this](VC_Control*) { OnMarketClicked(); });
    priceButton("RefButton", &OrderQuote::reference);
    m_c.priceEdit = BindControlAs<VC_Edit>(*this, "PriceEdit");
    InstallHandlers(m_c.priceEdit, [this](ControlHandlers& h) {
        h.OnChange = [this](VC_Control*) { OnNumericChanged(m_c.priceEdit, m_acceptedPrice); };
        h.OnMouseDown = [this](VC_Control*, int, int, int) { OnPriceEditPressed(); };
    });
    m_c.numberEdit = BindControlAs<VC_Edit>(*this, "NumberEdit");
    // A length limit would drop a fourth digit without a word: the lots' own check refuses it.
    if (m_c.numberEdit)
        m_c.numberEdit->SetMaxLength(0);
    InstallHandlers(m_c.numberEdit, [this](ControlHandlers& h) {
        h.OnChange = [this](VC_Control*) { OnNumericChanged(m_c.numberEdit, m_acceptedLots); };
    });
    for (std::size_t i = 0; i < m_c.typeButtons.size(); ++i) {
        m_c.typeButtons[i] = BindControlAs<VC_Button>(*this, "TypeButton" + std::to_string(i));
        OnControlClick(m_c.typeButtons[i], [this, i](VC_Control*) { OnTypeButtonClicked(static_cast<int>(i)); });
    }
    for (std::size_t i = 0; i < m_c.sharesButtons.size(); ++i) {
        m_c.sharesButtons[i] = BindControlAs<VC_Button>(*this, "SharesButton" + std::to_string(i));
        OnControlClick(m_c.sharesButtons[i], [this, i](VC_Control*) { OnSharesButtonClicked(static_cast<int>(i)); });
    }
    for (std::size_t i = 0; i < m_c.numButtons.size(); ++i) {
        m_c.numButtons[i] = BindControlAs<VC_Button>(*this, "NumButton" + std::to_string(i));
        OnControlClick(m_c.numButtons[i], [this, i](VC_Control*) { OnNumButtonClicked(static_cast<int>(i)); });
    }
    m_stamps.Bind(*this);
    m_stamps.panel = BindControl(*this, "FivePricePanel");
    m_stamps.noDataLabel = BindControlAs<VC_Label>(*this, "NoDataLabel");
    ShowControl(m_stamps.noDataLabel, false);
    if (m_stamps.noDataLabel)
        m_c.noDataCaption = m_stamps.noDataLabel->GetCaption();
    InstallHandlers(m_stamps.panel, [this](ControlHandlers& h) {
        h.OnPaint = [this](VC_Control*) {
            const BestFiveLook look { .reference = static_cast<double>(m_quote.reference) / 100.0,
                .limitUp = static_cast<double>(m_quote.limitUp) / 100.0,
                .limitDown = static_cast<double>(m_quote.limitDown) / 100.0,
                .sellPercent = m_quote.sellRatio, .shareKnown = m_quote.sellRatioKnown };
            DrawBestFiveLadder(DefaultChartPainter(), m_stamps, m_book, look);
        };
    });
    m_c.confirmButton = BindControl(*this, "ConfirmButton");
    OnControlClick(m_c.confirmButton, [this](VC_Control*) { OnConfirmClicked(); });
    OnControlClick(BindControl(*this, "ClearButton"), [this](VC_Control*) { OnClearClicked(); });

    context.anchor = GetLayout().FindObject("BgPanel");
    CMessageBoxUI::CreateFor(*this, context);
    AddWheelScroll(m_c.stockPanel, m_c.stockScroll);
    AddWheelScroll(m_c.requestPanel, m_c.requestScroll);
}

void TransactionUI::OnClose()
{
    if (!m_accountDestination.empty())
        BrixwoldStomp::StopQueue(m_accountDestination);
    m_accountDestination.clear();
    m_positionScroll.reset();
    m_orderScroll.reset();
    m_positionRows.clear();
    m_orderRows.clear();
    m_stream.Clear();
    CustomUI::OnClose();
}

void TransactionUI::OnResize(int width, int height)
{
    CustomUI::OnResize(width, height);
    // The background reaches over the letterbox bars and anchors the screen: it goes to the
    // window's origin, and the rest of the layout with it into the letterbox.
    MoveTo(0, 0);
    if (m_c.background)
        m_c.background->SetBounds(0, 0, width, height);
    FitToMainFrame();
}

void TransactionUI::FitToMainFrame()
{
    if (m_c.background) {
        const int bottom = m_c.background->GetTop() + m_c.background->GetHeight();
        for (VC_Control* control : { m_c.requestPanel, static_cast<VC_Control*>(m_c.requestScroll) }) {
            if (control)
                control->SetBounds(control->GetLeft(), control->GetTop(), control->GetWidth(),
                    std::max(0, bottom - control->GetTop() - 8));
        }
    }
    LayoutPositionRows();
    LayoutOrderRows();
}

void TransactionUI::OnShow(bool shown)
{
    if (!shown) {
        if (!m_accountDestination.empty())
            BrixwoldStomp::StopQueue(m_accountDestination);
        return;
    }
    m_quote = {};
    m_book.Clear();
    m_detailsCountdown = 0;
    if (GetStockTable().FindByKey(m_symbol))
        SetStockTextQuietly(StockText(m_symbol));
    ShowControl(m_c.searchList, false);
    // A hidden button forgets that it was down.
    OnSharesButtonClicked(m_unit);
    for (std::size_t i = 0; i < m_c.typeButtons.size(); ++i) {
        if (m_c.typeButtons[i])
            m_c.typeButtons[i]->SetDown(static_cast<int>(i) == static_cast<int>(m_side));
    }
    if (!m_accountDestination.empty())
        BrixwoldStomp::StopQueue(m_accountDestination);
    m_accountDestination.clear();
    m_stream.Clear();
    m_stateApplied = false;
    m_listsCurrent = false;
    WriteTotals();
    m_priceTyped = false;
    m_lotsTyped = false;
    GameCenter* shownHub = Hub();
    m_session.Start(shownHub ? shownHub->MarketDay() : TaiwanMarketDay());
    if (GameCenter* hub = shownHub) {
        hub->inventoryList.Clear();
        hub->requestCheckList.Clear();
        if (hub->tradeStateToken.Get().empty())
            hub->RequestTradeStateToken(false, m_session.ReadingTag());
    }
}

void TransactionUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (m_positionScroll)
        m_positionScroll->Update(seconds);
    if (m_orderScroll)
        m_orderScroll->Update(seconds);
    if (!IsVisible())
        return;
    TakeStreams();
    GameCenter* hub = Hub();
    if (RunsOut(m_detailsCountdown, seconds) && hub && m_quote.IsFor(m_symbol))
        hub->RequestSellBuyDetails(m_symbol, false, GetClassName());
    FollowAccountDay(true);
    if (hub) {
        WatchAccount(seconds);
        m_session.Update(seconds, *hub);
        // The state that answers a reading tells every message taken before its requests went.
        if (std::exchange(m_readingsSeen, m_session.ReadingsStarted()) != m_session.ReadingsStarted())
            m_stream.ReadingStarts();
    }
    ShowNotices();
    ShowSendingHeld(hub, seconds);
    TakeAccountMessages();
    if (!m_session.InFlight() && hub && !m_stream.Empty())
        ApplyStreamOutcome(m_stream.Process(*hub));
}

void TransactionUI::ShowSendingHeld(GameCenter* hub, float seconds)
{
    // Only the order's own transfer counts: it waits for no reading, only for another window's order
    // before it.
    const bool waits = m_session.InFlight() && hub && hub->OrderAwaitsTransfer();
    m_heldSeconds = waits ? m_heldSeconds + seconds : 0;
    const bool held = waits && m_heldSeconds >= kSendingHeldDelay;
    auto* confirm = dynamic_cast<VC_Button*>(m_c.confirmButton);
    if (held == m_sendingHeld || !confirm)
        return;
    m_sendingHeld = held;
    if (held) {
        m_c.confirmCaption = confirm->GetCaption();
        confirm->SetCaption(GetString(kSendingHeldText));
    } else {
        confirm->SetCaption(m_c.confirmCaption);
    }
}

void TransactionUI::ReleaseStreams()
{
    Subscriptions().ReleaseAll();
    m_quotedSymbols.clear();
    m_takenSymbols.clear();
    m_session.Reconcile();
}

void TransactionUI::TakeStreams()
{
    ScreenSubscriptions& keys = Subscriptions();
    std::set<std::string> wanted;
    if (!m_symbol.empty()) {
        wanted.insert(m_symbol);
        keys.Quote(m_symbol);
        keys.BestFive(m_symbol);
        if (!m_quote.IsFor(m_symbol))
            RefreshQuote();
        if (m_book.Empty())
            RefreshDepth();
    }
    for (PositionRow& row : m_positionRows) {
        wanted.insert(row.symbol);
        keys.Quote(row.symbol);
    }
    for (OrderRow& row : m_orderRows) {
        wanted.insert(row.symbol);
        keys.Quote(row.symbol);
    }
    // Rows not refreshed yet take their stock's quote as soon as its record holds one.
    for (const std::string& symbol : wanted) {
        if (!m_quotedSymbols.contains(symbol)) {
            const DravelStock* stock = keys.Stock(symbol);
            if (stock && !stock->IsEmpty()) {
                m_quotedSymbols.insert(symbol);
                RefreshRowQuotes(symbol);
            }
        }
    }
    for (auto it = m_quotedSymbols.begin(); it != m_quotedSymbols.end();)
        it = wanted.contains(*it) ? std::next(it) : m_quotedSymbols.erase(it);
    // A stock neither the form nor any row shows any more (an order of the day before at the turn
    // of the day, a holding sold out elsewhere) is let go.
    for (const std::string& symbol : m_takenSymbols) {
        if (!wanted.contains(symbol))
            keys.ReleaseSymbol(symbol);
    }
    m_takenSymbols = std::move(wanted);
    if (!m_accountDestination.empty())
        keys.LatestMessage(m_accountDestination);
}

void TransactionUI::TakeAccountMessages()
{
    if (m_accountDestination.empty())
        return;
    bool overflowed = false;
    for (std::string& body : BrixwoldStomp::TakeQueued(m_accountDestination, overflowed))
        m_stream.Push(std::move(body));
    // Until the subscription is live, and while a dropped one comes back, messages pass unseen:
    // once it is live again the account is read anew.
    const bool live = !BrixwoldStomp::HeldId(m_accountDestination).empty();
    const int restores = BrixwoldStomp::RestoreCount(m_accountDestination);
    bool missed = overflowed || restores != m_accountRestores;
    m_accountRestores = restores;
    if (!live)
        m_accountStreamDown = true;
    else if (m_accountStreamDown)
        missed = true;
    if (live && missed) {
        m_accountStreamDown = false;
        m_session.Reconcile();
    }
}

void TransactionUI::FollowAccountDay(bool forgetOrders)
{
    GameCenter* hub = Hub();
    // A holiday is no market day of its own: the day before's orders stand through it.
    const std::string day = hub ? hub->MarketDay() : TaiwanMarketDay();
    if (!m_stream.KeepFor(Account(), day))
        return;
    if (!m_accountDestination.empty()) {
        bool overflowed = false;
        BrixwoldStomp::TakeQueued(m_accountDestination, overflowed);
    }
    // What the stream told of the day before tells a service still in it, as its readings do.
    if (hub)
        m_session.NoteDayRequests(*hub);
    m_session.ReadAll(day);
    m_listsCurrent = false;
    // The orders of the day before (or of the other account) are not listed until the new day's
    // are read.
    if (hub && forgetOrders) {
        hub->orderList.Clear();
        RebuildOrderRows();
    }
}

void TransactionUI::WatchAccount(float seconds)
{
    // A holiday's hours are as quiet as a weekend's.
    GameCenter* hub = Hub();
    const bool orderHours = IsTaiwanOrderHours() && hub && hub->TradesToday();
    const float interval = orderHours ? kAccountReading : kQuietAccountReading;
    // Counted from the end of the last reading, whatever started it; the order hours' start
    // shortens a longer wait. A reading that failed tries again on its own.
    if (!m_stateApplied || m_session.InFlight() || m_session.Refreshing()) {
        m_accountCountdown = interval;
        return;
    }
    m_accountCountdown = std::min(m_accountCountdown, interval);
    if (RunsOut(m_accountCountdown, seconds)) {
        m_accountCountdown = interval;
        m_session.Reconcile();
    }
}

void TransactionUI::ApplyStreamOutcome(const AccountStream::Outcome& outcome)
{
    if (outcome.orders)
        RebuildOrderRows();
    // Holdings a whole reading has emptied are the account's again only with its state.
    if (outcome.positions && !m_session.ReadingHoldings())
        RebuildPositionRows();
    if (outcome.reconcile)
        m_session.Reconcile();
}

void TransactionUI::ApplyAccountState()
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    const std::string account = Account();
    const std::string destination = account.empty() ? std::string() : kAccountTopic + account;
    if (destination != m_accountDestination) {
        if (!m_accountDestination.empty()) {
            BrixwoldStomp::StopQueue(m_accountDestination);
            Subscriptions().ReleaseDestination(m_accountDestination);
        }
        m_accountDestination = destination;
        if (!destination.empty()) {
            BrixwoldStomp::QueueDestination(destination);
            m_accountRestores = BrixwoldStomp::RestoreCount(destination);
            m_accountStreamDown = true;
            Subscriptions().LatestMessage(destination);
        }
    }
    // What the stream told and the state does not know yet stays counted, once: the messages of
    // the account and day the state is of (another's are forgotten, and the whole account read).
    FollowAccountDay(false);
    if (m_stream.Replay(*hub).reconcile)
        m_session.Reconcile();
    m_listsCurrent = true;
    const bool first = !std::exchange(m_stateApplied, true);
    RebuildOrderRows();
    RebuildPositionRows();
    // The first state of a show makes the stock current with its checks; later ones (after a
    // failed order or a stream that came back) leave the form as the user has it. A price or lots
    // typed while the account loaded stay.
    if (first) {
        const bool keepPrice = m_priceTyped;
        const bool keepLots = m_lotsTyped;
        const std::string price = m_acceptedPrice;
        const std::string lots = m_acceptedLots;
        SelectStock(m_symbol);
        if (keepPrice) {
            SetEditQuietly(m_c.priceEdit, price);
            m_acceptedPrice = price;
            m_priceTyped = true;
        }
        if (keepLots) {
            SetEditQuietly(m_c.numberEdit, lots);
            m_acceptedLots = lots;
            m_lotsTyped = true;
        }
    }
}

void TransactionUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    GameCenter* hub = Hub();
    switch (message.id) {
    case EventStockStreamReady:
        if (message.text == "sub-" + m_symbol)
            RefreshQuote();
        if (message.text.starts_with("sub-"))
            RefreshRowQuotes(message.text.substr(4));
        break;
    case EventLatestMessageReady:
        if (!m_accountDestination.empty()
            && Subscriptions().LatestMessageId(m_accountDestination) == "sub-" + std::to_string(message.param1)) {
            TakeAccountMessages();
            handled = true;
            return;
        }
        break;
    case EventBestFiveReady:
        if (message.text == "sub-" + m_symbol)
            RefreshDepth();
        break;
    case EventDailyReset:
        m_book.Clear();
        // The reset empties the stocks' records: the day before's limits, reference and last price
        // are no prices of the new day, and the form takes none of them until its quote comes.
        m_quote = {};
        m_detailsCountdown = 0;
        // A reset at the turn of the market day: what the stream told of the day before goes.
        FollowAccountDay(true);
        break;
    default:
        if (hub) {
            const OrderSession::Step step = m_session.OnEvent(message.id, static_cast<int>(message.param1), *hub, message.text);
            if (step.handled) {
                if (step.rebuild)
                    ApplyAccountState();
                else if (step.orders)
                    RebuildOrderRows();
                if (step.errorToShow)
                    ShowErrorCode(step.errorToShow);
                ShowNotices();
                handled = true;
                return;
            }
        }
        break;
    }
    CustomUI::OnEvent(message, handled);
}

// ---------------------------------------------------------------------------------------------
// Stock choice and quote

void TransactionUI::SetOrderTarget(const std::string& symbol, int side, double price)
{
    m_symbol = symbol;
    m_side = side == 1 ? OrderSide::Sell : OrderSide::Buy;
    m_pendingPrice = price > 0 ? HundredthsOf(price) : (price == 0 ? 0 : -1);
}

void TransactionUI::ReleaseSymbolUnlessListed()
{
    if (m_symbol.empty())
        return;
    const bool listed = std::any_of(m_positionRows.begin(), m_positionRows.end(), [&](const PositionRow& r) { return r.symbol == m_symbol; })
        || std::any_of(m_orderRows.begin(), m_orderRows.end(), [&](const OrderRow& r) { return r.symbol == m_symbol; });
    if (!listed)
        Subscriptions().ReleaseSymbol(m_symbol);
}

void TransactionUI::LeaveStock(bool unknownText)
{
    ReleaseSymbolUnlessListed();
    m_symbol.clear();
    m_quote = {};
    m_book.Clear();
    m_detailsCountdown = 0;
    m_pendingPrice = -1;
    SetEditQuietly(m_c.priceEdit, {});
    m_acceptedPrice.clear();
    if (m_c.confirmButton)
        m_c.confirmButton->SetEnabled(false);
    if (m_stamps.noDataLabel)
        m_stamps.noDataLabel->SetCaption(unknownText ? GetString(kUnknownStockText) : m_c.noDataCaption);
}

void TransactionUI::SelectStock(const std::string& code)
{
    if (code.empty()) {
        LeaveStock(false);
        return;
    }
    if (code != m_symbol)
        ReleaseSymbolUnlessListed();
    m_symbol = code;
    if (m_stamps.noDataLabel)
        m_stamps.noDataLabel->SetCaption(m_c.noDataCaption);
    // A new stock starts without a quote: no price of another stock reaches its form.
    m_quote = {};
    m_book.Clear();
    m_detailsCountdown = 0;
    SetEditQuietly(m_c.numberEdit, "1");
    m_acceptedLots = "1";
    m_lotsTyped = false;
    std::string price;
    if (m_pendingPrice > 0)
        price = PriceText(m_pendingPrice);
    else if (m_pendingPrice == 0)
        price = MarketCaption();
    SetEditQuietly(m_c.priceEdit, price);
    m_acceptedPrice = price;
    m_priceTyped = false;
    m_pendingPrice = -1;
    if (GetStockTable().FindByKey(code))
        SetStockTextQuietly(StockText(code));
    OnTypeButtonClicked(static_cast<int>(m_side));
}

void TransactionUI::SetStockTextQuietly(const std::string& text, std::size_t typed, int caret)
{
    if (!m_c.stockEdit)
        return;
    typed = std::min(typed, text.size());
    m_stockShown = text;
    m_stockTyped = text.substr(0, typed);
    m_settingText = true;
    m_c.stockEdit->SetCaret(caret >= 0 ? std::min(caret, static_cast<int>(text.size())) : static_cast<int>(typed));
    m_c.stockEdit->SetText(text);
    m_settingText = false;
}

void TransactionUI::OnStockEditChanged()
{
    if (m_settingText || !m_c.stockEdit)
        return;
    const std::string text = m_c.stockEdit->GetText();
    const std::string typed = TypedStockText(m_stockShown, m_stockTyped, text, m_c.stockEdit->GetCaret());
    m_stockShown = text;
    m_stockTyped = text;
    // The order is built for the stock chosen: the field and the choice never disagree.
    const StockFieldReading reading = ReadStockField(typed);
    if (m_c.searchList) {
        m_c.searchList->SetRowIndex(-1);
        m_c.searchList->SetItems(reading.rows);
    }
    if (!reading.code.empty()) {
        ShowControl(m_c.searchList, false);
        if (reading.code != m_symbol)
            SelectStock(reading.code);
        // What the keys typed, completed with the stock's code and name; the next key goes on from
        // where they stopped.
        const StockFieldText shown = ShownStockField(typed, StockText(reading.code));
        SetStockTextQuietly(shown.text, shown.typed);
        return;
    }
    // No stock named: the field shows what was typed, never a name beside a code that is not its own.
    const StockFieldText shown = ShownStockField(typed, {});
    if (shown.text != text)
        SetStockTextQuietly(shown.text, shown.text.size(), m_c.stockEdit->GetCaret());
    LeaveStock(!shown.text.empty() && reading.rows.empty());
    ShowControl(m_c.searchList, reading.rows.size() > 1);
}

void TransactionUI::OnStockEditPressed()
{
    // A fresh search: the emptied field names no stock until one is typed or picked.
    SetStockTextQuietly({});
    ShowControl(m_c.searchList, false);
    LeaveStock(false);
}

void TransactionUI::OnSearchListPressed(int y)
{
    if (!m_c.searchList)
        return;
    const int row = m_c.searchList->RowAt(y);
    if (row < 0)
        return;
    const std::string text = ListRowText(m_c.searchList, row);
    ShowControl(m_c.searchList, false);
    SelectStock(StockNumberOfRow(text));
}

void TransactionUI::RefreshQuote()
{
    const DravelStock* stock = Subscriptions().Stock(m_symbol);
    if (stock && m_quote.Read(*stock, m_symbol))
        m_detailsCountdown = kDetailsDelay;
}

void TransactionUI::RefreshDepth()
{
    if (m_book.Refresh(m_symbol, true))
        m_book.Recount();
}
