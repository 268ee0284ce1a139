// The rows of the bond page: building them from the bond table, their quotes, their order and
// layout, and what a press or a click on them does.
#include "screens/convertible/ConvertibleBondUI.h"

#include "data/ConvertibleBondPreset.h"
#include "data/GameCenter.h"
#include "data/MarketListRecords.h"
#include "data/StockPreset.h"
#include "Plinth/base/DateTime.h"
#include "shell/PresetDB.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/stock/ViewStockUI.h"
#include "shell/StringPreset.h"
#include "stream/DravelFutureStomp.h"
#include "stream/DravelStock.h"
#include "stream/SubscribedFuture.h"
#include "stream/SubscriptionHub.h"
#include "ui/GameContext.h"
#include "ui/ListPanelHandlers.h"
#include "ui/MainFrameAccess.h"
#include "ui/ScreenControls.h"

#include <algorithm>
#include <cstdio>

namespace {

// Turns bond table records into rows and keeps their quotes, order and positions current.
// BuildRows drops the old rows, makes new ones through MakeRow and fills them with quotes already
// at hand; ApplyMatchQuotes, ApplyStockQuote and ApplyFutureQuote update them later. SortRows
// reorders the vector and then calls LayoutRows, because a row's y follows from its place in the
// order. Presses and clicks are resolved against those same y values and the scroll position. The
// vector owns the rows, while pressedRow merely points into it.
constexpr int kPriceFormat = 9;
constexpr int kDefaultSortColumn = 10;

// Both edges are excluded: a control at left 100 with width 50 takes x from 101 to 149.
bool Inside(const VC_Control* control, int x)
{
    return control && x > control->GetLeft() && x < control->GetLeft() + control->GetWidth();
}

int BottomOf(const VC_Control* control)
{
    return control ? control->GetTop() + control->GetHeight() : 0;
}

// The text a column sorts by, or null for a numeric column.
const std::string* TextKey(const CBRow& row, int column)
{
    switch (column) {
    case 9: return &row.approvalDate;
    case 10: return &row.receiveDate;
    case 11: return &row.effectiveDate;
    case 12: return &row.expiryDate;
    case 13: return &row.inquiryBidDateBegin;
    case 14: return &row.listingDate;
    case 15: return &row.dismantlingDate;
    default: return nullptr;
    }
}

// Columns without a number give 0, so such rows compare as equal.
float NumberKey(const CBRow& row, int column)
{
    switch (column) {
    case 4: return row.lastClose;
    case 5: return row.issuePrice;
    case 6: return row.premiumRate;
    case 7: return row.conversionPrice;
    case 8: return row.parity;
    case 16: return row.existance;
    case 17: return row.codeEndsInOne ? 1.0f : 0.0f;
    default: return 0;
    }
}

// -1, 0 or 1 as a compares with b by the column's key.
int CompareKey(const CBRow& a, const CBRow& b, int column)
{
    // Text is compared character by character, and an empty text comes before any other. Blank
    // dates therefore stand last in the descending state 0 and first in state 1.
    if (const std::string* left = TextKey(a, column))
        return left->compare(*TextKey(b, column)) < 0 ? -1 : (*left == *TextKey(b, column) ? 0 : 1);
    const float x = NumberKey(a, column);
    const float y = NumberKey(b, column);
    return x < y ? -1 : (x > y ? 1 : 0);
}

} // namespace

// Returns null in two cases: the stock table has no entry for the bond's stock, or the expiry date
// has passed. An empty expiry date never excludes a bond. The row copies the preset's terms, and
// only the classification comes from the stock's own record.
std::unique_ptr<CBRow> ConvertibleBondUI::MakeRow(const ConvertibleBondPreset& bond, int id, const std::tm& now) const
{
    const auto* stock = dynamic_cast<const StockPreset*>(GetStockTable().FindByKey(bond.stockId));
    if (!stock)
        return nullptr;
    auto row = std::make_unique<CBRow>();
    row->id = id;
    row->code = bond.cbId;
    row->name = bond.name;
    row->nameAndCode = bond.name + "\n" + bond.cbId;
    row->stockId = bond.stockId;
    row->stockName = bond.stockName;
    row->stockClassification = stock->Classification;
    row->premiumRate = bond.premiumRate;
    row->conversionPrice = bond.conversionPrice;
    row->approvalDate = bond.approvalDate;
    row->receiveDate = bond.receiveDate;
    row->effectiveDate = bond.effectiveDate;
    row->inquiryBidDateBegin = bond.inquiryBidDateBegin;
    row->inquiryBidDateEnd = bond.inquiryBidDateEnd;
    row->listingDate = bond.listingDate;
    row->dismantlingDate = bond.dismantlingDate;
    row->expiryDate = bond.expiryDate;
    row->existance = bond.existance;
    row->sellBack = bond.sellBack;
    row->lastClose = bond.lastClose;
    row->issuePrice = bond.issuePrice;
    row->codeEndsInOne = CodeEndsInOne(row->code);
    row->listed = WholeDatePassed(row->listingDate, now);
    if (!row->expiryDate.empty() && DatePassed(row->expiryDate, now))
        return nullptr;
    return row;
}

void ConvertibleBondUI::BuildRows()
{
    // The old rows must give back their subscriptions before new ones replace them.
    ClearRows();
    std::tm now {};
    GetTaiwanLocalTime(now);
    PresetDB& bonds = GetConvertibleBondTable();
    PresetDB::Cursor cursor;
    int id = 0;
    for (BasePreset* record = bonds.FindFirstFrom(nullptr, 0, cursor); record; record = bonds.FindNextFrom(cursor)) {
        const auto* bond = dynamic_cast<const ConvertibleBondPreset*>(record);
        if (!bond)
            continue;
        std::unique_ptr<CBRow> row = MakeRow(*bond, id, now);
        // The id counts bonds whose stock is listed, even when MakeRow refused them as expired.
        // With a valid, an expired and another valid bond, the rows get ids 0 and 2.
        if (GetStockTable().FindByKey(bond->stockId))
            ++id;
        if (!row)
            continue;
        ApplyStockQuote(*row);
        // Bond texts from an earlier reply fill the new row at once; a code without one waits for
        // ApplyMatchQuotes.
        if (const auto text = matchTexts.find(row->code); text != matchTexts.end())
            row->ApplyBondText(text->second, false);
        rows.push_back(std::move(row));
    }
    ShowControl(noDataLabel, rows.empty());
    // A column chosen earlier survives a rebuild, but the direction goes back to the first one.
    if (sortColumn < 0)
        sortColumn = kDefaultSortColumn;
    sortState = 0;
    SelectTypeTab(typeButtons[static_cast<std::size_t>(typeTab)]);
    // The badges go to the first ten rows in the order they have after the tab call above, so this
    // loop must stay below it. The flag belongs to the row and moves with it in later sorts.
    for (std::size_t i = 0; i < rows.size() && i < kNewBadgeRows; ++i)
        rows[i]->showNewBadge = true;
    std::printf("convertible bonds: %zu rows\n", rows.size());
    std::fflush(stdout);
}

// Asks for the whole bond table, including bonds that got no row. The set drops duplicate codes,
// and the batch starts after kMatchDelay.
void ConvertibleBondUI::BuildQuoteRequest()
{
    std::set<std::string> codes;
    PresetDB& bonds = GetConvertibleBondTable();
    PresetDB::Cursor cursor;
    for (BasePreset* record = bonds.FindFirstFrom(nullptr, 0, cursor); record; record = bonds.FindNextFrom(cursor)) {
        if (const auto* bond = dynamic_cast<const ConvertibleBondPreset*>(record))
            codes.insert(bond->cbId);
    }
    quoteBatch.Restart(codes, kMatchDelay);
}

// Replaces the map that BuildRows reads, so it has to run before a rebuild for new texts to show
// there. Without a hub the map becomes empty.
void ConvertibleBondUI::BuildQuoteTextMap()
{
    GameCenter* hub = Hub();
    matchTexts = hub ? BondQuoteBatch::MatchTexts(*hub) : std::map<std::string, std::string> {};
}

void ConvertibleBondUI::ApplyMatchQuotes()
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    std::vector<std::string> triples;
    for (const auto& [symbol, text] : BondQuoteBatch::CopyMatches(*hub)) {
        // Replies are matched to rows by bond code; one for a bond without a row is skipped.
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r->code == symbol; });
        if (row == rows.end())
            continue;
        (*row)->ApplyBondText(text, false);
        (*row)->BuildMarks();
        // The hook runs after the price and marks are updated, so an override sees the new values.
        OnRowQuoted(**row);
        // The stock list takes its values in groups of three: stock id, bond code, price text. A
        // price of zero or less is sent as "-".
        triples.insert(triples.end(), { (*row)->stockId, (*row)->code,
                                          (*row)->bondPrice > 0 ? GetString(kPriceFormat, (*row)->bondPrice) : "-" });
    }
    if (stockList && stockList->IsVisible())
        stockList->SetCellValues(triples);
}

void ConvertibleBondUI::ApplyStockQuote(CBRow& row)
{
    // The pointer stays on the hub's record, so the second IsEmpty check sees whatever the frame
    // call may have put there. If it is still empty, only the parity is worked out again from what
    // the row already holds.
    DravelStock* record = &SubscriptionHub::Instance().GetOrCreateStock(row.stockId);
    if (record->IsEmpty()) {
        if (MainFrameAccess* frame = GetMainFrame())
            frame->GetDravelStock(row.stockId);
    }
    if (record->IsEmpty()) {
        row.RecomputeParity();
        return;
    }
    row.ApplyStockRecord(*record);
}

void ConvertibleBondUI::ApplyFutureQuote(CBRow& row)
{
    if (const SubscribedFuture* future = DravelFutureStomp::FindSubscription(row.futureDestination))
        row.ApplyFutureRecord(*future);
}

// Releases what each row holds before destroying it, since the ids needed for that live in the
// row. pressedRow is reset because it would otherwise point to a deleted row.
void ConvertibleBondUI::ClearRows()
{
    for (const auto& row : rows) {
        if (!row->futureDestination.empty())
            Subscriptions().ReleaseDestination(row->futureDestination);
        ReleaseRowSymbol(row->stockId);
    }
    pressedRow = nullptr;
    rows.clear();
}

void ConvertibleBondUI::LayoutRows()
{
    const int rowHeight = contentLabel ? contentLabel->GetHeight() : 0;
    int y = 0;
    // Positions count from 0 below the titles and skip hidden rows, so the shown rows close up
    // without gaps.
    for (const auto& row : rows) {
        if (!row->shown)
            continue;
        row->y = y;
        row->height = rowHeight;
        y += rowHeight;
    }
    if (scrollBar) {
        const int visible = (itemListPanel ? itemListPanel->GetHeight() : 0) - (titlePanel ? titlePanel->GetHeight() : 0);
        // The list ends on a whole row: at its end its top row stands whole under the titles.
        const int overflow = std::max(0, y - visible);
        // Rounds up to a whole row. With 10 rows of 40 and 330 visible, the overflow is 70 and the
        // maximum (70 + 39) / 40 * 40 = 80. Without a row height the division is avoided.
        const int maximum = rowHeight > 0 ? (overflow + rowHeight - 1) / rowHeight * rowHeight : overflow;
        scrollBar->SetMax(maximum);
        // A shorter list can leave the old position past the new end, so it is pulled back.
        if (scrollBar->GetPosition() > maximum)
            scrollBar->SetPosition(maximum);
        scrollBar->SetAutoDragSize(false);
        // The wheel and the page keys step the list by its rows.
        scrollBar->SetPageSize(std::max(1, rowHeight));
    }
    // The message belongs to the list tab; the stock tab shows the stock list instead.
    ShowControl(noDataLabel, y == 0 && typeTab == 0);
}

void ConvertibleBondUI::SetSortColumn(int column)
{
    // A repeated press flips between states 0 and 1; another column starts at state 0.
    if (column == sortColumn) {
        sortState = sortState >= 1 ? 0 : sortState + 1;
    } else {
        sortColumn = column;
        sortState = 0;
    }
    SortRows();
}

void ConvertibleBondUI::SortRows()
{
    if (arrowButton)
        arrowButton->SetDown(sortState == 0);
    SortByColumn(rows, sortColumn, sortState);
    LayoutRows();
}

// Moves the owning pointers, not the rows, so pressedRow stays valid. Column 1 has its own branch
// because state 0 is ascending there.
void ConvertibleBondUI::SortByColumn(std::vector<std::unique_ptr<CBRow>>& rows, int column, int state)
{
    if (column == 1) {
        std::sort(rows.begin(), rows.end(), [state](const auto& a, const auto& b) {
            return state == 0 ? a->code < b->code : a->code > b->code;
        });
        return;
    }
    if (column < 4 || column > 17)
        return;
    std::sort(rows.begin(), rows.end(), [column, state](const auto& a, const auto& b) {
        const int order = CompareKey(*a, *b, column);
        // In state 0 the larger key comes first: premium rates 10 and 5 compare as 1, so the 10
        // leads. Equal keys fall back to ascending stock id in both states.
        if (order != 0)
            return state == 0 ? order > 0 : order < 0;
        return a->stockId < b->stockId;
    });
}

int ConvertibleBondUI::HitTestColumn(int x, int y) const
{
    // The first test leaves everything below the titles to RowAt, which starts where this one
    // ends. Columns 0, 2 and 3 are passed over because they have no sort key.
    if (!titlePanel || y > BottomOf(titlePanel))
        return -1;
    for (int i = 1; i < kColumnCount; ++i) {
        if (i == 2 || i == 3)
            continue;
        if (Inside(titleLabels[static_cast<std::size_t>(i)], x))
            return i;
    }
    return -1;
}

CBRow* ConvertibleBondUI::RowAt(int x, int y) const
{
    if (!titlePanel || !itemListPanel || y <= BottomOf(titlePanel) || !Inside(itemListPanel, x))
        return nullptr;
    // Turns list positions into window ones. With the titles ending at 60 and a scroll of 80, the
    // base is -20; a row at y 120 with height 40 then answers from 101 to 139.
    const int base = BottomOf(titlePanel) - GetScrollPosition();
    for (const auto& row : rows) {
        // A row the lecturer pages' filters hid keeps its old place but is no longer there to hit.
        if (!row->shown)
            continue;
        const int top = base + row->y;
        if (y > top && y < top + row->height)
            return row.get();
    }
    return nullptr;
}

void ConvertibleBondUI::OnListPressed(int x, int y)
{
    // The scroll control sees each press first, so a drag can begin on a title as well as on a
    // row.
    GetScrollCtrl().OnPointerDown(x, y);
    const int column = HitTestColumn(x, y);
    if (column >= 0)
        SetSortColumn(column);
    else
        pressedRow = RowAt(x, y);
}

void ConvertibleBondUI::OnRowClicked(int x, int y)
{
    // A press that became a drag must not open a stock. Otherwise the release has to hit the row
    // that was pressed.
    if (EndListDrag(x, y)) {
        pressedRow = nullptr;
        return;
    }
    CBRow* row = RowAt(x, y);
    if (row && row == pressedRow)
        OpenRowStock(row->stockId, row->y - GetScrollPosition(), x, y);
}

void ConvertibleBondUI::ScrollToCode(const std::string& code)
{
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r->code == code; });
    if (row == rows.end() || !scrollBar)
        return;
    // A row's y equals the scroll position that brings it directly under the titles, so LayoutRows
    // must have run.
    scrollBar->SetPosition((*row)->y);
    std::printf("convertible bonds: scrolled to %s\n", code.c_str());
    std::fflush(stdout);
}
