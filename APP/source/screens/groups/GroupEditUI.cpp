/*
 * Edits a copy of the hub's groups and sends the result only on OK. LoadEntries builds m_entries
 * from the hub, which owns every group and stock row; m_selected, m_renameTarget and m_shownStocks
 * merely point into it. Edits mark rows deleted, reorder them or add new ones, then run
 * LayoutEntries, followed by ShowStocksOf when the selected group's stocks changed. HasChanges
 * compares the rows with the records they came from, and m_save sends the document and waits for
 * the answer that OnEvent passes on.
 */
#include "screens/groups/GroupEditUI.h"

#include "data/DataHubEvents.h"
#include "data/StockGroupsDocument.h"
#include "data/StockPreset.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/groups/EditedGroups.h"
#include "screens/groups/NewGroupName.h"
#include "screens/groups/WatchListGroupRules.h"
#include "shell/PresetDB.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "ui/DialogKeys.h"
#include "ui/DropOrder.h"
#include "ui/GameContext.h"
#include "ui/ListPanelHandlers.h"
#include "ui/MainFrameAccess.h"
#include "ui/MainFrameHost.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"

#include <algorithm>

namespace {

// Key codes as the edit boxes' key handlers receive them.
constexpr int kKeyTab = 9;
constexpr int kKeyEnter = 13;
// From here on, numbers into the string table for GetString.
constexpr int kNoGroupText = 83;
constexpr int kHeldText = 89;
constexpr int kUnknownStockText = 92;
constexpr int kRenameTitleText = 253;

} // namespace

GroupEditUI::GroupEditUI() = default;
GroupEditUI::~GroupEditUI() = default;

void GroupEditUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    // Must come first: the list helpers, the search box and the handlers below all take their
    // controls from m_c or use them later.
    m_c.Bind(*this);
    m_groupDelPanel = BindControl(*this, "GroupDelPanel");
    m_newButton = BindControl(*this, "NewButton");
    m_stockEdit = BindControlAs<VC_Edit>(*this, "StockEdit");
    m_searchListBox = BindControlAs<VC_Listbox>(*this, "SearchListBox");
    ShowControl(m_groupDelPanel, false);

    m_groups.Bind(m_c.groupListPanel, m_c.groupMovePanel, m_c.groupScrollBar);
    m_stocks.Bind(m_c.stockListPanel, m_c.stockMovePanel, m_c.stockScrollBar);
    InstallListPanel(m_c.groupListPanel,
        { .down = [this](int x, int y) { m_groups.Down(GetScrollCtrl(), m_entries, x, y); },
            .move = [this](int x, int y) { m_groups.Move(GetScrollCtrl(), m_entries, x, y); },
            .up = [this](int x, int y) { OnGroupUp(x, y); },
            .doubleClick = [this](int x, int y) {
                // GroupAt takes a window point, so the panel's corner is added to the
                // list-relative one. A double click on no row gives null, which Rename ignores.
                Rename(GroupAt(m_c.groupListPanel->GetLeft() + x, m_c.groupListPanel->GetTop() + y));
            },
            .paint = [this] {
                m_groups.Paint(m_entries, [this](const GroupEditEntry& entry, int dx, int dy) { PaintGroupRow(entry, dx, dy); });
            } });
    // The stock list answers only while a group is selected.
    InstallListPanel(m_c.stockListPanel,
        { .down = [this](int x, int y) {
             if (m_selected)
                 m_stocks.Down(StockScroll(), m_shownStocks, x, y);
         },
            .move = [this](int x, int y) {
                if (m_selected)
                    m_stocks.Move(StockScroll(), m_shownStocks, x, y);
            },
            .up = [this](int x, int y) { OnStockUp(x, y); },
            .doubleClick = {},
            .paint = [this] {
                m_stocks.Paint(m_shownStocks, [this](const GroupEditStock& stock, int dx, int dy) { PaintStockRow(stock, dx, dy); });
            } });

    m_search = StockSearchBox(m_stockEdit, m_searchListBox, StockSearchOptions {});
    m_search.BindEdit([this](int key) { OnSearchKeyDown(key); }, [this] { OnSearchChanged(); });
    if (m_searchListBox) {
        // The list box's handlers are copied, one is replaced and the set is put back, so those
        // already installed keep working.
        ControlHandlers handlers = m_searchListBox->GetHandlers();
        handlers.OnMouseUp = [this](VC_Control*, int, int, int) {
            if (m_search.SelectedRow() < 0)
                return;
            // Set quietly, because a normal text change would run OnSearchChanged and could open
            // the result list again.
            m_search.SetTextQuietly(m_search.RowText(m_search.SelectedRow()));
            ShowControl(m_searchListBox, false);
        };
        m_searchListBox->SetHandlers(handlers);
    }
    if (m_c.nameEdit) {
        ControlHandlers handlers = m_c.nameEdit->GetHandlers();
        handlers.OnKeyDown = [this](VC_Control*, int key) { OnNameKeyDown(key); };
        m_c.nameEdit->SetHandlers(handlers);
    }
    OnControlClick(m_c.addButton, [this](VC_Control*) { OnAddGroup(); });
    OnControlClick(m_newButton, [this](VC_Control*) { OnAddStock(); });
    OnControlClick(m_c.okButton, [this](VC_Control*) { OnOk(); });
    OnControlClick(m_c.cancelButton, [this](VC_Control*) { OnCancel(); });
    context.anchor = GetLayout().FindObject("BasePanel");
    CMessageBoxUI::CreateFor(*this, context);
}

void GroupEditUI::OnClose()
{
    // The plain pointers go before m_entries, which owns what they point to. Both drags are
    // released for the same reason, before the rows are destroyed.
    m_shownStocks.clear();
    m_selected = m_renameTarget = nullptr;
    m_groups.Drag().Release();
    m_stocks.Drag().Release();
    m_entries.clear();
}

UI_ScrollCtrl& GroupEditUI::StockScroll()
{
    // Made on first use. Update tests the pointer itself instead of calling this, so a dialog
    // whose stock list was never used creates no scroll control.
    if (!m_stockScroll)
        m_stockScroll = NewScrollCtrl();
    return *m_stockScroll;
}

void GroupEditUI::OnShow(bool shown)
{
    if (!shown)
        return;
    if (m_c.nameEdit)
        m_c.nameEdit->SetText({});
    m_search.SetTextQuietly({});
    // Reloading drops whatever an earlier opening left unsaved; all edits live in m_entries alone.
    LoadEntries();
    m_selected = nullptr;
    m_shownStocks.clear();
    std::string currentId;
    if (auto* frame = GetMainFrameHost())
        currentId = frame->GetSelectedGroupId();
    // Opens with the main frame's current group selected. Should several live entries share that
    // id, the first in the order wins.
    for (const auto& entry : m_entries) {
        if (!entry->deleted && entry->id == currentId) {
            ShowStocksOf(entry.get());
            break;
        }
    }
    // ShowStocksOf has already reset the bar when a group was found; this covers the case of no
    // selection.
    if (!m_selected)
        ResetStockScroll();
    ShowControl(m_searchListBox, false);
    m_groups.Drag().Release();
    m_stocks.Drag().Release();
}

void GroupEditUI::LoadEntries()
{
    // Everything that points into m_entries is cleared before the entries are. Code that kept an
    // entry or stock pointer across a reload would read freed memory.
    m_shownStocks.clear();
    m_selected = m_renameTarget = nullptr;
    m_groups.Drag().Release();
    m_entries.clear();
    const int stockHeight = m_c.stockBasePanel ? m_c.stockBasePanel->GetHeight() : 0;
    for (RefPtr<GameCenter::StockGroup>& group : HubGroupsInOrder()) {
        // The record moves into the entry and group is empty afterwards, which is why the stocks
        // are read through entry->group.
        auto entry = RowOfGroup<GroupEditEntry>(std::move(group));
        for (const std::string& code : entry->group->stockList) {
            const auto* stock = dynamic_cast<const StockPreset*>(GetStockTable().FindByKey(code));
            // A code the stock table lacks gets no row, and so is in neither LiveCodes() nor the
            // document built from it.
            if (!stock)
                continue;
            auto row = std::make_unique<GroupEditStock>();
            row->code = code;
            row->text = code + " " + stock->Name;
            row->height = stockHeight;
            entry->stocks.push_back(std::move(row));
        }
        m_entries.push_back(std::move(entry));
    }
    LayoutEntries();
}

void GroupEditUI::LayoutEntries()
{
    // The separator line's top marks the end of a row: with the list at 100 and the line at 134,
    // rows are 34 high. Without either control the height is 0.
    const int rowHeight = m_c.groupLinePanel && m_c.groupListPanel ? m_c.groupLinePanel->GetTop() - m_c.groupListPanel->GetTop() : 0;
    const int stockHeight = m_c.stockBasePanel ? m_c.stockBasePanel->GetHeight() : 0;
    // StackLiveRows also sorts m_entries, so indexes into it may change here. Pointers such as
    // m_selected stay good, because only the owning pointers move and not the entries.
    const int height = StackLiveRows(m_entries, [&](GroupEditEntry& entry) {
        // Stacks the stocks of this entry without the deleted ones. Three stocks 30 high with the
        // second deleted lie at 0 and 30, and stocksHeight is 60.
        int stockY = 0;
        for (auto& stock : entry.stocks) {
            if (stock->deleted)
                continue;
            stock->y = stockY;
            stock->height = stockHeight;
            stockY += stockHeight;
        }
        entry.stocksHeight = stockY;
        return rowHeight;
    });
    FitScrollToContent(m_c.groupScrollBar, m_c.groupListPanel, height);
}

void GroupEditUI::ShowStocksOf(GroupEditEntry* entry)
{
    // All marks are cleared first, so at most one entry is selected. Passing null leaves none
    // selected and the stock list empty.
    for (auto& other : m_entries)
        other->selected = false;
    m_selected = entry;
    m_shownStocks.clear();
    if (entry) {
        entry->selected = true;
        // Deleted stocks go in as well, so that an index into m_shownStocks is the same index into
        // entry->stocks; DropStock depends on it. Run this again after every insert or reorder of
        // the stocks, or the two lists drift apart.
        for (auto& stock : entry->stocks)
            m_shownStocks.push_back(stock.get());
    }
    ResetStockScroll();
}

void GroupEditUI::ResetStockScroll()
{
    if (!m_c.stockScrollBar || !m_c.stockListPanel)
        return;
    const int total = m_selected ? m_selected->stocksHeight : 0;
    m_c.stockScrollBar->SetMin(0);
    // The bar covers what does not fit: 300 of content in a panel 200 high gives 100, and 150
    // gives 0 instead of -50.
    m_c.stockScrollBar->SetMax(std::max(total - m_c.stockListPanel->GetHeight(), 0));
    m_c.stockScrollBar->SetPosition(0);
    if (m_selected)
        StockScroll().Attach(m_c.stockScrollBar, false);
}

void GroupEditUI::OnResize(int width, int height)
{
    CustomUI::OnResize(width, height);
    // The row heights come from control positions, which a resize may change, so they are measured
    // again before the stock bar is set from stocksHeight.
    LayoutEntries();
    if (m_selected)
        ResetStockScroll();
}

void GroupEditUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (m_stockScroll)
        m_stockScroll->Update(seconds);
    // One list scrolls by itself at a time: the stock list gets its turn only when the group list
    // did not scroll.
    if (!m_groups.AutoScroll())
        m_stocks.AutoScroll();
}

// ---------------------------------------------------------------------------------------------
// Hit tests and pointers

GroupEditEntry* GroupEditUI::GroupAt(int x, int y) const
{
    return m_groups.RowAt(m_entries, x, y);
}

GroupEditStock* GroupEditUI::StockAt(int x, int y) const
{
    return m_stocks.RowAt(m_shownStocks, x, y);
}

void GroupEditUI::OnGroupUp(int x, int y)
{
    // A release ends either as a drop, which DropGroup handles, or as a click on the pressed row,
    // which deletes it or changes the selection depending on where the pointer is.
    m_groups.Up(GetScrollCtrl(), m_entries, x, y, [this](std::size_t at, int contentY) { DropGroup(at, contentY); },
        [&](GroupEditEntry* pressed) {
            // The delete template is tested where it was painted for this row: a row at y 68 with
            // the list scrolled by 34 has it 34 below its template place.
            if (InsideMoved(m_groupDelPanel, m_c.groupListPanel, 0, pressed->y - m_groups.Scroll(), x, y))
                DeleteEntry(pressed);
            else
                ToggleSelection(pressed);
        });
}

void GroupEditUI::OnStockUp(int x, int y)
{
    if (!m_selected)
        return;
    m_stocks.Up(StockScroll(), m_shownStocks, x, y, [this](std::size_t at, int contentY) { DropStock(at, contentY); },
        [&](GroupEditStock* pressed) {
            // A click elsewhere on a stock row has no effect; stocks have no selection.
            if (InsideMoved(m_c.stockDelPanel, m_c.stockListPanel, 0, pressed->y - m_stocks.Scroll(), x, y))
                DeleteStock(pressed);
        });
}

// ---------------------------------------------------------------------------------------------
// Edits

void GroupEditUI::ToggleSelection(GroupEditEntry* entry)
{
    if (!entry)
        return;
    const bool wasSelected = entry->selected;
    if (!wasSelected) {
        ShowStocksOf(entry);
        return;
    }
    // The selected entry was clicked again, so the selection is lifted and the stock list emptied,
    // with its bar set back to nothing to scroll.
    for (auto& other : m_entries)
        other->selected = false;
    m_selected = nullptr;
    m_shownStocks.clear();
    if (m_c.stockScrollBar) {
        m_c.stockScrollBar->SetMax(0);
        m_c.stockScrollBar->SetPosition(0);
    }
}

void GroupEditUI::DeleteEntry(GroupEditEntry* entry)
{
    if (!entry)
        return;
    // The entry is only marked. It keeps its record, from which GroupsEdited sees that a loaded
    // group was removed; an entry made here and deleted again counts as no change.
    entry->deleted = true;
    entry->hover = false;
    // The entry is selected at this point, so the toggle always lifts the selection.
    if (entry == m_selected)
        ToggleSelection(entry);
    LayoutEntries();
}

void GroupEditUI::DeleteStock(GroupEditStock* stock)
{
    if (!stock || !m_selected)
        return;
    stock->deleted = true;
    // The layout comes first, because ShowStocksOf sizes the scroll bar from the stocksHeight
    // computed there.
    LayoutEntries();
    ShowStocksOf(m_selected);
}

void GroupEditUI::Rename(GroupEditEntry* entry)
{
    if (!entry)
        return;
    EditGroupUI* dialog = m_renameDialog.Get();
    if (!dialog)
        return;
    // Remembered until OnChildClosed, which writes the new name into this entry. LoadEntries and
    // OnClose clear it, as the entry is gone after them.
    m_renameTarget = entry;
    dialog->SetTitle(GetString(kRenameTitleText));
    dialog->SetDefaultName(entry->name);
    dialog->DoModal(true);
}

void GroupEditUI::DropGroup(std::size_t dragged, int contentY)
{
    // The layout renumbers the sort places from the new order. Dragging the third of three groups
    // to the front gives it 1 and the others 2 and 3.
    if (DropInto(m_entries, dragged, contentY))
        LayoutEntries();
}

void GroupEditUI::DropStock(std::size_t dragged, int contentY)
{
    if (!m_selected || dragged >= m_shownStocks.size())
        return;
    // The shown list is the selected group's list in the same order: reorder the owners alike.
    ApplyOrder(m_selected->stocks, DropOrder(DropRowsOf(m_shownStocks), dragged, contentY));
    // The stocks' y values still describe the old order here, and the shown list does too until it
    // is rebuilt.
    LayoutEntries();
    ShowStocksOf(m_selected);
}

void GroupEditUI::OnAddGroup()
{
    const std::optional<std::string> name = TypedNewGroupName(*this, m_entries.size(), m_c.nameEdit);
    if (!name)
        return;
    auto entry = std::make_unique<GroupEditEntry>();
    entry->name = *name;
    entry->id = NewGroupIdAmong(m_entries);
    m_entries.push_back(std::move(entry));
    // The new entry is behind all others in m_entries; the layout numbers it after the live ones
    // and moves deleted ones behind it.
    LayoutEntries();
    // Scrolls to the end, where the new group is. This has to follow the layout, which has just
    // set the bar's new maximum.
    if (m_c.groupScrollBar)
        m_c.groupScrollBar->SetPosition(m_c.groupScrollBar->GetMax());
    m_c.nameEdit->SetText({});
}

void GroupEditUI::OnAddStock()
{
    // The method goes on after the message, so the first search result can still be filled into
    // the box. The test of m_selected further down ends it before a stock is added.
    if (!m_selected)
        ShowMessageBox(GetString(kNoGroupText), "err", MessageBoxRequest::ButtonsOk, 0, true);
    if (m_search.RowCount() == 0)
        return;
    // With no result chosen, the first one is taken. The box is read only after this, so it
    // already has that row's text.
    if (m_search.SelectedRow() < 0)
        m_search.SetTextQuietly(m_search.RowText(0));
    const std::string text = m_stockEdit ? m_stockEdit->GetText() : std::string();
    if (!m_selected || text.empty())
        return;
    const std::string code = StockNumberOfRow(text);
    const auto* preset = dynamic_cast<const StockPreset*>(GetStockTable().FindByKey(code));
    if (!preset) {
        ShowMessageBox(GetString(kUnknownStockText), "err", MessageBoxRequest::ButtonsOk, 0, true);
        return;
    }
    // Only live stocks count, for the duplicate test and for the limit. A stock deleted in this
    // session can be added again and gets a new row beside its deleted one.
    const std::vector<std::string> live = m_selected->LiveCodes();
    if (std::find(live.begin(), live.end(), code) != live.end()) {
        ShowMessageBox(GetString(kHeldText), "err", MessageBoxRequest::ButtonsOk, 0, true);
        return;
    }
    if (static_cast<int>(live.size()) >= kMaxGroupStocks) {
        ShowMessageBox(GetString(84, kMaxGroupStocks), "err", MessageBoxRequest::ButtonsOk, 0, true);
        return;
    }
    auto stock = std::make_unique<GroupEditStock>();
    stock->code = code;
    // The row shows the table's name, whatever followed the number in the box.
    stock->text = code + " " + preset->Name;
    // New stocks go to the top. The shown list lacks the row until ShowStocksOf rebuilds it.
    m_selected->stocks.insert(m_selected->stocks.begin(), std::move(stock));
    LayoutEntries();
    ShowStocksOf(m_selected);
    m_search.SetTextQuietly({});
    ShowControl(m_searchListBox, false);
}

void GroupEditUI::OnSearchChanged()
{
    // Text set by SetTextQuietly is no typing and must not start a search.
    if (m_search.IsSettingText())
        return;
    if (!m_search.Search()) {
        ShowControl(m_searchListBox, false);
        return;
    }
    ShowControl(m_searchListBox, true);
    if (m_searchListBox)
        m_searchListBox->BringToFront();
}

void GroupEditUI::OnSearchKeyDown(int key)
{
    if (key == kKeyEnter) {
        OnAddStock();
        return;
    }
    if (key == kKeyTab) {
        if (m_c.nameEdit) {
            m_c.nameEdit->SetFocus();
            // Puts the caret behind the last character, so typing continues the name that is
            // there.
            m_c.nameEdit->SetCaret(static_cast<int>(m_c.nameEdit->GetText().size()));
        }
        return;
    }
    // Keys other than Enter and Tab go to the search box, which uses them to move through its
    // results.
    m_search.Browse(key);
}

void GroupEditUI::OnNameKeyDown(int key)
{
    if (key == kKeyEnter) {
        OnAddGroup();
        return;
    }
    // Tab leads back to the stock box, so the two inputs pass the focus to each other.
    if (key == kKeyTab && m_stockEdit) {
        m_stockEdit->SetFocus();
        m_stockEdit->SetCaret(static_cast<int>(m_stockEdit->GetText().size()));
    }
}

// ---------------------------------------------------------------------------------------------
// Painting

void GroupEditUI::PaintGroupRow(const GroupEditEntry& entry, int dx, int dy)
{
    // The templates are painted in this order, later ones over earlier ones, each shifted by dx
    // and dy to the row's place.
    PaintMoved(m_c.groupBasePanel, dx, dy);
    if (m_c.detailButton) {
        // Button and label are shared by all rows, so their state is set immediately before each
        // paint.
        m_c.detailButton->SetDown(entry.selected);
        PaintMoved(m_c.detailButton, dx, dy);
    }
    PaintMoved(m_groupDelPanel, dx, dy);
    if (m_c.groupNameLabel) {
        m_c.groupNameLabel->SetCaption(entry.name);
        PaintMoved(m_c.groupNameLabel, dx, dy);
    }
    if (entry.hover)
        PaintMoved(m_c.groupMovePanel, dx, dy);
    PaintMoved(m_c.groupLinePanel, dx, dy);
}

void GroupEditUI::PaintStockRow(const GroupEditStock& stock, int dx, int dy)
{
    // Works like PaintGroupRow, with the stock templates; the move handle shows only on the row
    // under the pointer.
    PaintMoved(m_c.stockBasePanel, dx, dy);
    PaintMoved(m_c.stockDelPanel, dx, dy);
    if (m_c.stockNameLabel) {
        m_c.stockNameLabel->SetCaption(stock.text);
        PaintMoved(m_c.stockNameLabel, dx, dy);
    }
    if (stock.hover)
        PaintMoved(m_c.stockMovePanel, dx, dy);
    PaintMoved(m_c.stockLinePanel, dx, dy);
}

// ---------------------------------------------------------------------------------------------
// Saving and closing

bool GroupEditUI::HasChanges() const
{
    // Relies on the sort places from the last layout. If two groups with places 1 and 2 were
    // swapped, both rows now differ from their records.
    return GroupsEdited(m_entries);
}

void GroupEditUI::OnOk()
{
    // The document is passed as a function, so it is built from the rows as they are when Confirm
    // asks for it.
    m_save.Confirm(*this, HasChanges(), [this] { return LiveGroupsDocument(m_entries); });
}

void GroupEditUI::OnCancel()
{
    PendingGroupsSave::Cancel(*this);
}

void GroupEditUI::OnChildClosed(UI* child, int result)
{
    CustomUI::OnChildClosed(child, result);
    if (!m_renameDialog.Is(child))
        return;
    // The name is taken only on OK, and only if the entry still exists; otherwise the old one
    // stays. The target is cleared either way, so a later close cannot rename it.
    if (result == ResultOk && m_renameTarget)
        m_renameTarget->name = m_renameDialog.Peek()->GetName();
    m_renameTarget = nullptr;
}

void GroupEditUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (handled)
        return;
    // The answer to this dialog's save is taken also when the dialog was left before it came.
    if (m_save.CloseOnAnswer(*this, message, handled) || !IsVisible())
        return;
    // The inputs' own key handlers take Enter while they have the focus.
    const auto enter = [this] {
        // With the focus in neither input, Enter leaves the dialog without saving. In an input it
        // is left to OnNameKeyDown or OnSearchKeyDown, which add a group or a stock.
        VC_Control* focus = GetFocusedInputControl();
        if (focus != m_c.nameEdit && focus != m_stockEdit)
            OnCancel();
    };
    if (HandleDialogKeys(message, handled, enter, [this] { OnCancel(); }))
        return;
    CustomUI::OnEvent(message, handled);
}
