// The stock list under the user's hand: pointer taps and drags, the sort headers, the row layout
// and the selection.
#include "screens/stock/ViewStockUI.h"

#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Panel.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "screens/stock/StockListOwner.h"
#include "shell/StringPreset.h"
#include "ui/GameContext.h"
#include "ui/ScreenControls.h"
#include "ui/MainFrameAccess.h"

#include <algorithm>

namespace {

// Sorts, lays out, hit-tests and selects the rows of the stock list. SortRows orders m_rows and
// ends in LayoutRows, which gives the visible rows their top and height; taps, the visible band
// and scrolling read those numbers, so they hold only after a layout. A press is remembered in
// m_pressedRow and the release decides whether it was a tap. A header press just changes the sort
// column and state and starts a countdown. Selecting marks rows and passes the stock to the owner
// through OpenInOwner, where an empty symbol stands for no stock.
constexpr float kSortDelay = 0.5f;
constexpr float kSelectionPause = 0.5f;
// "Loading…"
constexpr int kLoadingText = 86;
constexpr int kLoadFailedText = 1280;

// Strictly inside.
bool Inside(int x, int y, int left, int top, int width, int height)
{
    // The edges themselves miss: with left 10 and width 5, x hits from 11 to 14. A point on the
    // border of two stacked rows therefore belongs to neither.
    return left < x && x < left + width && top < y && y < top + height;
}

// The volume a sort compares: emerging-board stocks trade in shares, the others in lots.
float SortVolume(const MyStockInfo& row)
{
    // Brings both kinds to one unit before comparing: 2500 shares count as 2.5, which ranks below
    // 3 lots.
    return row.isEmerging ? static_cast<float>(row.totalVolume) / 1000.0f : static_cast<float>(row.totalVolume);
}

// The key of a sort column as a number; column 3 sorts by its own rule.
float SortKey(const MyStockInfo& row, int column)
{
    switch (column) {
    case 0:
        return row.changePercent;
    case 1:
        return SortVolume(row);
    case 2:
        return row.netAmount;
    case 4:
        return row.eps;
    case 5:
        return row.ShownPer();
    case 6:
        return static_cast<float>(row.starCount);
    case 7:
        return row.attack;
    default:
        return 0;
    }
}

} // namespace

void ViewStockUI::SortRows()
{
    // Copied into locals so that the comparison captures two plain values. With a sort on but a
    // column outside the header range, the order is left alone and only the layout runs.
    const int column = m_sortColumn;
    const int state = m_sortState;
    if (state == 0 || (column >= 0 && column < kRankButtonCount)) {
        // Stable, so rows with equal keys keep their earlier order instead of jumping about from
        // one sort to the next.
        std::stable_sort(m_rows.begin(), m_rows.end(), [column, state](const auto& a, const auto& b) {
            // Without a sort the rows stand as the loader gave them (a group's stocks in the group's
            // order), whichever quotes have arrived; a sort puts the rows that traded first.
            if (state == 0)
                return a->order < b->order;
            // Checked before the direction, so rows without volume stay at the bottom in state 1
            // and in state 2.
            const bool aTraded = a->totalVolume > 0;
            const bool bTraded = b->totalVolume > 0;
            if (aTraded != bTraded)
                return aTraded;
            if (column == 3) {
                // State 1: stock futures first, then by number; state 2: the others first, numbers
                // descending.
                if (a->hasStockFuture != b->hasStockFuture)
                    return state == 1 ? a->hasStockFuture > b->hasStockFuture : a->hasStockFuture < b->hasStockFuture;
                return state == 1 ? a->symbol < b->symbol : a->symbol > b->symbol;
            }
            // State 1 is descending: 3.2 stands before -1.0; state 2 turns that round. Equal keys
            // give false both ways, as the sort requires.
            const float keyA = SortKey(*a, column);
            const float keyB = SortKey(*b, column);
            return state == 1 ? keyA > keyB : keyA < keyB;
        });
    }
    LayoutRows();
}

// Measures each visible row from the template controls and stacks the rows from 0 in content
// coordinates, before scrolling. Hidden rows are skipped and keep old numbers, so a reader of top
// or height must check visible first.
void ViewStockUI::LayoutRows()
{
    if (!m_bound)
        return;
    const Controls& c = m_controls;
    // From the top of the list to the bottom of the base panel. With the list at 100 and a base
    // panel at 110 that is 60 high, a bare card takes 10 + 60 = 70.
    const int base = c.stockBasePanel->GetTop() - c.stockListPanel->GetTop() + c.stockBasePanel->GetHeight();
    const int frame = c.stockShinePanels[0]->GetHeight() + c.stockBasePanel->GetHeight();
    const int gap = c.blockTopPanel->GetTop() - c.stockBasePanel->GetTop() - c.stockBasePanel->GetHeight();
    const int line = c.histPriceLabel->GetHeight();
    // The space between card and detail block, plus the block's edge, counted above and below: a
    // gap of 5 and an edge of 8 give 2 * 13 = 26.
    const int blockFrame = 2 * (gap + c.blockTopPanel->GetHeight());
    int total = 0;
    for (auto& row : m_rows) {
        if (!row->visible)
            continue;
        row->top = total;
        row->height = base;
        row->layoutExtent = frame;
        if (!row->cowBearTopic.empty()) {
            row->height += c.tavPanel->GetHeight();
            row->layoutExtent += c.tavPanel->GetHeight();
        }
        const int cellLines = line * static_cast<int>(row->cells.size());
        if (!row->history.empty()) {
            int detail = 0;
            // Each entry takes a price line, a date line if it shows its date, and a second text
            // line if the row has historyLines. With lines of 20 and a date of 12, two such
            // entries, the first dated, take 52 + 40 = 92.
            for (const RowHistory& entry : row->history)
                detail += (entry.showDate ? c.histSeperateLabel->GetHeight() : 0) + line + (row->historyLines > 0 ? line : 0);
            row->height += blockFrame + detail + cellLines;
            row->detailHeight = detail + cellLines;
        } else {
            // Without a history, signal texts take the place of the cells in the height and are
            // not added to them: three texts and two cells measure three lines.
            const int detail = row->signalTextIds.empty() ? cellLines : line * static_cast<int>(row->signalTextIds.size());
            row->detailHeight = detail;
            if (detail > 0)
                row->height += blockFrame + detail;
        }
        total += row->height;
    }
    VC_Scrollbar* bar = c.scrollBar;
    const int listHeight = c.stockListPanel->GetHeight();
    // A step of the bar is a card without its details, so that a turn of the wheel moves a row.
    bar->SetPageSize(std::max(1, base));
    // The bar's range is the part that does not fit: 900 of rows in a list of 600 gives 300, and
    // 400 of rows gives 0.
    bar->SetMax(std::max(0, std::max(total, listHeight) - listHeight));
    // Fewer or shorter rows can leave the old position past the new end, so it is pulled back.
    if (bar->GetPosition() > bar->GetMax())
        bar->SetPosition(bar->GetMax());
    bar->SetAutoDragSize(false);
}

// Takes a point in the coordinates of the list panel's own left and top, and moves each row's
// content position by the panel's top and the scroll offset. The row returned still belongs to
// m_rows; null means no visible row was hit.
MyStockInfo* ViewStockUI::FindRowAt(int x, int y) const
{
    if (!m_bound)
        return nullptr;
    const VC_Control* panel = m_controls.stockListPanel;
    const int offset = GetScrollOffset();
    for (const auto& row : m_rows) {
        if (row->visible
            && Inside(x, y, panel->GetLeft(), panel->GetTop() + row->top - offset, panel->GetWidth(), row->height))
            return row.get();
    }
    return nullptr;
}

void ViewStockUI::OnTouchDown(VC_Control* list, int x, int y)
{
    GetScrollCtrl().OnPointerDown(x, y);
    // The pointer comes relative to the list, so the list's corner is added for FindRowAt. Null is
    // kept for a press on empty space.
    m_pressedRow = FindRowAt(x + list->GetLeft(), y + list->GetTop());
}

void ViewStockUI::OnTouchMove(VC_Control*, int x, int y) { GetScrollCtrl().OnPointerMove(x, y); }

void ViewStockUI::OnTouchUp(VC_Control* list, int x, int y)
{
    UI_ScrollCtrl& scroller = GetScrollCtrl();
    scroller.OnPointerUp(x, y);
    // Taken and cleared before the early returns, so that a drag or a release elsewhere leaves no
    // pressed row behind.
    MyStockInfo* pressed = m_pressedRow;
    m_pressedRow = nullptr;
    if (scroller.GetMoved() > DragThresholdY)
        return;
    MyStockInfo* row = FindRowAt(x + list->GetLeft(), y + list->GetTop());
    // A tap needs press and release on the same row; sliding a little onto a neighbour opens
    // nothing.
    if (!row || row != pressed)
        return;
    const int offset = GetScrollOffset();
    // A template's rectangle on the row, relative to the list area.
    const auto onRow = [&](const VC_Control* control) {
        // The templates stand where the first card lies unscrolled. A template at 130 in a list at
        // 100, for a row at 140 scrolled by 50, starts at 130 - 50 - 100 + 140 = 120 in list
        // coordinates.
        return Inside(x, y, control->GetLeft() - list->GetLeft(), control->GetTop() - offset - list->GetTop() + row->top,
            control->GetWidth(), control->GetHeight());
    };
    // OpenPressedRowIndustry reads its stock from m_pressedRow, so the row is put back for the
    // length of that call.
    if (onRow(m_controls.industryLabel)) {
        m_pressedRow = row;
        OpenPressedRowIndustry();
        m_pressedRow = nullptr;
    } else if (!row->warningLines.empty() && onRow(m_controls.warningPanel)) {
        if (MainFrameAccess* frame = GetMainFrame())
            frame->ShowWarningPage(row->warningLines);
    } else {
        SelectAndOpen(*row, row->bondCode);
    }
}

void ViewStockUI::OpenPressedRowIndustry()
{
    MainFrameAccess* frame = GetMainFrame();
    if (frame && m_pressedRow)
        frame->OpenIndustryPageForStock(m_pressedRow->symbol);
}

// Presses on one header run through state 1, state 2 and no sort, then state 1 again, since the
// column is kept in state 0. Another header starts at state 1. Each press restarts the countdown
// instead of sorting here.
void ViewStockUI::OnHeaderButton(VC_Control* button)
{
    if (!m_bound)
        return;
    VC_Button* arrow = m_controls.arrawButton;
    ShowControl(arrow, false);
    int column = -1;
    for (int i = 0; i < kRankButtonCount; ++i) {
        const VC_Button* header = m_controls.rankButtons[static_cast<size_t>(i)];
        if (header == button) {
            column = i;
            arrow->SetLeft(header->GetLeft() + header->GetWidth() - arrow->GetWidth());
        }
    }
    if (column != m_sortColumn) {
        m_sortColumn = column;
        m_sortState = 1;
    } else if (++m_sortState > 2) {
        m_sortState = 0;
        m_countdowns.sort = kSortDelay;
        return;
    }
    ShowControl(arrow, true);
    arrow->SetDown(m_sortState == 1);
    m_countdowns.sort = kSortDelay;
}

// Hiding restores the caption from the label's hint, because ShowLoading and ShowLoadFailed write
// their own texts over it. Showing leaves the caption as it stands.
void ViewStockUI::ShowNoData(bool show)
{
    if (!m_bound)
        return;
    if (!show)
        m_controls.noDataLabel->SetCaption(m_controls.noDataLabel->GetHint());
    ShowControl(m_controls.noDataPanel, show);
    ShowControl(m_controls.noDataLabel, show);
}

// The layout follows the clearing so that the scroll range falls to 0 with the rows. The owner's
// stock is closed even when no controls are bound.
void ViewStockUI::ShowLoading()
{
    ClearRows();
    m_currentSymbol.clear();
    m_currentRowIndex = 0;
    LayoutRows();
    OpenInOwner({}, {});
    if (!m_bound)
        return;
    // The picture says there is nothing; the list is only on its way.
    ShowControl(m_controls.noDataPanel, false);
    m_controls.noDataLabel->SetCaption(GetString(kLoadingText));
    ShowControl(m_controls.noDataLabel, true);
}

void ViewStockUI::ShowLoadFailed()
{
    // The caption serves as the state: only a visible loading text gives way to the failure text,
    // so rows that have arrived, or an ordinary empty list, are not overwritten.
    if (!m_bound || !m_controls.noDataLabel->IsVisible() || m_controls.noDataLabel->GetCaption() != GetString(kLoadingText))
        return;
    m_controls.noDataLabel->SetCaption(GetString(kLoadFailedText));
}

// A row that shows in part counts: at top 95 with height 40 and offset 100 it spans -5 to 35,
// which is inside.
bool ViewStockUI::InVisibleBand(const MyStockInfo& row) const
{
    if (!m_bound || !row.visible)
        return false;
    const int y = row.top - GetScrollOffset();
    return y < m_controls.stockListPanel->GetHeight() && y + row.height > 0;
}

// Picks the first visible row that carries m_currentSymbol, else the first visible row, and opens
// it in the owner. It reads row positions, so the rows must be laid out before the call.
void ViewStockUI::RestoreSelection(bool keepOpen)
{
    ShowNoData(false);
    MyStockInfo* chosen = nullptr;
    int chosenIndex = 0;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        MyStockInfo& row = *m_rows[i];
        if (!row.visible)
            continue;
        row.drawn = InVisibleBand(row);
        // The first visible row is taken provisionally and replaced once by a match. With A, B, B
        // and B current, index 0 gives way to 1, and index 2 no longer passes.
        if (!chosen || (row.symbol == m_currentSymbol && chosen->symbol != m_currentSymbol)) {
            chosen = &row;
            chosenIndex = static_cast<int>(i);
        }
    }
    if (keepOpen && !m_currentSymbol.empty() && (!chosen || chosen->symbol != m_currentSymbol)) {
        // The owner's stock stays open; no row stands for it, and a step down starts at the top.
        for (auto& row : m_rows)
            row->selected = false;
        // From -1, a step of 1 lands on index 0, while a step of -1 finds nothing.
        m_currentRowIndex = -1;
        ShowNoData(!chosen);
        return;
    }
    if (!chosen) {
        OpenInOwner({}, {});
        ShowNoData(true);
        return;
    }
    m_currentRowIndex = chosenIndex;
    const int y = chosen->top - GetScrollOffset();
    if (m_bound && (y < 0 || y > m_controls.stockListPanel->GetHeight()))
        SetScrollOffset(chosen->top);
    // One stock is open, so one row shows the selection frame.
    for (auto& row : m_rows)
        row->selected = row.get() == chosen;
    OpenInOwner(chosen->symbol, {});
}

// Looks only at rows already marked selected; it moves the list and the current index but marks
// nothing. Without a match the list goes to the top and the result is false. An empty symbol
// changes nothing.
bool ViewStockUI::SelectRowBySymbol(const std::string& symbol)
{
    if (symbol.empty())
        return false;
    const int offset = GetScrollOffset();
    const int listHeight = m_bound ? m_controls.stockListPanel->GetHeight() : 0;
    int target = 0;
    bool matched = false;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const MyStockInfo& row = *m_rows[i];
        if (row.symbol != symbol || !row.selected)
            continue;
        // Scrolls no further than needed. A row at 500 with height 80 in a list of 400 at offset 0
        // gives 580 - 400 = 180, its bottom edge on the list's; a row cut off above is put at the
        // top.
        if (row.top + row.height - offset >= listHeight)
            target = row.top + row.height - listHeight;
        else if (row.top - offset <= 0)
            target = row.top;
        else
            target = offset;
        m_currentSymbol = symbol;
        m_currentRowIndex = static_cast<int>(i);
        matched = true;
    }
    if (m_bound)
        target = std::min(target, m_controls.scrollBar->GetMax());
    SetScrollOffset(target);
    return matched;
}

// Matches code, not symbol, which for convertible bond rows can be the bond's code. Every row with
// that code is marked and the last of them is opened; no match closes the owner's stock.
void ViewStockUI::SelectSymbol(const std::string& key)
{
    const MyStockInfo* last = nullptr;
    for (auto& row : m_rows) {
        row->selected = row->code == key;
        if (row->selected)
            last = row.get();
    }
    if (last)
        OpenInOwner(last->symbol, last->bondCode);
    else
        OpenInOwner({}, {});
}

void ViewStockUI::SelectNextRow() { StepSelection(1); }

void ViewStockUI::SelectPreviousRow() { StepSelection(-1); }

void ViewStockUI::StepSelection(int direction)
{
    // While the guard of the last step runs, further steps are dropped, not queued.
    if (m_countdowns.keyStepGuard > 0)
        return;
    const int count = static_cast<int>(m_rows.size());
    // The rows move under the selection (a sort, or a sorted list placing a row whose quote came):
    // the step starts where the opened stock's row stands now.
    int from = m_currentRowIndex;
    for (int i = 0; i < count; ++i) {
        const MyStockInfo& row = *m_rows[static_cast<size_t>(i)];
        if (row.selected && !m_currentSymbol.empty() && row.symbol == m_currentSymbol) {
            from = i;
            break;
        }
    }
    // Hidden rows are passed over and the ends do not wrap: from row 1 with row 2 hidden, a step
    // down opens row 3.
    for (int i = from + direction; i >= 0 && i < count; i += direction) {
        MyStockInfo& row = *m_rows[static_cast<size_t>(i)];
        if (row.visible) {
            SelectAndOpen(row, row.bondCode);
            break;
        }
    }
    m_countdowns.keyStepGuard = kSelectionPause;
}

void ViewStockUI::SelectAndOpen(MyStockInfo& chosen, const std::string& bondCode)
{
    for (auto& row : m_rows)
        row->selected = false;
    chosen.selected = true;
    OpenInOwner(chosen.symbol, bondCode);
}

// The owner is not told, so its stock stays open while no row is marked.
void ViewStockUI::ClearSelection()
{
    for (auto& row : m_rows)
        row->selected = false;
    SetScrollOffset(0);
}

MyStockInfo* ViewStockUI::FindSelectedRow() const
{
    for (const auto& row : m_rows) {
        if (row->visible && row->selected)
            return row.get();
    }
    return nullptr;
}

void ViewStockUI::OpenInOwner(const std::string& symbol, const std::string& bondCode)
{
    if (m_owner)
        m_owner->OpenSymbol(symbol, bondCode);
}
