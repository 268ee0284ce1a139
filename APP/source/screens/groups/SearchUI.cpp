/*
 * Runs a modal stock picker with two ways to an answer: the typed search, whose hits m_search
 * keeps in the list box, and the history rows painted from m_history. Both leave the code in
 * m_picked, set the modal result and hide the page, after which the opener reads the pick. OnShow
 * empties the input and rebuilds the history, so a page shown again starts afresh. m_picked is not
 * cleared on cancel, so it answers this showing only together with ResultOk.
 */
#include "screens/groups/SearchUI.h"

#include "data/StockPreset.h"
#include "Plinth/base/cslock.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "shell/PresetDB.h"
#include "shell/ShellEvents.h"
#include "shell/UserProfile.h"
#include "ui/DialogKeys.h"
#include "ui/ListPanelHandlers.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"

#include <algorithm>

namespace {

constexpr int kKeyEnter = 13;

} // namespace

void SearchUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_basePanel = BindControl(*this, "BasePanel");
    BindControl(*this, "BoardPanel");
    m_addPanel = BindControl(*this, "AddPanel");
    m_nameLabel = BindControlAs<VC_Label>(*this, "NameLabel");
    m_linePanel = BindControl(*this, "LinePanel");
    m_stockListPanel = BindControl(*this, "StockListPanel");
    m_stockEdit = BindControlAs<VC_Edit>(*this, "StockEdit");
    m_searchListBox = BindControlAs<VC_Listbox>(*this, "SearchListBox");
    m_okButton = BindControl(*this, "OkButton");
    m_cancelButton = BindControl(*this, "CancelButton");
    m_scrollBar = BindControlAs<VC_Scrollbar>(*this, "ScrollBar");
    // AddPanel, NameLabel and LinePanel stay hidden as controls: PaintHistory stamps them once per
    // row. The list box is hidden until a search has run.
    for (VC_Control* control : { m_addPanel, static_cast<VC_Control*>(m_nameLabel), m_linePanel,
             static_cast<VC_Control*>(m_searchListBox) })
        ShowControl(control, false);

    if (m_basePanel) {
        // The handlers are copied, changed and set back, so that those already installed on the
        // panel survive.
        ControlHandlers handlers = m_basePanel->GetHandlers();
        handlers.OnMouseDown = [this](VC_Control*, int, int, int) { OnCancel(); };
        m_basePanel->SetHandlers(handlers);
    }
    InstallListPanel(m_stockListPanel,
        { .down = [this](int x, int y) {
             m_pressedHistory = HistoryAt(m_stockListPanel->GetLeft() + x, m_stockListPanel->GetTop() + y);
         },
            .move = {},
            .up = [this](int x, int y) { OnHistoryUp(x, y); },
            .doubleClick = {},
            .paint = [this] { PaintHistory(); } });
    m_search = StockSearchBox(m_stockEdit, m_searchListBox, StockSearchOptions {});
    m_search.BindEdit([this](int key) { OnStockEditKeyDown(key); }, [this] { OnStockEditChange(); });
    if (m_searchListBox) {
        ControlHandlers handlers = m_searchListBox->GetHandlers();
        // The row is taken from the list's selection, not from the pointer's position, so a press
        // that leaves nothing selected is ignored. The text is set quietly because a normal change
        // would run a new search and open the list again.
        handlers.OnMouseDown = [this](VC_Control*, int, int, int) {
            if (m_search.SelectedRow() < 0)
                return;
            m_search.SetTextQuietly(m_search.RowText(m_search.SelectedRow()));
            if (m_stockEdit)
                m_stockEdit->SetCaret(0);
            ShowControl(m_searchListBox, false);
            Confirm();
        };
        m_searchListBox->SetHandlers(handlers);
    }
    OnControlClick(m_okButton, [this](VC_Control*) { Confirm(); });
    OnControlClick(m_cancelButton, [this](VC_Control*) { OnCancel(); });
    context.anchor = GetLayout().FindObject("BasePanel");
    if (m_searchListBox)
        AddWheelScroll(m_searchListBox, &m_searchListBox->GetVScrollBar());
    AddWheelScroll(m_stockListPanel, m_scrollBar);
}

void SearchUI::OnActivate(bool)
{
}

void SearchUI::OnMessageBoxResult(const MessageBoxRequest&, int)
{
}

// Puts the list's top at the input's bottom edge: with y 200 and an input 30 high, the list starts
// at 230. Both controls must be bound already; without the input nothing moves.
void SearchUI::PlaceAt(int x, int y)
{
    if (!m_stockEdit)
        return;
    m_stockEdit->SetLeft(x);
    m_stockEdit->SetTop(y);
    if (m_searchListBox) {
        m_searchListBox->SetLeft(x);
        m_searchListBox->SetTop(y + m_stockEdit->GetHeight());
    }
}

void SearchUI::OnShow(bool shown)
{
    if (!shown)
        return;
    m_search.SetTextQuietly({});
    if (m_stockEdit)
        m_stockEdit->SetFocus();
    m_search.ClearRows();
    ShowControl(m_searchListBox, false);
    LoadHistory();
}

void SearchUI::OnStockEditChange()
{
    // Text set by the page itself must not start a search.
    if (m_search.IsSettingText())
        return;
    // An emptied input keeps the last hits on screen.
    if (!m_search.Search())
        return;
    ShowControl(m_searchListBox, true);
    if (m_searchListBox)
        m_searchListBox->BringToFront();
}

void SearchUI::OnStockEditKeyDown(int key)
{
    if (key == kKeyEnter) {
        Confirm();
        return;
    }
    m_search.Browse(key);
}

// With no hits there is nothing to pick and the dialog closes as cancelled. Otherwise the stock
// number is cut from the input's text, which is why the first row's text is put there when no row
// is selected.
void SearchUI::Confirm()
{
    if (m_search.RowCount() == 0) {
        OnCancel();
        return;
    }
    if (m_search.SelectedRow() < 0)
        m_search.SetTextQuietly(m_search.RowText(0));
    m_picked = StockNumberOfRow(m_stockEdit ? m_stockEdit->GetText() : std::string());
    RememberPick();
    SetModalResult(ResultOk);
    SetVisible(false);
}

// Keeps the history oldest first and without duplicates: the code is removed wherever it stands
// and appended as the newest. Ten entries plus a new code make 11, so the erase runs from the
// start to ten before the end and drops one; picking a known code leaves the size at ten.
void SearchUI::RememberPick()
{
    UserProfile* profile = UserProfile::Current();
    if (!profile)
        return;
    profile->SaveWith([this](UserProfile& p) {
        std::erase(p.SearchHistory, m_picked);
        p.SearchHistory.push_back(m_picked);
        if (p.SearchHistory.size() > kHistoryLength)
            p.SearchHistory.erase(p.SearchHistory.begin(), p.SearchHistory.end() - static_cast<std::ptrdiff_t>(kHistoryLength));
    });
}

void SearchUI::OnCancel()
{
    SetModalResult(ResultCancel);
    SetVisible(false);
}

void SearchUI::LoadHistory()
{
    m_history.clear();
    std::vector<std::string> codes;
    if (UserProfile* profile = UserProfile::Current()) {
        // The lock covers just the copy; the table lookups below run without it.
        CS_AutoLock guard(profile->GetLock());
        codes = profile->SearchHistory;
    }
    // The newest ten entries, newest first; a code the table no longer lists takes its place.
    const std::size_t first = codes.size() > kHistoryLength ? codes.size() - kHistoryLength : 0;
    // Counts down from the newest: with 12 codes first is 2 and i runs from 11 to 2. An empty
    // history ends the loop at once, before i could wrap below zero.
    for (std::size_t i = codes.size(); i-- > first;) {
        const auto* stock = dynamic_cast<const StockPreset*>(GetStockTable().FindByKey(codes[i]));
        if (!stock || stock->IsListed < 1 || stock->IsListed > 3)
            continue;
        m_history.push_back({ 0, 0, stock->StockNo, stock->Name });
    }
    // The layout's one sample row gives the height, from the list's top to the dividing line. With
    // tops 100 and 148 a row is 48 high and the rows start at 0, 48 and 96.
    const int rowHeight = m_linePanel && m_stockListPanel ? m_linePanel->GetTop() - m_stockListPanel->GetTop() : 0;
    int y = 0;
    for (SearchListItem& item : m_history) {
        item.y = y;
        item.height = rowHeight;
        y += rowHeight;
    }
    if (m_scrollBar && m_stockListPanel) {
        m_scrollBar->SetMin(0);
        m_scrollBar->SetMax(std::max(y - m_stockListPanel->GetHeight(), 0));
        m_scrollBar->SetPosition(0);
    }
    // A pressed index refers to the old rows and must not outlive them.
    m_pressedHistory = -1;
}

int SearchUI::HistoryScroll() const
{
    return m_scrollBar ? m_scrollBar->GetPosition() : 0;
}

// Takes window points, so callers with list positions add the list's left and top first. With the
// list at 100, scrolled by 50, the row with y 96 and height 48 has its top at 146 and is hit from
// 147 to 193; the edge pixels belong to no row.
int SearchUI::HistoryAt(int x, int y) const
{
    if (!m_stockListPanel)
        return -1;
    const int left = m_stockListPanel->GetLeft();
    if (x <= left || x >= left + m_stockListPanel->GetWidth())
        return -1;
    for (std::size_t i = 0; i < m_history.size(); ++i) {
        const int top = m_stockListPanel->GetTop() + m_history[i].y - HistoryScroll();
        if (y > top && y < top + m_history[i].height)
            return static_cast<int>(i);
    }
    return -1;
}

// A tap counts when press and release meet the same row. The pressed index is cleared before the
// test, so a release elsewhere leaves nothing behind for the next one.
void SearchUI::OnHistoryUp(int x, int y)
{
    const int pressed = m_pressedHistory;
    m_pressedHistory = -1;
    if (pressed < 0 || HistoryAt(m_stockListPanel->GetLeft() + x, m_stockListPanel->GetTop() + y) != pressed)
        return;
    const SearchListItem& item = m_history[static_cast<std::size_t>(pressed)];
    // x is relative to the list while the panel's left is not, hence the subtraction. Everything
    // right of the add mark's left edge counts as the mark, and this page stays open under the
    // add-stock dialog.
    if (m_addPanel && x > m_addPanel->GetLeft() - m_stockListPanel->GetLeft()) {
        AddStockUI* dialog = m_addStock.Get();
        if (dialog && dialog->SetStock(item.code))
            dialog->DoModal(true);
        return;
    }
    if (m_stockEdit)
        m_stockEdit->SetCaret(0);
    m_search.SetTextQuietly(item.code + " " + item.name);
    m_picked = item.code;
    SetModalResult(ResultOk);
    SetVisible(false);
}

void SearchUI::PaintHistory()
{
    if (!m_stockListPanel)
        return;
    const int height = m_stockListPanel->GetHeight();
    for (const SearchListItem& item : m_history) {
        // Rows lying wholly above or below the list are skipped; a partly visible one is painted.
        const int top = item.y - HistoryScroll();
        if (top >= height || top + item.height <= 0)
            continue;
        if (m_nameLabel) {
            m_nameLabel->SetCaption(item.code + " " + item.name);
            PaintMoved(m_nameLabel, 0, top);
        }
        PaintMoved(m_addPanel, 0, top);
        PaintMoved(m_linePanel, 0, top);
    }
}

void SearchUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible() || handled)
        return;
    // The input's own key handler confirms while it has the focus.
    const auto enter = [this] {
        if (GetFocusedInputControl() != m_stockEdit)
            Confirm();
    };
    if (HandleDialogKeys(message, handled, enter, [this] { OnCancel(); }))
        return;
    CustomUI::OnEvent(message, handled);
}
