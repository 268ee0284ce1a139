// The listing-stage pages' rows: building them from the strategy list, their quotes, sorting,
// layout, and the pointer on the list.
#include "screens/convertible/ConvertibleBondBeforeUI.h"

#include "data/ConvertibleBondRecords.h"
#include "data/DataSetReplies.h"
#include "data/GameCenter.h"
#include "data/MarketListRecords.h"
#include "data/StockPreset.h"
#include "Plinth/base/DateTime.h"
#include "shell/PresetDB.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/convertible/CBRow.h"
#include "screens/stock/ViewStockUI.h"
#include "shell/StringPreset.h"
#include "stream/DravelStock.h"
#include "stream/SubscriptionHub.h"
#include "ui/GameContext.h"
#include "ui/ListPanelHandlers.h"
#include "ui/MainFrameAccess.h"
#include "ui/ScreenControls.h"

#include <algorithm>
#include <cstdio>

// A missing strip or column counts as zero wide, so callers that add up widths simply get their x
// back unchanged.
int ConvertibleBondBeforeUI::ColumnWidth(int column) const
{
    const VC_Listbox* title = titleLists[static_cast<std::size_t>(std::clamp(funcIndex, 0, kMaxFunctions - 1))];
    if (!title || column < 0 || column >= title->ColumnCount())
        return 0;
    return title->GetColumnWidth(column);
}

// State 0 is descending, 1 ascending and 2 the list's own order. A column chosen earlier is kept;
// the default is taken only while none has been chosen.
void ConvertibleBondBeforeUI::ResetSort()
{
    sortState = 0;
    if (sortColumn < 0)
        sortColumn = DefaultSortColumn();
}

// Expects matchTexts to be filled already by BuildQuoteTextMap, as the bond prices of new rows are
// read from there. Without a hub the old rows are still cleared.
void ConvertibleBondBeforeUI::BuildRows()
{
    ClearRows();
    GameCenter* hub = Hub();
    if (!hub)
        return;
    // Taken once before the loop, so that every row's date is judged against the same moment.
    std::tm now {};
    GetTaiwanLocalTime(now);
    LockedRecordList<GameCenter::ConvertibleBondStrategy>& list = hub->cbStrategyList;
    // The rows of the list chosen before (a late reply) are not this list's.
    const bool own = KeyIs(list, typeCode);
    for (int i = 0; own && i < list.Count(); ++i) {
        RefPtr<GameCenter::ConvertibleBondStrategy> record = list.At(static_cast<size_t>(i));
        if (!record)
            continue;
        auto row = std::make_unique<CBListingRow>();
        row->ReadRecord(*record, typeCode);
        // The position in the reply is the key that brings back the list's own order in sort state
        // 2; gaps left by null records do no harm, as only the order counts.
        row->id = i;
        if (const auto* stock = dynamic_cast<const StockPreset*>(GetStockTable().FindByKey(row->stockSymbol)))
            row->classification = stock->Classification;
        RefreshStockValues(*row);
        row->dateReached = WholeDatePassed(row->dateText, now);
        if (const auto text = matchTexts.find(row->code); text != matchTexts.end())
            row->ApplyBondText(text->second);
        // Parity is worked out after the stock values and the bond text are in, and the screen is
        // asked after that. A row that fails is still stored, only hidden.
        row->ComputeParity();
        row->shown = row->PassesBuildScreen(typeCode);
        rows.push_back(std::move(row));
    }
    // Goes by the rows built, not the rows shown: a list whose rows are all hidden by the screen
    // does not bring up the label.
    ShowControl(noDataLabel, rows.empty());
    ResetSort();
    SelectTypeTab(typeButtons[static_cast<std::size_t>(typeTab)]);
    const auto shown = std::count_if(rows.begin(), rows.end(), [](const auto& row) { return row->shown; });
    std::printf("%s: %s with %zu rows, %td shown\n", GetClassName().c_str(), typeCode.c_str(), rows.size(), shown);
    std::fflush(stdout);
}

// The symbols are released while the rows still exist to name them. pressedRow points into these
// rows, so it is dropped with them; otherwise a release after a rebuild would be compared with a
// freed row.
void ConvertibleBondBeforeUI::ClearRows()
{
    for (const auto& row : rows)
        ReleaseRowSymbol(row->stockSymbol);
    pressedRow = nullptr;
    rows.clear();
}

void ConvertibleBondBeforeUI::RefreshStockValues(CBListingRow& row)
{
    if (row.stockSymbol.empty())
        return;
    // The record is held by reference and read after the frame's call, so anything that call fills
    // into it reaches the row at once.
    DravelStock& record = SubscriptionHub::Instance().GetOrCreateStock(row.stockSymbol);
    if (record.IsEmpty()) {
        if (MainFrameAccess* frame = GetMainFrame())
            frame->GetDravelStock(row.stockSymbol);
    }
    row.ApplyStockRecord(record);
}

void ConvertibleBondBeforeUI::RefreshStock(CBListingRow& row)
{
    RefreshStockValues(row);
    row.ComputeParity();
    // Hiding goes one way: nothing here shows a row again, only BuildRows decides afresh. The sort
    // is left to the timer, so several rows hidden shortly after one another share one resort.
    if (row.shown && row.FailsLiveScreen(typeCode)) {
        row.shown = false;
        resortDelay = kResortDelay;
    }
}

void ConvertibleBondBeforeUI::BuildQuoteRequest()
{
    // A set, so a bond that appears twice in the list is asked for once.
    std::set<std::string> codes;
    if (GameCenter* hub = Hub()) {
        LockedRecordList<GameCenter::ConvertibleBondStrategy>& list = hub->cbStrategyList;
        // A reply for the list chosen before changes nothing: this list's own reply is on its way.
        if (!KeyIs(list, typeCode))
            return;
        for (int i = 0; i < list.Count(); ++i) {
            if (RefPtr<GameCenter::ConvertibleBondStrategy> record = list.At(static_cast<size_t>(i)))
                codes.insert(record->key);
        }
    }
    if (codes.empty()) {
        // No bond of the list: nothing to quote, so the list is empty right away.
        ClearRows();
        // The label belongs to the list tab; on the stock tab it stays hidden even when the list
        // is empty.
        ShowControl(noDataLabel, typeTab == 0);
        LayoutRows();
        return;
    }
    // The list asked again (the daily reset's) while rows stand: its quotes make the rows anew.
    rowsToRenew = !rows.empty();
    quoteBatch.Restart(codes, kQuoteDelay);
}

// Must run before BuildRows, which looks up each bond's text here. Without a hub the map is
// emptied rather than left with old prices.
void ConvertibleBondBeforeUI::BuildQuoteTextMap()
{
    GameCenter* hub = Hub();
    matchTexts = hub ? BondQuoteBatch::MatchTexts(*hub) : std::map<std::string, std::string> {};
}

// Updates standing rows in place and neither sorts nor lays out again, so a new price does not
// move a row. Quotes for bonds without a row are skipped.
void ConvertibleBondBeforeUI::ApplyMatchQuotes()
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    // A flat list, three texts to a bond: stock symbol, bond code, price text.
    std::vector<std::string> triples;
    for (const auto& [symbol, text] : BondQuoteBatch::CopyMatches(*hub)) {
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r->code == symbol; });
        if (row == rows.end())
            continue;
        (*row)->ApplyBondText(text);
        // The stock list's price text, as the stock tab loads it: "-" without a trade, never 0.00.
        triples.insert(triples.end(), { (*row)->stockSymbol, (*row)->code, (*row)->BondPriceText() });
    }
    if (stockList && stockList->IsVisible())
        stockList->SetCellValues(triples);
}

// Stacks the shown rows from 0 in their present order, so it has to follow every change of order
// or visibility; DrawRows and RowAt rely on the tops set here. It also sends the list back to its
// start.
void ConvertibleBondBeforeUI::LayoutRows()
{
    const int rowHeight = contentLabel ? contentLabel->GetHeight() : 0;
    int y = 0;
    for (const auto& row : rows) {
        if (!row->shown)
            continue;
        row->top = y;
        row->height = rowHeight;
        y += rowHeight;
    }
    if (!scrollBar)
        return;
    const int panelHeight = itemListPanel ? itemListPanel->GetHeight() : 0;
    // Only the part that does not fit can be scrolled: 30 rows of 40 in a panel of 500 give 700,
    // while 10 rows give 0 instead of -100.
    const int maximum = std::max(0, y - panelHeight);
    scrollBar->SetMax(maximum);
    scrollBar->SetPosition(0);
    scrollBar->SetAutoDragSize(false);
    scrollBar->SetPageSize(rowHeight);
}

// All edges are exclusive. With base 200 and rows 40 high, y 239 hits the first row, 241 the
// second, and 240, the line between them, neither.
CBListingRow* ConvertibleBondBeforeUI::RowAt(int x, int y) const
{
    if (!itemListPanel || x <= itemListPanel->GetLeft() || x >= itemListPanel->GetLeft() + itemListPanel->GetWidth())
        return nullptr;
    const int base = itemListPanel->GetTop() - GetScrollPosition();
    for (const auto& row : rows) {
        // A row the parity screen hid keeps its old place but is no longer there to hit.
        if (!row->shown)
            continue;
        if (y > base + row->top && y < base + row->top + row->height)
            return row.get();
    }
    return nullptr;
}

void ConvertibleBondBeforeUI::OnSortButton(VC_Control* control)
{
    int button = -1;
    for (int i = 0; i < GetColumnCount(); ++i) {
        if (sortButtons[static_cast<std::size_t>(i)] == control)
            button = i;
    }
    // A new column starts descending. Pressing the same one again switches between 0 and 1, and
    // from state 2 goes to 0, so a press never leads back to the list's own order.
    if (button >= 0 && button != sortColumn) {
        sortColumn = button;
        sortState = 0;
    } else {
        sortState = sortState == 0 ? 1 : 0;
    }
    SortRows();
}

void ConvertibleBondBeforeUI::PlaceArrow()
{
    VC_Button* button = sortColumn >= 0 && sortColumn < kMaxSortButtons ? sortButtons[static_cast<std::size_t>(sortColumn)] : nullptr;
    if (!arrowButton || !button)
        return;
    // The arrow sticks out past the button's right edge by a third of its width: button at 100, 60
    // wide, arrow 12 wide gives 152, so it ends at 164.
    arrowButton->SetLeft(button->GetLeft() + button->GetWidth() - arrowButton->GetWidth() * 2 / 3);
}

void ConvertibleBondBeforeUI::SortRows()
{
    if (sortState == 2) {
        ShowControl(arrowButton, false);
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
            // Hidden rows are gathered at the front, where they leave no gap because LayoutRows
            // skips them.
            if (a->shown != b->shown)
                return !a->shown;
            return a->id < b->id;
        });
        LayoutRows();
        return;
    }
    if (arrowButton) {
        arrowButton->SetDown(sortState == 0);
        ShowControl(arrowButton, typeTab == 0);
        PlaceArrow();
    }
    // A column without a key leaves the rows in their present order; the arrow and the layout are
    // still brought up to date.
    if (const std::optional<SortKey> key = KeyOf(sortColumn)) {
        const bool ascending = sortState == 1;
        // Equal rows compare false both ways, as std::sort requires, but their order among
        // themselves is not kept.
        std::sort(rows.begin(), rows.end(), [&key, ascending](const auto& a, const auto& b) {
            if (!key->allRows && a->shown != b->shown)
                return !a->shown;
            int order = 0;
            if (key->text) {
                // Texts compare character by character, so "10" comes before "9" when ascending.
                const int c = key->text(*a).compare(key->text(*b));
                order = c < 0 ? -1 : (c > 0 ? 1 : 0);
            } else {
                const double x = key->number(*a);
                const double y = key->number(*b);
                order = x < y ? -1 : (x > y ? 1 : 0);
            }
            return ascending ? order < 0 : order > 0;
        });
    }
    LayoutRows();
}

// The column is the sort button's number, not the title column: button 1 stands over title column
// 5 on the first two functions and over column 7 on the third. Its texts must match what
// DrawPlanColumns paints there.
std::optional<ConvertibleBondBeforeUI::SortKey> ConvertibleBondBeforeUI::KeyOf(int column) const
{
    switch (column) {
    case 0:
        return ByNumber([](const CBListingRow& r) { return double { r.number10016 }; });
    case 1:
        if (funcIndex == 0)
            return ByText([](const CBListingRow& r) -> const std::string& { return r.text10006; });
        if (funcIndex == 1)
            return ByText([](const CBListingRow& r) -> const std::string& { return r.text10007; });
        return ByText([](const CBListingRow& r) -> const std::string& { return r.text10008; });
    case 2:
        // Marks sort as 1 and 0, so the first, descending press brings the set ones to the top.
        return ByNumber([](const CBListingRow& r) { return r.markA ? 1.0 : 0.0; });
    case 3:
        return ByNumber([](const CBListingRow& r) { return r.markB ? 1.0 : 0.0; });
    case 4:
        return ByNumber([](const CBListingRow& r) { return r.markC ? 1.0 : 0.0; });
    case 5:
        if (funcIndex == 2)
            return ByNumber([](const CBListingRow& r) { return double { r.conversionPrice }; }, true);
        return std::nullopt;
    case 6:
        if (funcIndex == 2)
            return ByText([](const CBListingRow& r) -> const std::string& { return r.dateText; }, true);
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// The width is added even when the button is missing, so the buttons after it still line up with
// their titles.
int ConvertibleBondBeforeUI::PlaceSortButton(int button, int column, int x)
{
    VC_Button* sort = button >= 0 && button < kMaxSortButtons ? sortButtons[static_cast<std::size_t>(button)] : nullptr;
    const int width = ColumnWidth(column);
    if (!sort)
        return x + width;
    sort->SetLeft(x);
    sort->SetWidth(width);
    ShowControl(sort, true);
    return x + width;
}

void ConvertibleBondBeforeUI::LayoutColumns()
{
    const VC_Listbox* title = titleLists[static_cast<std::size_t>(funcIndex)];
    // The first four title columns have no sort button, so placing starts at column 4.
    int x = (title ? title->GetLeft() : 0) + ColumnWidth(0) + ColumnWidth(1) + ColumnWidth(2) + ColumnWidth(3);
    if (funcIndex < 2) {
        // Buttons 5 and 6 have keys only on the third function; a choice carried over from there
        // falls back to column 1.
        if (sortColumn >= 5)
            sortColumn = 1;
        for (int button = 0; button <= 4; ++button)
            x = PlaceSortButton(button, button + 4, x);
        return;
    }
    // The buttons do not run in number order here: 0, 5 and 6 take columns 4 to 6, then 1 to 4
    // take columns 7 to 10, so button 1 keeps the text and 2 to 4 the marks on every function.
    x = PlaceSortButton(0, 4, x);
    x = PlaceSortButton(5, 5, x);
    x = PlaceSortButton(6, 6, x);
    for (int button = 1; button <= 4; ++button)
        x = PlaceSortButton(button, button + 6, x);
}

void ConvertibleBondBeforeUI::OnListPressed(int x, int y)
{
    GetScrollCtrl().OnPointerDown(x, y);
    pressedRow = RowAt(x, y);
}

void ConvertibleBondBeforeUI::OnListReleased(int x, int y)
{
    // A release that ends a drag is not a click, so the remembered row is forgotten and nothing
    // opens.
    if (EndListDrag(x, y)) {
        pressedRow = nullptr;
        return;
    }
    CBListingRow* row = RowAt(x, y);
    // Press and release must meet the same row. The row's top is turned into its place in the
    // panel: top 120 at scroll 100 is passed as 20.
    if (row && row == pressedRow)
        OpenRowStock(row->stockSymbol, row->top - GetScrollPosition(), x, y);
}
