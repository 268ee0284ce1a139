// The order-entry screen's order form: side, price and its shortcuts, lots, the checks, the three
// dialogs and the one order in flight.
#include "screens/order/TransactionUI.h"

#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Label.h"
#include "data/GameCenter.h"
#include "data/TradingRecords.h"
#include "screens/order/NumericInput.h"
#include "screens/order/OrderChecks.h"
#include "screens/order/OrderDialogValues.h"
#include "screens/order/TransactionDeleteUI.h"
#include "screens/order/TransactionEditUI.h"
#include "screens/order/TransactionOrderUI.h"
#include "shell/StringPreset.h"
#include "ui/ScreenControls.h"

#include "Plinth/ui/MessageBoxRequest.h"

namespace {

constexpr int kNotInPoolText = 980;
constexpr int kNothingToSellText = 998;
constexpr int kUnknownStockText = 92;
constexpr int kOnTheExchange = 1;
// Far to the right: the caret goes to the end of the text.
constexpr int kCaretAtEnd = 9999;
// What the reading line says: the account being read, or that the service still answers its
// day before.
constexpr int kAccountReadingText = 1311;
constexpr int kAccountOldDayText = 1312;

} // namespace

void TransactionUI::SetEditQuietly(VC_Edit* edit, const std::string& text)
{
    if (!edit)
        return;
    m_settingText = true;
    edit->SetText(text);
    m_settingText = false;
}

void TransactionUI::FocusAtEnd(VC_Edit* edit)
{
    if (!edit)
        return;
    edit->SetFocus();
    edit->SetCaretFromX(kCaretAtEnd);
}

void TransactionUI::OnNumericChanged(VC_Edit* edit, std::string& accepted)
{
    if (m_settingText || !edit)
        return;
    std::string text = edit->GetText();
    // Typing over the market price's caption starts a limit price.
    const std::string market = MarketCaption();
    if (edit == m_c.priceEdit && !market.empty() && text.size() > market.size() && text.starts_with(market)) {
        text.erase(0, market.size());
        SetEditQuietly(edit, text);
        FocusAtEnd(edit);
    }
    // A keystroke the field does not take is refused in words and the field goes back to the last
    // text it took, so that nothing typed turns silently into another number.
    const NumericRefusal refusal = CheckNumericText(text, edit->GetInputType());
    if (refusal == NumericRefusal::None) {
        accepted = text;
        (edit == m_c.priceEdit ? m_priceTyped : m_lotsTyped) = true;
        return;
    }
    SetEditQuietly(edit, accepted);
    const bool lots = edit->GetInputType() == NumericCount;
    switch (refusal) {
    case NumericRefusal::TooManyDecimals:
        ShowText(OrderPriceDecimals);
        break;
    case NumericRefusal::TooManyDigits:
        ShowText(OrderTooManyLots);
        break;
    default:
        ShowText(lots ? OrderLotsWhole : OrderPriceDigits);
        break;
    }
}

void TransactionUI::OnPriceEditPressed()
{
    if (m_c.priceEdit && m_c.priceEdit->GetText() == MarketCaption()) {
        SetEditQuietly(m_c.priceEdit, {});
        m_acceptedPrice.clear();
    }
}

int TransactionUI::QuoteProblem() const
{
    if (m_symbol.empty())
        return kUnknownStockText;
    return m_quote.IsFor(m_symbol) ? 0 : OrderNeedsQuote;
}

void TransactionUI::OnPriceButton(int64_t OrderQuote::*price)
{
    // The shortcuts take the prices of the chosen stock's quote, which has to have come.
    if (const int problem = QuoteProblem()) {
        ShowText(problem);
        return;
    }
    SetEditQuietly(m_c.priceEdit, PriceText(m_quote.*price));
    m_acceptedPrice = m_c.priceEdit ? m_c.priceEdit->GetText() : std::string();
    m_priceTyped = true;
    FocusAtEnd(m_c.priceEdit);
}

void TransactionUI::OnMarketClicked()
{
    if (const int problem = QuoteProblem()) {
        ShowText(problem);
        return;
    }
    SetEditQuietly(m_c.priceEdit, MarketCaption());
    // A refused keystroke brings the caption back.
    m_acceptedPrice = MarketCaption();
    m_priceTyped = true;
    FocusAtEnd(m_c.priceEdit);
}

void TransactionUI::OnClearClicked()
{
    for (VC_Button* button : m_c.numButtons) {
        if (button)
            button->SetDown(false);
    }
    SetEditQuietly(m_c.priceEdit, {});
    m_acceptedPrice.clear();
    m_priceTyped = true;
    FocusAtEnd(m_c.priceEdit);
}

void TransactionUI::OnNumButtonClicked(int index)
{
    if (index < 0 || index >= kQuickQuantities || !m_c.numButtons[static_cast<std::size_t>(index)])
        return;
    const std::string lots = m_c.numButtons[static_cast<std::size_t>(index)]->GetCaption();
    SetEditQuietly(m_c.numberEdit, lots);
    m_acceptedLots = lots;
    m_lotsTyped = true;
}

void TransactionUI::OnSharesButtonClicked(int index)
{
    m_unit = index;
    for (std::size_t i = 0; i < m_c.sharesButtons.size(); ++i) {
        if (m_c.sharesButtons[i])
            m_c.sharesButtons[i]->SetDown(static_cast<int>(i) == index);
    }
    if (index >= 0 && index < 2 && m_c.sharesButtons[static_cast<std::size_t>(index)] && m_c.unitLabel)
        m_c.unitLabel->SetCaption(m_c.sharesButtons[static_cast<std::size_t>(index)]->GetCaption());
}

int TransactionUI::SideProblem()
{
    GameCenter* hub = Hub();
    if (!hub)
        return kNotInPoolText;
    bool pooled = false;
    int shares = 0;
    int market = 0;
    {
        CS_AutoLock guard(hub->inventoryList.lock);
        if (const RefPtr<GameCenter::InventoryData> row = hub->inventoryList.FindByKey(m_symbol)) {
            pooled = row->isPoolRow;
            shares = row->amt + row->filledShares;
            market = row->market_type;
        }
    }
    if (!pooled)
        return kNotInPoolText;
    m_exchange = market == kOnTheExchange ? "tse" : "otc";
    // Until a whole reading's state has come the day's fills are not in the holdings: a stock
    // bought today reads as none held, and the service itself refuses a sale beyond what is held.
    if (m_side == OrderSide::Sell && shares <= 0 && !m_session.ReadingHoldings())
        return kNothingToSellText;
    return 0;
}

void TransactionUI::OnTypeButtonClicked(int side)
{
    m_side = side == 1 ? OrderSide::Sell : OrderSide::Buy;
    for (std::size_t i = 0; i < m_c.typeButtons.size(); ++i) {
        if (m_c.typeButtons[i])
            m_c.typeButtons[i]->SetDown(static_cast<int>(i) == static_cast<int>(m_side));
    }
    // No stock chosen: nothing to check, and nothing may be ordered until one is.
    const int problem = m_symbol.empty() ? kUnknownStockText : SideProblem();
    if (m_c.confirmButton)
        m_c.confirmButton->SetEnabled(problem == 0);
    if (problem && problem != kUnknownStockText)
        ShowText(problem);
}

int TransactionUI::SendingProblem(const OrderTicket& ticket) const
{
    return m_session.Refusal(ticket);
}

void TransactionUI::ShowNotices()
{
    for (const OrderSession::Notice& notice : m_session.TakeNotices())
        ShowMessageBox(notice.Html(), "order", MessageBoxRequest::ButtonsOk, 0, true);
    ShowControl(m_c.accountUnreadLabel, m_session.Unread());
    // Until the show's first state has come the lists are empty for want of a reading, not an
    // empty account: the screen says that it reads it (an outage says so instead).
    // After a turn of the day the service may still answer its day before: the lists show what it
    // answers, and the same place says that they may be of the day before until the new day's come.
    const bool oldDay = m_stateApplied && m_session.OldDay();
    if (m_c.accountReadingLabel)
        m_c.accountReadingLabel->SetCaption(GetString(oldDay ? kAccountOldDayText : kAccountReadingText));
    ShowControl(m_c.accountReadingLabel, (!m_stateApplied || oldDay) && !m_session.Unread());
}

void TransactionUI::OnConfirmClicked()
{
    if (m_c.confirmButton && !m_c.confirmButton->IsEnabled())
        return;
    OrderTicket ticket;
    ticket.side = m_side;
    ticket.symbol = m_symbol;
    if (const int problem = SendingProblem(ticket)) {
        ShowText(problem);
        return;
    }
    if (m_symbol.empty()) {
        ShowText(kUnknownStockText);
        return;
    }
    ticket.exchange = m_exchange;
    ticket.ticks = TickTableOf(m_symbol);
    if (const int problem = ReadOrderForm(m_c.priceEdit ? m_c.priceEdit->GetText() : std::string(),
            m_c.numberEdit ? m_c.numberEdit->GetText() : std::string(), MarketCaption(), m_quote, ticket)) {
        ShowText(problem);
        return;
    }
    if (const int problem = SideProblem()) {
        ShowText(problem);
        return;
    }
    TransactionOrderUI* dialog = m_orderDialog.Get();
    if (!dialog)
        return;
    dialog->SetOrder(ticket, Account(), StockText(m_symbol));
    dialog->DoModal(true);
}

void TransactionUI::Send(const OrderTicket& ticket)
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    // What the account stream has told goes in first: the order is told apart from every request
    // known when it went.
    TakeAccountMessages();
    if (!m_stream.Empty())
        ApplyStreamOutcome(m_stream.Process(*hub));
    m_session.Send(ticket, *hub, m_stream.ToldRequests());
}

void TransactionUI::OnChildClosed(UI* child, int result)
{
    CustomUI::OnChildClosed(child, result);
    if (result != ResultOk || !(m_orderDialog.Is(child) || m_deleteDialog.Is(child) || m_editDialog.Is(child)))
        return;
    const OrderTicket shown = m_orderDialog.Is(child) ? m_orderDialog.Peek()->Ticket()
        : m_deleteDialog.Is(child)                     ? m_deleteDialog.Peek()->Ticket()
                                                       : m_editDialog.Peek()->Ticket();
    if (const int problem = SendingProblem(shown)) {
        ShowText(problem);
        return;
    }
    if (m_orderDialog.Is(child)) {
        // Checked again before it goes: still this stock, still on its tick and within its limits.
        const OrderTicket& ticket = m_orderDialog.Peek()->Ticket();
        int problem = ticket.symbol == m_symbol ? CheckOrderTicket(ticket, m_quote) : OrderNeedsQuote;
        if (problem == 0 && ticket.side == m_side)
            problem = SideProblem();
        if (problem) {
            ShowText(problem);
            return;
        }
        Send(ticket);
    } else if (m_deleteDialog.Is(child)) {
        Send(m_deleteDialog.Peek()->Ticket());
    } else if (m_editDialog.Is(child)) {
        const TransactionEditUI& dialog = *m_editDialog.Peek();
        if (const int problem = CheckOrderTicket(dialog.Ticket(), dialog.Change().Quote())) {
            ShowText(problem);
            return;
        }
        Send(dialog.Ticket());
    }
}
