// The order-entry screen's two lists: the holdings with their totals and the day's orders, built
// from the data hub, drawn by stamping the layout's templates, scrolled by dragging and the wheel,
// and clicked to prepare a sale or to change or cancel an order.
#include "screens/order/TransactionUI.h"

#include "Plinth/display/Canvas.h"
#include "Plinth/display/TextStyle.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/order/OrderDialogValues.h"
#include "screens/order/TransactionDeleteUI.h"
#include "screens/order/TransactionDetailUI.h"
#include "screens/order/TransactionEditUI.h"
#include "shell/NumberFormat.h"
#include "shell/PriceHundredths.h"
#include "shell/StringPreset.h"
#include "stream/DravelStock.h"
#include "ui/GameContext.h"
#include "ui/ListPanelHandlers.h"
#include "ui/MarketColours.h"
#include "ui/ScreenControls.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

constexpr int kCellPadding = 10;
constexpr int kBarPadding = 8;
constexpr int64_t kSharesPerLot = 1000;
constexpr int kBuyText = 651;
constexpr int kSellText = 652;
constexpr int kMarketText = 147;
// A row's dialog closed because its order moved under it: filled or cancelled (no cancel left), or
// changed in any way (its change is to be looked at again).
constexpr int kCancelGoneText = 1232;
constexpr int kChangeGoneText = 1233;
constexpr ColorF kBarBack { 0.1843f, 0.2667f, 0.451f, 1 };
constexpr ColorF kBarFill { 0.9922f, 0.9725f, 0.3608f, 1 };
// The frame of the row a dialog is shown for: the look's accent, which reads through the dialog's
// backdrop.
constexpr ColorF kMarkColour { 240 / 255.0f, 180 / 255.0f, 41 / 255.0f, 1 };
constexpr int kMarkWidth = 2;

enum class Align { Left, Right, Centre };

int ColumnLeft(const VC_Listbox* header, int column)
{
    int left = 0;
    for (int c = 0; header && c < column; ++c)
        left += header->GetColumnWidth(c);
    return left;
}

int ColumnWidth(const VC_Listbox* header, int column)
{
    return header ? header->GetColumnWidth(column) : 0;
}

int ScrollOf(const VC_Scrollbar* bar)
{
    return bar ? bar->GetPosition() : 0;
}

// Shares with their thousands separators, as the holdings show them.
std::string SharesText(int64_t shares)
{
    std::string out;
    FormatThousands(static_cast<int>(shares), out);
    return out;
}

std::string Grouped(double value)
{
    std::string out;
    FormatNumberGroupedUnsigned(value, 0, out);
    return out;
}

const ColorF& SignColour(double value)
{
    return value > 0 ? kRiseColour : (value < 0 ? kFallColour : kEvenColour);
}

// Paints the label as one cell: its caption, colour and alignment, at the column's place moved down
// by dy, within the padding; the label keeps its layout place and width.
void StampCell(VC_Label* label, int left, int width, int dy, const std::string& text, const ColorF& colour, Align align)
{
    if (!label || width <= 2 * kCellPadding)
        return;
    TextStyle font = label->GetFont();
    font.textColor = colour;
    font.hAlign = align == Align::Left ? TextStyle::AlignLeft : (align == Align::Right ? TextStyle::AlignRight : TextStyle::AlignCentre);
    label->SetFont(font);
    label->SetCaption(text);
    const int savedWidth = label->GetWidth();
    label->SetBounds(label->GetLeft(), label->GetTop(), width - 2 * kCellPadding, label->GetHeight());
    PaintMoved(label, left + kCellPadding, dy);
    label->SetBounds(label->GetLeft(), label->GetTop(), savedWidth, label->GetHeight());
}

} // namespace

UI_ScrollCtrl& TransactionUI::PositionScroll()
{
    if (!m_positionScroll)
        m_positionScroll = NewScrollCtrl();
    return *m_positionScroll;
}

UI_ScrollCtrl& TransactionUI::OrderScroll()
{
    if (!m_orderScroll)
        m_orderScroll = NewScrollCtrl();
    return *m_orderScroll;
}

void TransactionUI::RebuildOrderRows()
{
    GameCenter* hub = Hub();
    m_orderRows = hub ? BuildOrderRows(*hub) : std::vector<OrderRow> {};
    // An order the service took stands listed from its answer until the account tells it.
    if (hub) {
        for (const OrderTicket& ticket : m_session.UntoldOrders(*hub))
            m_orderRows.push_back(TakenOrderRow(ticket));
    }
    // The rows take their stocks' quotes again on the next frame.
    for (const OrderRow& row : m_orderRows)
        m_quotedSymbols.erase(row.symbol);
    LayoutOrderRows();
    FollowRowDialogs();
}

void TransactionUI::FollowRowDialogs()
{
    const auto shown = [](const UI* dialog) { return dialog && dialog->IsVisible(); };
    const auto found = std::find_if(m_orderRows.begin(), m_orderRows.end(), [this](const OrderRow& row) { return !row.oid.empty() && row.oid == m_actionOrder; });
    const OrderRow* row = found == m_orderRows.end() ? nullptr : &*found;
    // The detail and the cancel show the order as it stands now; a cancel with nothing left to cancel
    // closes, and so does a change whose order moved at all: what it shows is no longer what it
    // would send. Either says why; nothing is sent.
    if (TransactionDetailUI* detail = m_detailDialog.Peek(); shown(detail) && row)
        detail->SetOrder(*row);
    if (TransactionDeleteUI* cancel = m_deleteDialog.Peek(); shown(cancel)) {
        if (row && row->canCancel) {
            cancel->SetOrder(*row, Account());
        } else {
            cancel->OnCancel();
            ShowText(kCancelGoneText);
        }
    }
    if (TransactionEditUI* change = m_editDialog.Peek(); shown(change)) {
        // Only a move of the order counts, not how the stream or the reading words its request.
        if (!row || !row->canChange || !row->StandsAs(change->Change().Order())) {
            change->OnCancel();
            ShowText(kChangeGoneText);
        }
    }
}

void TransactionUI::RebuildPositionRows()
{
    GameCenter* hub = Hub();
    m_positionRows = hub ? BuildPositionRows(*hub) : std::vector<PositionRow> {};
    for (const PositionRow& row : m_positionRows)
        m_quotedSymbols.erase(row.symbol);
    WriteTotals();
    LayoutPositionRows();
}

void TransactionUI::LayoutPositionRows()
{
    const int height = m_c.stockLabel ? m_c.stockLabel->GetHeight() : 0;
    for (std::size_t i = 0; i < m_positionRows.size(); ++i) {
        m_positionRows[i].top = static_cast<int>(i) * height;
        m_positionRows[i].height = height;
    }
    FitScrollToContent(m_c.stockScroll, m_c.stockPanel, static_cast<int>(m_positionRows.size()) * height);
    if (m_c.stockScroll)
        PositionScroll().Attach(m_c.stockScroll, false);
    ShowControl(m_c.emptyStockLabel, m_stateApplied && m_listsCurrent && m_positionRows.empty());
}

void TransactionUI::LayoutOrderRows()
{
    const int height = m_c.requestLabel ? m_c.requestLabel->GetHeight() : 0;
    for (std::size_t i = 0; i < m_orderRows.size(); ++i) {
        m_orderRows[i].top = static_cast<int>(i) * height;
        m_orderRows[i].height = height;
    }
    FitScrollToContent(m_c.requestScroll, m_c.requestPanel, static_cast<int>(m_orderRows.size()) * height);
    if (m_c.requestScroll)
        OrderScroll().Attach(m_c.requestScroll, false);
    ShowControl(m_c.emptyRequestLabel, m_stateApplied && m_listsCurrent && m_orderRows.empty());
}

void TransactionUI::WriteTotals()
{
    if (!m_c.totals)
        return;
    const PositionTotals totals(m_positionRows);
    std::vector<std::string> items = m_c.totals->GetItems();
    // No sum stands before the first state: the holdings are not read yet, not empty.
    const bool read = m_stateApplied || !m_positionRows.empty();
    const std::pair<std::size_t, std::string> written[] = { { 4, read ? totals.CostText() : std::string() },
        { 6, read ? totals.ValueText() : std::string() }, { 7, read ? totals.ProfitText() : std::string() },
        { 8, read ? totals.RateText() : std::string() } };
    for (const auto& [item, text] : written) {
        if (item < items.size())
            items[item] = text;
    }
    m_c.totals->SetItems(std::move(items));
}

void TransactionUI::RefreshRowQuotes(const std::string& symbol)
{
    const DravelStock* stock = Subscriptions().Stock(symbol);
    if (!stock || stock->IsEmpty())
        return;
    double match = 0;
    int volume = 0;
    int total = 0;
    double value = 0;
    std::string time;
    double bid = 0;
    double ask = 0;
    const bool traded = stock->GetMatch(match, volume, total, value, time, bid, ask) && match > 0;
    bool positions = false;
    for (PositionRow& row : m_positionRows) {
        if (row.symbol == symbol && traded) {
            row.RefreshQuote(match);
            positions = true;
        }
    }
    if (positions)
        WriteTotals();
    for (OrderRow& row : m_orderRows) {
        if (row.symbol == symbol)
            row.RefreshQuote(*stock);
    }
}

void TransactionUI::DrawTotalCell(int item, const Rect& cell)
{
    (void)cell;
    if (!m_c.totals)
        return;
    const std::vector<std::string>& items = m_c.totals->GetItems();
    if (item < 0 || item >= static_cast<int>(items.size()))
        return;
    Canvas& canvas = m_c.totals->GetCanvas();
    const std::string& text = items[static_cast<std::size_t>(item)];
    // The totals of the value, the gain and the return are made from the holdings' live prices:
    // old once any of those is.
    const int column = item % 9;
    bool old = false;
    if (column >= 6) {
        for (const PositionRow& row : m_positionRows)
            old = Looks().Old(StreamSource::Quote(row.symbol)) || old;
    }
    TextStyle style = m_c.totals->GetFont();
    bool restyled = old;
    if (column == 7 || column == 8) {
        std::string digits;
        for (const char c : text) {
            if (c != ',')
                digits += c;
        }
        const double value = std::strtod(digits.c_str(), nullptr);
        if (value != 0) {
            style.textColor = SignColour(value);
            restyled = true;
        }
    }
    if (restyled) {
        style.textColor = streamlook::Colour(old, style.textColor);
        canvas.SetTextStyle(style);
    }
    canvas.TextOut(text);
}

void TransactionUI::DrawPositionRows()
{
    if (!m_c.stockPanel || !m_c.stockLabel)
        return;
    const int scroll = ScrollOf(m_c.stockScroll);
    const int panelHeight = m_c.stockPanel->GetHeight();
    const VC_Listbox* header = m_c.stockHeader;
    for (const PositionRow& row : m_positionRows) {
        const int d = row.top - scroll;
        if (d + row.height < 0 || d > panelHeight)
            continue;
        const ColorF& profitColour = SignColour(row.profit);
        const std::string cells[] = { row.symbol, row.name, Grouped(row.shares), PriceText(HundredthsOf(row.avgCost)),
            Grouped(row.cost), PriceText(HundredthsOf(row.price)), Grouped(row.value), Grouped(row.profit),
            row.HasRate() ? GetString(9, row.profitRate) : std::string("- -") };
        // The live price says when its quote stream is away, and so do the value, the gain and the
        // return made from it.
        const bool old = Looks().Old(StreamSource::Quote(row.symbol));
        for (int c = 0; c < 9; ++c) {
            const bool sign = c == 7 || c == 8;
            const ColorF& live = sign ? profitColour : kEvenColour;
            StampCell(m_c.stockLabel, ColumnLeft(header, c), ColumnWidth(header, c), d, cells[c],
                c >= 5 ? streamlook::Colour(old, live) : live, c < 2 ? Align::Left : Align::Right);
        }
        PaintMoved(m_c.stockLine, 0, d);
    }
}

void TransactionUI::DrawOrderRows()
{
    if (!m_c.requestPanel || !m_c.requestLabel)
        return;
    const int scroll = ScrollOf(m_c.requestScroll);
    const int panelHeight = m_c.requestPanel->GetHeight();
    const VC_Listbox* header = m_c.requestHeader;
    const int w0 = ColumnWidth(header, 0);
    const int delOffset = m_c.delButton ? m_c.delButton->GetLeft() - m_c.requestPanel->GetLeft() : 0;
    const int delWidth = m_c.delButton ? m_c.delButton->GetWidth() : 0;
    Canvas& canvas = m_c.requestPanel->GetCanvas();
    const std::string marked = MarkedOrder();
    for (const OrderRow& row : m_orderRows) {
        const int d = row.top - scroll;
        if (d + row.height < 0 || d > panelHeight)
            continue;
        StampCell(m_c.requestLabel, 0, w0, d, GetString(row.isSell ? kSellText : kBuyText),
            row.isSell ? kFallColour : kRiseColour, Align::Centre);
        if (row.canRemove)
            PaintMoved(m_c.removeButton, w0, d);
        if (row.canCancel)
            PaintMoved(m_c.delButton, w0, d);
        if (row.canChange)
            PaintMoved(m_c.editButton, w0 + (row.canCancel ? delWidth + delOffset : 0), d);
        const std::string cells[] = { row.symbol, row.name, SharesText(row.lots * kSharesPerLot),
            row.ot == "L" ? PriceText(row.price) : GetString(kMarketText), Grouped(static_cast<double>(row.filledAmount)),
            SharesText(row.filledLots * kSharesPerLot), SharesText(row.LotsLeft() * kSharesPerLot) };
        for (int c = 2; c <= 8; ++c)
            StampCell(m_c.requestLabel, ColumnLeft(header, c), ColumnWidth(header, c), d, cells[c - 2], kEvenColour,
                c < 4 ? Align::Left : Align::Right);
        // The fill bar; an order with no lots left to count has an empty one.
        const int w9 = ColumnWidth(header, 9) - 2 * kBarPadding;
        const int barHeight = std::max(row.height / 10, 4);
        const int barTop = d + (row.height - barHeight) / 2;
        const int barLeft = ColumnLeft(header, 9) + kBarPadding;
        if (w9 > 0) {
            canvas.penColor = kBarBack;
            canvas.MoveTo(barLeft, barTop);
            canvas.FillRect(w9, barHeight);
            const int filled = row.lots > 0 ? std::clamp(w9 * row.filledLots / row.lots, 0, w9) : 0;
            if (filled > 0) {
                canvas.penColor = kBarFill;
                canvas.MoveTo(barLeft, barTop);
                canvas.FillRect(filled, barHeight);
            }
        }
        PaintMoved(m_c.requestLine, 0, d);
        if (!marked.empty() && row.oid == marked) {
            canvas.penColor = kMarkColour;
            for (int inset = 0; inset < kMarkWidth; ++inset) {
                canvas.MoveTo(inset, d + inset);
                canvas.FrameRect(m_c.requestPanel->GetWidth() - 2 * inset, row.height - 2 * inset);
            }
        }
    }
}

int TransactionUI::PositionRowAt(int y) const
{
    const int scroll = ScrollOf(m_c.stockScroll);
    for (std::size_t i = 0; i < m_positionRows.size(); ++i) {
        const int top = m_positionRows[i].top - scroll;
        if (y > top && y < top + m_positionRows[i].height)
            return static_cast<int>(i);
    }
    return -1;
}

int TransactionUI::OrderRowAt(int y) const
{
    const int scroll = ScrollOf(m_c.requestScroll);
    for (std::size_t i = 0; i < m_orderRows.size(); ++i) {
        const int top = m_orderRows[i].top - scroll;
        if (y > top && y < top + m_orderRows[i].height)
            return static_cast<int>(i);
    }
    return -1;
}

void TransactionUI::OnPositionPanelDown(int x, int y)
{
    PositionScroll().OnPointerDown(x, y);
    const int row = PositionRowAt(y);
    m_pressedPosition = row < 0 ? std::string() : m_positionRows[static_cast<std::size_t>(row)].symbol;
}

void TransactionUI::OnPositionPanelUp(int x, int y)
{
    UI_ScrollCtrl& scroll = PositionScroll();
    scroll.OnPointerUp(x, y);
    const std::string pressed = std::exchange(m_pressedPosition, {});
    // A drag scrolled the list and prepares no sale: the form keeps what was typed into it.
    if (scroll.GetMoved() > DragThresholdY)
        return;
    const int row = PositionRowAt(y);
    // Let go over the holding it went down on, though the list was rebuilt meanwhile.
    if (row < 0 || pressed.empty() || m_positionRows[static_cast<std::size_t>(row)].symbol != pressed)
        return;
    const PositionRow& position = m_positionRows[static_cast<std::size_t>(row)];
    // A sale of the holding at its price, ready to confirm.
    SetOrderTarget(position.symbol, static_cast<int>(OrderSide::Sell), position.price);
    SelectStock(position.symbol);
}

template <typename Dialog>
void TransactionUI::ShowRowDialog(Dialog& dialog, const OrderRow& row)
{
    m_actionOrder = row.oid;
    // Clear of the whole list: its back panel, title and header start left of its rows.
    dialog.StandLeftOf(DesignInt("RequestBackPanel", "Left"));
    dialog.DoModal(true);
}

void TransactionUI::OnOrderPanelDown(int x, int y)
{
    OrderScroll().OnPointerDown(x, y);
    const int row = OrderRowAt(y);
    m_pressedOrder = row < 0 ? std::string() : m_orderRows[static_cast<std::size_t>(row)].oid;
}

void TransactionUI::OnOrderPanelUp(int x, int y)
{
    UI_ScrollCtrl& scroll = OrderScroll();
    scroll.OnPointerUp(x, y);
    const std::string pressed = std::exchange(m_pressedOrder, {});
    // A drag scrolled the list and clicks nothing.
    if (scroll.GetMoved() > DragThresholdY)
        return;
    // Let go over the order it went down on, though the list was rebuilt meanwhile.
    const int row = OrderRowAt(y);
    if (row < 0 || pressed.empty() || m_orderRows[static_cast<std::size_t>(row)].oid != pressed)
        return;
    const OrderRow order = m_orderRows[static_cast<std::size_t>(row)];
    const int w0 = ColumnWidth(m_c.requestHeader, 0);
    const int d = order.top - ScrollOf(m_c.requestScroll);
    const int delOffset = m_c.delButton && m_c.requestPanel ? m_c.delButton->GetLeft() - m_c.requestPanel->GetLeft() : 0;
    const int delWidth = m_c.delButton ? m_c.delButton->GetWidth() : 0;
    const int editShift = w0 + (order.canCancel ? delWidth + delOffset : 0);
    const bool cancel = order.canCancel && InsideMoved(m_c.delButton, m_c.requestPanel, w0, d, x, y);
    const bool change = !cancel && order.canChange && InsideMoved(m_c.editButton, m_c.requestPanel, editShift, d, x, y);
    if (!cancel && !change) {
        // Any other press shows the order as it stands, whatever its state: a row without buttons
        // is found by its number too. It sends nothing, so nothing refuses it.
        if (TransactionDetailUI* dialog = m_detailDialog.Get()) {
            dialog->SetOrder(order);
            ShowRowDialog(*dialog, order);
        }
        return;
    }
    // A press that cannot open its dialog now says why, as Confirm does.
    OrderTicket asked;
    asked.fn = cancel ? "C" : "R";
    asked.symbol = order.symbol;
    asked.side = order.isSell ? OrderSide::Sell : OrderSide::Buy;
    asked.oid = order.oid;
    if (const int problem = SendingProblem(asked)) {
        ShowText(problem);
        return;
    }
    if (cancel) {
        if (TransactionDeleteUI* dialog = m_deleteDialog.Get()) {
            dialog->SetOrder(order, Account());
            ShowRowDialog(*dialog, order);
        }
        return;
    }
    if (TransactionEditUI* dialog = m_editDialog.Get()) {
        dialog->SetOrder(order, Account());
        ShowRowDialog(*dialog, order);
    }
}

std::string TransactionUI::MarkedOrder() const
{
    const auto shown = [](const UI* dialog) { return dialog && dialog->IsVisible(); };
    const bool open = shown(m_deleteDialog.Peek()) || shown(m_editDialog.Peek()) || shown(m_detailDialog.Peek());
    return open ? m_actionOrder : std::string();
}
