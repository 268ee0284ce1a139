#pragma once
// The order-entry screen: a stock chosen by code or name, its five best levels, the order form
// (side, price with its shortcuts, lots with quick quantities), the account's holdings with their
// totals and the day's orders with their change and cancel buttons (a press elsewhere on a row shows
// the order as it stands). It places, changes and cancels stock orders at the trading service
// through the main window's data hub.
//
// An order goes exactly as its confirmation showed it, once: the form builds one ticket, checked
// before its dialog and again before sending; while it is in flight nothing else is sent and the
// account stream waits. Orders and fills come in as the account state (the refresh chain of
// OrderSession) and as every message of the account stream (AccountStream), each counted once.
// Only the order-entry host opens it (OrderHost). Main thread only.
#include "screens/order/AccountStream.h"
#include "screens/order/OrderQuote.h"
#include "screens/order/OrderRow.h"
#include "screens/order/OrderSession.h"
#include "screens/order/OrderTicket.h"
#include "screens/order/PositionRow.h"
#include "ui/BestFiveLadder.h"
#include "ui/CustomUI.h"
#include "ui/DialogHolder.h"

#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class GameCenter;
class TransactionDeleteUI;
class TransactionDetailUI;
class TransactionEditUI;
class TransactionOrderUI;
class UI_ScrollCtrl;
class VC_Button;
class VC_Edit;
class VC_Label;
class VC_Listbox;
class VC_Scrollbar;

class TransactionUI : public CustomUI {
public:
    static constexpr int kQuickQuantities = 12;

    TransactionUI();
    ~TransactionUI() override;

    std::string GetClassName() const override { return "TransactionUI"; }
    UI* CreateInstance() const override { return new TransactionUI(); }
    std::string GetLayoutFileName() const override { return "ui/transactionui.xml"; }
    bool IsEmbedded() const override { return false; }
    // The order list reaches down to the background's bottom; both lists lay out again.
    void FitToMainFrame() override;

    // What the next SelectStock takes: the stock, the side (0 buy, 1 sell; anything else buys) and
    // the price (above 0 a price, 0 the market, below 0 none).
    void SetOrderTarget(const std::string& symbol, int side, double price);
    // Makes the stock current: its quote and book start again, the form is reset to one lot and the
    // side is applied again with its checks. An empty code leaves no stock chosen (LeaveStock).
    void SelectStock(const std::string& code);

    // Lets go of every stream key; the next frame takes them again and the account is read anew,
    // since the account stream may have said something meanwhile.
    void ReleaseStreams();

    // The form's handlers (the screen's own controls call them; tests may too).
    void OnTypeButtonClicked(int side);
    // A limit-up, limit-down or reference price button, which needs the chosen stock's quote.
    void OnPriceButton(int64_t OrderQuote::*price);
    void OnMarketClicked();
    void OnClearClicked();
    void OnConfirmClicked();
    void OnNumButtonClicked(int index);
    void OnSharesButtonClicked(int index);

    const std::string& GetSymbol() const { return m_symbol; }
    const OrderQuote& GetQuote() const { return m_quote; }
    const BestFiveBook& GetBook() const { return m_book; }
    const std::vector<OrderRow>& GetOrderRows() const { return m_orderRows; }
    const std::vector<PositionRow>& GetPositionRows() const { return m_positionRows; }
    bool OrderInFlight() const { return m_session.InFlight(); }
    // Whether the outcome of an unanswered order is still being looked for on the account.
    bool OrderChecking() const { return m_session.Checking(); }
    // Whether a new order of the stock and side waits for the account to be read, an order of theirs
    // having gone without a known outcome.
    bool NewOrderHeld(const std::string& symbol, OrderSide side) const { return m_session.Unsettled(symbol, side); }
    // Whether the account's state has come since the screen was shown, and whether it is being read.
    bool AccountShown() const { return m_stateApplied; }
    bool AccountReading() const { return m_session.Refreshing(); }
    // The tags the replies of the show's reading and of the screen's orders carry.
    const std::string& ReadingTag() const { return m_session.ReadingTag(); }
    std::string OrderTag() const { return m_session.OrderTag(); }
    TransactionOrderUI* PeekOrderDialog() const { return m_orderDialog.Peek(); }
    TransactionEditUI* PeekEditDialog() const { return m_editDialog.Peek(); }
    TransactionDeleteUI* PeekDeleteDialog() const { return m_deleteDialog.Peek(); }
    TransactionDetailUI* PeekDetailDialog() const { return m_detailDialog.Peek(); }
    // The order whose row a dialog is shown for (cancel, change or detail), marked in the list; empty
    // while none is.
    std::string MarkedOrder() const;

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnMessageBoxResult(const MessageBoxRequest&, int) override { }
    void OnChildClosed(UI* child, int result) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

private:
    struct Controls {
        VC_Control* background { nullptr };
        VC_Listbox* stockHeader { nullptr };
        VC_Listbox* totals { nullptr };
        VC_Control* stockPanel { nullptr };
        VC_Label* stockLabel { nullptr };
        VC_Listbox* requestHeader { nullptr };
        VC_Control* requestPanel { nullptr };
        VC_Label* requestLabel { nullptr };
        VC_Control* delButton { nullptr };
        VC_Control* editButton { nullptr };
        VC_Control* removeButton { nullptr };
        VC_Control* stockLine { nullptr };
        VC_Control* requestLine { nullptr };
        VC_Scrollbar* stockScroll { nullptr };
        VC_Scrollbar* requestScroll { nullptr };
        VC_Edit* stockEdit { nullptr };
        VC_Listbox* searchList { nullptr };
        VC_Label* unitLabel { nullptr };
        VC_Button* marketButton { nullptr };
        VC_Edit* priceEdit { nullptr };
        VC_Edit* numberEdit { nullptr };
        std::array<VC_Button*, 2> typeButtons {};
        std::array<VC_Button*, 2> sharesButtons {};
        std::array<VC_Button*, kQuickQuantities> numButtons {};
        VC_Control* confirmButton { nullptr };
        VC_Control* emptyStockLabel { nullptr };
        VC_Control* emptyRequestLabel { nullptr };
        VC_Label* accountUnreadLabel { nullptr }; // stands while the account could not be read
        VC_Label* accountReadingLabel { nullptr }; // stands until the show's first state has come
        std::string noDataCaption; // the book's caption while it is empty, from the layout
        std::string confirmCaption; // Confirm's caption from the layout, while it says that an order waits
    };

    GameCenter* Hub() const;
    std::string Account() const;
    std::string StockText(const std::string& code) const;
    void ShowText(int textId);
    std::string MarketCaption() const;

    // Symbol choice and quote.
    void OnStockEditChanged();
    void OnStockEditPressed();
    void OnSearchListPressed(int y);
    // Shows the text in the stock field with the caret after what the keys typed of it (all of it
    // unless given), or at the caret given.
    void SetStockTextQuietly(const std::string& text, std::size_t typed = std::string::npos, int caret = -1);
    // No stock chosen while the field names none: no quote, book or price, Confirm disabled, and the
    // book's place says why (the field's text names no stock) unless the field is empty.
    void LeaveStock(bool unknownText);
    // Lets go of the current stock's streams unless a row of the lists shows it.
    void ReleaseSymbolUnlessListed();
    void RefreshQuote();
    void RefreshDepth();
    // Takes the stream keys of the stock, the rows and the account; lets go of the others.
    void TakeStreams();

    // Form.
    void OnNumericChanged(VC_Edit* edit, std::string& accepted);
    // A press in the price field while it shows the market price's caption empties it for a limit
    // price.
    void OnPriceEditPressed();
    void SetEditQuietly(VC_Edit* edit, const std::string& text);
    void FocusAtEnd(VC_Edit* edit);
    // What keeps the side from being ordered (980 not in the pool, 998 nothing to sell), or 0.
    int SideProblem();
    // Why the ticket (a new order, or a change or cancel of a row) may not be sent now, in words of
    // its own kind: an order out, or what it could repeat without a known outcome (OrderSession::
    // Refusal). 0 when it may.
    int SendingProblem(const OrderTicket& ticket) const;
    // Why the quote's prices cannot be taken yet (no stock chosen, or its quote not come), or 0.
    int QuoteProblem() const;
    // Shows what the session told as boxes (an order's outcome, a refusal), and the account's
    // outage as a line of the account area while it lasts: it takes no key and covers nothing.
    void ShowNotices();
    // Confirm says so while the order, change or cancel in flight waits for its own transfer to start
    // (behind the confirmed request of another window; from a moment on, not for the worker's
    // pick-up; never for a reading of the account), and takes its caption back when it has gone.
    void ShowSendingHeld(GameCenter* hub, float seconds);
    void Send(const OrderTicket& ticket);

    // Account.
    void ApplyAccountState();
    void TakeAccountMessages();
    void ApplyStreamOutcome(const AccountStream::Outcome& outcome);
    // When the account or the market day changed since the stream's messages were kept (a day roll
    // with the screen open): they are forgotten with what the stream queued before, the whole
    // account is read again, and the hub's orders are emptied unless they were just read.
    void FollowAccountDay(bool forgetOrders);
    // Reads the account at an interval once it has been read, so that a message the stream lost on
    // a connection that stayed up (a fill, a change, a cancel, of any terminal's order) is made good
    // within seconds during the order hours, and within minutes outside them.
    void WatchAccount(float seconds);

    // Lists.
    void RebuildOrderRows();
    void RebuildPositionRows();
    void LayoutOrderRows();
    // A row's dialog left open follows its order as the list now shows it, or closes saying why.
    void FollowRowDialogs();
    void LayoutPositionRows();
    void WriteTotals();
    void RefreshRowQuotes(const std::string& symbol);
    void DrawPositionRows();
    void DrawOrderRows();
    void DrawTotalCell(int item, const Rect& cell);
    void PaintCell(VC_Label* label, int left, int width, int top, const std::string& text, const ColorF& colour, bool alignLeft);
    int PositionRowAt(int y) const;
    int OrderRowAt(int y) const;
    void OnPositionPanelDown(int x, int y);
    void OnPositionPanelUp(int x, int y);
    void OnOrderPanelDown(int x, int y);
    void OnOrderPanelUp(int x, int y);
    // Shows a dialog for the row: marked in the list, the dialog's board beside the list.
    template <typename Dialog>
    void ShowRowDialog(Dialog& dialog, const OrderRow& row);
    UI_ScrollCtrl& PositionScroll();
    UI_ScrollCtrl& OrderScroll();

    Controls m_c;
    BestFiveStamps m_stamps;

    std::string m_symbol;
    OrderSide m_side { OrderSide::Buy };
    int64_t m_pendingPrice { -1 };
    std::string m_exchange;
    OrderQuote m_quote;
    BestFiveBook m_book;
    float m_detailsCountdown { 0 };
    std::set<std::string> m_quotedSymbols;
    std::set<std::string> m_takenSymbols; // the stocks whose streams the last frame took
    bool m_settingText { false };
    std::string m_stockShown; // the stock field's text as the screen last left it
    std::string m_stockTyped; // what the keys typed of it
    std::string m_acceptedPrice;
    std::string m_acceptedLots;
    int m_unit { 0 };

    OrderSession m_session;
    AccountStream m_stream;
    std::string m_accountDestination;
    int m_accountRestores { 0 };
    bool m_accountStreamDown { false };
    float m_accountCountdown { 0 };
    int m_readingsSeen { 0 };
    bool m_stateApplied { false };
    // The lists hold the account as a reading of its market day told it (not while a new day's
    // reading has yet to come): only then does an empty list say that the account has none.
    bool m_listsCurrent { false };
    // The user set the price or the lots since the stock was made current.
    bool m_priceTyped { false };
    bool m_lotsTyped { false };
    bool m_sendingHeld { false };
    float m_heldSeconds { 0 };

    std::vector<PositionRow> m_positionRows;
    std::vector<OrderRow> m_orderRows;
    // The holding (its stock) and the order (its number) a press in the lists went down on, until
    // it is let go: a rebuild of the list between the two leaves the press to its row.
    std::string m_pressedPosition;
    std::string m_pressedOrder;
    std::string m_actionOrder; // the order whose row's dialog was opened last
    std::unique_ptr<UI_ScrollCtrl> m_positionScroll;
    std::unique_ptr<UI_ScrollCtrl> m_orderScroll;

    DialogHolder<TransactionOrderUI> m_orderDialog { *this };
    DialogHolder<TransactionEditUI> m_editDialog { *this };
    DialogHolder<TransactionDeleteUI> m_deleteDialog { *this };
    DialogHolder<TransactionDetailUI> m_detailDialog { *this };
};
