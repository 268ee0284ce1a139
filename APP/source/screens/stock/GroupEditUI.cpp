/*
 * Edits a working copy of the hub's stock groups in two lists, the groups on one side and the
 * stocks of the selected group on the other. Each show reloads the copy, and the edits touch only
 * that copy until OK sends all live groups as one document. m_entries owns the rows; the
 * selection, the shown stocks, the rename target and the drags are raw pointers into it, so
 * deleting marks a row and keeps it in memory. After a change of rows, LayoutEntries must run
 * first and ShowStocksOf second, since the stock scroll range comes from the heights the layout
 * computes.
 */
#include "screens/stock/GroupEditUI.h"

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
#include "screens/frame/CMessageBoxUI.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/stock/EditedGroups.h"
#include "screens/stock/NewGroupName.h"
#include "screens/stock/WatchListGroupRules.h"
#include "shell/PresetDB.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "ui/DialogKeys.h"
#include "ui/DropOrder.h"
#include "ui/GameContext.h"
#include "ui/ListPanelHandlers.h"
#include "ui/ListRowHit.h"
#include "ui/MainFrameAccess.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"

#include <algorithm>

namespace {

constexpr int kKeyTab = 9;
constexpr int kKeyEnter = 13;
constexpr int kNoGroupText = 83;
constexpr int kHeldText = 89;
constexpr int kUnknownStockText = 92;
constexpr int kRenameTitleText = 253;
// Puts deleted groups behind the live ones, which LayoutEntries numbers from 1 up.
constexpr int kDeletedSort = 9999;

} // namespace

GroupEditUI::GroupEditUI() = default;
GroupEditUI::~GroupEditUI() = default;

void GroupEditUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bgPanel = BindControl(*this, "BgPanel");
    m_groupListPanel = BindControl(*this, "GroupListPanel");
    m_groupBasePanel = BindControl(*this, "GroupBasePanel");
    m_groupDelPanel = BindControl(*this, "GroupDelPanel");
    m_groupMovePanel = BindControl(*this, "GroupMovePanel");
    m_detailButton = BindControlAs<VC_Button>(*this, "DetailButton");
    m_groupLinePanel = BindControl(*this, "GroupLinePanel");
    m_groupNameLabel = BindControlAs<VC_Label>(*this, "GroupNameLabel");
    m_stockListPanel = BindControl(*this, "StockListPanel");
    m_stockBasePanel = BindControl(*this, "StockBasePanel");
    m_stockNameLabel = BindControlAs<VC_Label>(*this, "StockNameLabel");
    m_stockDelPanel = BindControl(*this, "StockDelPanel");
    m_stockMovePanel = BindControl(*this, "StockMovePanel");
    m_stockLinePanel = BindControl(*this, "StockLinePanel");
    m_nameEdit = BindControlAs<VC_Edit>(*this, "NameEdit");
    m_addButton = BindControl(*this, "AddButton");
    m_newButton = BindControl(*this, "NewButton");
    m_stockEdit = BindControlAs<VC_Edit>(*this, "StockEdit");
    m_searchListBox = BindControlAs<VC_Listbox>(*this, "SearchListBox");
    m_okButton = BindControl(*this, "OkButton");
    m_cancelButton = BindControl(*this, "CancelButton");
    m_scrollBar = BindControlAs<VC_Scrollbar>(*this, "ScrollBar");
    m_scrollBar1 = BindControlAs<VC_Scrollbar>(*this, "ScrollBar1");
    // No member keeps these three; they are looked up only to be hidden.
    for (const char* name : { "GroupBoardPanel", "DownLabel0", "DownLabel1" })
        ShowControl(BindControl(*this, name), false);
    // These controls are templates for one row. They stay hidden so that they do not draw by
    // themselves, and PaintGroupRow and PaintStockRow draw the same set again at the offset of
    // each row.
    for (VC_Control* control : std::initializer_list<VC_Control*> { m_groupBasePanel, m_groupDelPanel, m_groupMovePanel,
             m_detailButton, m_groupLinePanel, m_groupNameLabel, m_stockBasePanel, m_stockNameLabel, m_stockDelPanel,
             m_stockMovePanel, m_stockLinePanel })
        ShowControl(control, false);

    // The handlers get positions relative to the panel, while GroupAt wants them in the panel's
    // own layout space, hence the added left and top. With the panel at left 40, a click at x 10
    // is looked up at 50.
    InstallListPanel(m_groupListPanel,
        { .down = [this](int x, int y) { OnGroupDown(x, y); },
            .move = [this](int x, int y) { OnGroupMove(x, y); },
            .up = [this](int x, int y) { OnGroupUp(x, y); },
            .doubleClick = [this](int x, int y) {
                Rename(GroupAt(m_groupListPanel->GetLeft() + x, m_groupListPanel->GetTop() + y));
            },
            .paint = [this] { PaintGroups(); } });
    InstallListPanel(m_stockListPanel,
        { .down = [this](int x, int y) { OnStockDown(x, y); },
            .move = [this](int x, int y) { OnStockMove(x, y); },
            .up = [this](int x, int y) { OnStockUp(x, y); },
            .doubleClick = {},
            .paint = [this] { PaintStocks(); } });

    m_search = StockSearchBox(m_stockEdit, m_searchListBox, StockSearchOptions {});
    m_search.BindEdit([this](int key) { OnSearchKeyDown(key); }, [this] { OnSearchChanged(); });
    if (m_searchListBox) {
        // The present handlers are read, one is replaced and the set is written back, so the ones
        // the control already had stay in place.
        ControlHandlers handlers = m_searchListBox->GetHandlers();
        handlers.OnMouseUp = [this](VC_Control*, int, int, int) {
            if (m_search.SelectedRow() < 0)
                return;
            // Picking a result only fills the box; the stock is added later by the button or
            // Enter. The quiet set keeps OnSearchChanged from searching again and reopening the
            // list.
            m_search.SetTextQuietly(m_search.RowText(m_search.SelectedRow()));
            ShowControl(m_searchListBox, false);
        };
        m_searchListBox->SetHandlers(handlers);
    }
    if (m_nameEdit) {
        ControlHandlers handlers = m_nameEdit->GetHandlers();
        handlers.OnKeyDown = [this](VC_Control*, int key) { OnNameKeyDown(key); };
        m_nameEdit->SetHandlers(handlers);
    }
    OnControlClick(m_addButton, [this](VC_Control*) { OnAddGroup(); });
    OnControlClick(m_newButton, [this](VC_Control*) { OnAddStock(); });
    OnControlClick(m_okButton, [this](VC_Control*) { OnOk(); });
    OnControlClick(m_cancelButton, [this](VC_Control*) { OnCancel(); });
    if (m_scrollBar)
        GetScrollCtrl().Attach(m_scrollBar, false);
    context.anchor = GetLayout().FindObject("BasePanel");
    CMessageBoxUI::CreateFor(*this, context);
    AddWheelScroll(m_groupListPanel, m_scrollBar);
    AddWheelScroll(m_stockListPanel, m_scrollBar1);
}

// The pointers into the rows are dropped before m_entries frees the rows themselves.
void GroupEditUI::OnClose()
{
    m_shownStocks.clear();
    m_selected = m_renameTarget = nullptr;
    m_groupDrag.Release();
    m_stockDrag.Release();
    m_entries.clear();
}

// The stock list has a controller of its own, made on first use, because the one from
// GetScrollCtrl drives the group list.
UI_ScrollCtrl& GroupEditUI::StockScroll()
{
    if (!m_stockScroll)
        m_stockScroll = NewScrollCtrl();
    return *m_stockScroll;
}

// Rows keep their y in content units, so the painters and hit tests subtract this offset and the
// drops add it. A layout without the bar counts as not scrolled.
int GroupEditUI::GroupScroll() const
{
    return m_scrollBar ? m_scrollBar->GetPosition() : 0;
}

int GroupEditUI::StockScrollPosition() const
{
    return m_scrollBar1 ? m_scrollBar1->GetPosition() : 0;
}

// Showing the dialog starts over from the hub, so edits left from an earlier cancel are gone.
void GroupEditUI::OnShow(bool shown)
{
    if (!shown)
        return;
    if (m_nameEdit)
        m_nameEdit->SetText({});
    m_search.SetTextQuietly({});
    LoadEntries();
    m_selected = nullptr;
    m_shownStocks.clear();
    std::string currentId;
    if (auto* frame = dynamic_cast<MainFrameUI*>(GetMainFrame()))
        currentId = frame->GetSelectedGroupId();
    // Opens on the group the main frame has selected. If no live row has that id, no group is
    // selected and the stock list stays empty.
    for (const auto& entry : m_entries) {
        if (!entry->deleted && entry->id == currentId) {
            ShowStocksOf(entry.get());
            break;
        }
    }
    // ShowStocksOf has already reset the bar when a group was found; only the case without a
    // selection still needs it.
    if (!m_selected)
        ResetStockScroll();
    ShowControl(m_searchListBox, false);
    m_groupDrag.Release();
    m_stockDrag.Release();
}

void GroupEditUI::LoadEntries()
{
    // Cleared first because these point into the rows freed a few lines below.
    m_shownStocks.clear();
    m_selected = m_renameTarget = nullptr;
    m_groupDrag.Release();
    m_entries.clear();
    const int stockHeight = m_stockBasePanel ? m_stockBasePanel->GetHeight() : 0;
    // Without a hub the editor opens with no rows.
    if (GameCenter* hub = MainHub()) {
        for (int i = 0; i < hub->stockGroupList.Count(); ++i) {
            RefPtr<GameCenter::StockGroup> group = hub->stockGroupList.At(static_cast<std::size_t>(i));
            if (!group)
                continue;
            auto entry = std::make_unique<GroupEditEntry>();
            entry->name = GroupNameWithoutLineFeeds(group->name);
            entry->id = group->id;
            entry->sort = group->sort;
            entry->deleted = group->deleted;
            for (const std::string& code : group->stockList) {
                const auto* stock = dynamic_cast<const StockPreset*>(GetStockTable().FindByKey(code));
                // A code the stock table does not know as a StockPreset gets no row, so it is not
                // part of the list a save sends.
                if (!stock)
                    continue;
                auto row = std::make_unique<GroupEditStock>();
                row->code = code;
                row->text = code + " " + stock->Name;
                row->height = stockHeight;
                entry->stocks.push_back(std::move(row));
            }
            // Must stay after the reads above, since it hands the local pointer over. The kept
            // group is what GroupsEdited compares the row with; a row made by OnAddGroup has none.
            entry->group = std::move(group);
            m_entries.push_back(std::move(entry));
        }
    }
    // LayoutEntries numbers the rows in the order it finds them, so the hub's order has to be in
    // place first. Groups with equal sort values keep their order in the hub.
    std::stable_sort(m_entries.begin(), m_entries.end(), [](const auto& a, const auto& b) { return a->sort < b->sort; });
    LayoutEntries();
}

// Recomputes the numbers, positions and heights of all live rows from the order of m_entries and
// fits the group scroll bar to them. With rows 40 high, the live groups land at y 0, 40 and 80,
// whatever deleted ones lie between.
void GroupEditUI::LayoutEntries()
{
    // The row pitch is the distance from the top of the list to the separator line, not the height
    // of the base panel: a list at 100 with its line at 140 gives rows of 40.
    const int rowHeight = m_groupLinePanel && m_groupListPanel ? m_groupLinePanel->GetTop() - m_groupListPanel->GetTop() : 0;
    const int stockHeight = m_stockBasePanel ? m_stockBasePanel->GetHeight() : 0;
    int y = 0;
    int count = 0;
    for (auto& entry : m_entries) {
        if (entry->deleted) {
            entry->sort = kDeletedSort;
            continue;
        }
        // Numbers run from 1 without gaps. When the second of three groups is deleted, the third
        // goes from 3 to 2, and GroupsEdited compares this number with the loaded one to notice
        // moves.
        entry->sort = ++count;
        int stockY = 0;
        for (auto& stock : entry->stocks) {
            // A deleted stock takes no room, so the ones after it move up.
            if (stock->deleted)
                continue;
            stock->y = stockY;
            stock->height = stockHeight;
            stockY += stockHeight;
        }
        entry->stocksHeight = stockY;
        entry->y = y;
        entry->height = rowHeight;
        y += rowHeight;
    }
    // Moves deleted groups to the end and leaves the live ones in their order: A, B, a deleted D
    // and a new N get 1, 2, 9999 and 3 and end up as A, B, N, D. Only the owning pointers move, so
    // m_selected and the shown stocks stay valid.
    std::stable_sort(m_entries.begin(), m_entries.end(), [](const auto& a, const auto& b) { return a->sort < b->sort; });
    if (m_scrollBar && m_groupListPanel) {
        // The range is the part that does not fit: ten rows of 40 in a panel 300 high give 100.
        // The position is kept unless the list has shrunk below it.
        const int maximum = std::max(y - m_groupListPanel->GetHeight(), 0);
        m_scrollBar->SetMin(0);
        m_scrollBar->SetMax(maximum);
        m_scrollBar->SetPosition(std::min(m_scrollBar->GetPosition(), maximum));
    }
}

// Makes the entry the one selected group; null leaves none selected.
void GroupEditUI::ShowStocksOf(GroupEditEntry* entry)
{
    for (auto& other : m_entries)
        other->selected = false;
    m_selected = entry;
    m_shownStocks.clear();
    if (entry) {
        entry->selected = true;
        // Deleted stocks are listed too, so that an index in m_shownStocks is the same index in
        // the group's own list. DropStock depends on that.
        for (auto& stock : entry->stocks)
            m_shownStocks.push_back(stock.get());
    }
    ResetStockScroll();
}

// Returns the stock list to its top and sets the range from stocksHeight, which is only current
// once LayoutEntries has run. Without a selection the range is 0.
void GroupEditUI::ResetStockScroll()
{
    if (!m_scrollBar1 || !m_stockListPanel)
        return;
    const int total = m_selected ? m_selected->stocksHeight : 0;
    m_scrollBar1->SetMin(0);
    m_scrollBar1->SetMax(std::max(total - m_stockListPanel->GetHeight(), 0));
    m_scrollBar1->SetPosition(0);
    if (m_selected)
        StockScroll().Attach(m_scrollBar1, false);
}

// The panels may have a new height, which changes both scroll ranges. The group list keeps its
// position where it can; the stock list goes back to the top.
void GroupEditUI::OnResize(int width, int height)
{
    CustomUI::OnResize(width, height);
    LayoutEntries();
    if (m_selected)
        ResetStockScroll();
}

void GroupEditUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    // The member is tested directly because StockScroll() would create the controller here.
    if (m_stockScroll)
        m_stockScroll->Update(seconds);
    // Runs on each update, so the list keeps scrolling while a dragged row is held still; the last
    // pointer position decides.
    if (m_groupDrag.Dragged())
        AutoScrollWhileDragging(m_scrollBar, m_groupListPanel, m_groupDrag.PointerY());
    else if (m_stockDrag.Dragged())
        AutoScrollWhileDragging(m_scrollBar1, m_stockListPanel, m_stockDrag.PointerY());
}

// ---------------------------------------------------------------------------------------------
// Hit tests and pointers

GroupEditEntry* GroupEditUI::GroupAt(int x, int y) const
{
    return LiveRowAt(m_groupListPanel, m_entries, GroupScroll(), x, y);
}

GroupEditStock* GroupEditUI::StockAt(int x, int y) const
{
    return LiveRowAt(m_stockListPanel, m_shownStocks, StockScrollPosition(), x, y);
}

void GroupEditUI::OnGroupDown(int x, int y)
{
    GetScrollCtrl().OnPointerDown(x, y);
    GroupEditEntry* entry = GroupAt(m_groupListPanel->GetLeft() + x, m_groupListPanel->GetTop() + y);
    // Tells the drag which row was pressed and whether the press hit its move handle. The handle
    // is a template, so its area is shifted to the row: with y 80 and scroll 30 it is tested 50
    // lower. The entry check comes first because a press below the last row finds none.
    m_groupDrag.Press(entry, entry && InsideMoved(m_groupMovePanel, m_groupListPanel, 0, entry->y - GroupScroll(), x, y), x, y,
        GroupScroll());
}

void GroupEditUI::OnGroupMove(int x, int y)
{
    // While a row is being dragged the movement belongs to it, so the list neither scrolls nor
    // changes its hover.
    if (m_groupDrag.Follow(x, y))
        return;
    if (GetScrollCtrl().IsDragging())
        GetScrollCtrl().OnPointerMove(x, y);
    m_groupDrag.Hover(m_entries, GroupAt(m_groupListPanel->GetLeft() + x, m_groupListPanel->GetTop() + y));
}

void GroupEditUI::OnGroupUp(int x, int y)
{
    GetScrollCtrl().OnPointerUp(x, y);
    // Released before the early returns below, so that no way out leaves a drag running. It gives
    // back both the pressed row and the dragged one, if there are any.
    const auto [pressed, dragged] = m_groupDrag.Release();
    if (dragged) {
        // A drop outside the list leaves the order as it was.
        if (x < 0 || y < 0 || x > m_groupListPanel->GetWidth() || y > m_groupListPanel->GetHeight())
            return;
        const auto at = std::find_if(m_entries.begin(), m_entries.end(), [&](const auto& e) { return e.get() == dragged; });
        // The scroll turns the panel position into a content position, the unit of the rows' y: a
        // drop at 20 in a list scrolled by 100 is at 120.
        DropGroup(static_cast<std::size_t>(at - m_entries.begin()), y + GroupScroll());
        return;
    }
    // A longer movement was a scroll, not a click.
    if (GetScrollCtrl().GetMoved() > DragThresholdY || !pressed)
        return;
    // A click counts only when it ends on the row where it began.
    if (GroupAt(m_groupListPanel->GetLeft() + x, m_groupListPanel->GetTop() + y) != pressed)
        return;
    if (InsideMoved(m_groupDelPanel, m_groupListPanel, 0, pressed->y - GroupScroll(), x, y))
        DeleteEntry(pressed);
    else
        ToggleSelection(pressed);
}

void GroupEditUI::OnStockDown(int x, int y)
{
    // With no group selected there are no stock rows to press.
    if (!m_selected)
        return;
    StockScroll().OnPointerDown(x, y);
    GroupEditStock* stock = StockAt(m_stockListPanel->GetLeft() + x, m_stockListPanel->GetTop() + y);
    m_stockDrag.Press(stock,
        stock && InsideMoved(m_stockMovePanel, m_stockListPanel, 0, stock->y - StockScrollPosition(), x, y), x, y,
        StockScrollPosition());
}

void GroupEditUI::OnStockMove(int x, int y)
{
    if (!m_selected)
        return;
    if (m_stockDrag.Follow(x, y))
        return;
    if (StockScroll().IsDragging())
        StockScroll().OnPointerMove(x, y);
    m_stockDrag.Hover(m_shownStocks, StockAt(m_stockListPanel->GetLeft() + x, m_stockListPanel->GetTop() + y));
}

void GroupEditUI::OnStockUp(int x, int y)
{
    if (!m_selected)
        return;
    StockScroll().OnPointerUp(x, y);
    const auto [pressed, dragged] = m_stockDrag.Release();
    if (dragged) {
        if (x < 0 || y < 0 || x > m_stockListPanel->GetWidth() || y > m_stockListPanel->GetHeight())
            return;
        // The shown list holds plain pointers, so the row is found directly; the index it gives
        // also fits the group's own list.
        const auto at = std::find(m_shownStocks.begin(), m_shownStocks.end(), dragged);
        DropStock(static_cast<std::size_t>(at - m_shownStocks.begin()), y + StockScrollPosition());
        return;
    }
    if (StockScroll().GetMoved() > DragThresholdY || !pressed)
        return;
    if (StockAt(m_stockListPanel->GetLeft() + x, m_stockListPanel->GetTop() + y) != pressed)
        return;
    // A click on a stock row does something only on its delete mark; stocks have no selection.
    if (InsideMoved(m_stockDelPanel, m_stockListPanel, 0, pressed->y - StockScrollPosition(), x, y))
        DeleteStock(pressed);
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
    // A click on the group already selected closes its stock list again, leaving no group
    // selected.
    for (auto& other : m_entries)
        other->selected = false;
    m_selected = nullptr;
    m_shownStocks.clear();
    if (m_scrollBar1) {
        m_scrollBar1->SetMax(0);
        m_scrollBar1->SetPosition(0);
    }
}

void GroupEditUI::DeleteEntry(GroupEditEntry* entry)
{
    if (!entry)
        return;
    // Only marked, because GroupsEdited must still meet a loaded row to see that it was deleted. A
    // group added and deleted in the same session has no loaded group behind it and counts as no
    // change.
    entry->deleted = true;
    entry->hover = false;
    // The selected entry has its selected flag set, so this call takes the branch that clears the
    // selection and the shown stocks.
    if (entry == m_selected)
        ToggleSelection(entry);
    LayoutEntries();
}

void GroupEditUI::DeleteStock(GroupEditStock* stock)
{
    if (!stock || !m_selected)
        return;
    stock->deleted = true;
    // The layout closes the gap and updates the total height before ShowStocksOf sets the scroll
    // range from it. The list then starts again at its top.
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
    // Remembered because the new name is picked up later, in OnChildClosed.
    m_renameTarget = entry;
    dialog->SetTitle(GetString(kRenameTitleText));
    dialog->SetDefaultName(entry->name);
    dialog->DoModal(true);
}

void GroupEditUI::DropGroup(std::size_t dragged, int contentY)
{
    // The drop changes only the order of m_entries; LayoutEntries then renumbers it. Dragging C
    // before A and B gives C 1, A 2 and B 3, so its own sort keeps the new order.
    if (DropInto(m_entries, dragged, contentY))
        LayoutEntries();
}

void GroupEditUI::DropStock(std::size_t dragged, int contentY)
{
    // A row that was not found in the shown list arrives here with an index equal to its size and
    // is ignored.
    if (!m_selected || dragged >= m_shownStocks.size())
        return;
    // The shown list is the selected group's list in the same order: reorder the owners alike.
    ApplyOrder(m_selected->stocks, DropOrder(DropRowsOf(m_shownStocks), dragged, contentY));
    // The owners have moved, but the y values and the shown list still have the old order until
    // these two calls.
    LayoutEntries();
    ShowStocksOf(m_selected);
}

void GroupEditUI::OnAddGroup()
{
    const std::optional<std::string> name = TypedNewGroupName(*this, m_entries.size(), m_nameEdit);
    if (!name)
        return;
    auto entry = std::make_unique<GroupEditEntry>();
    entry->name = *name;
    // Chosen against all rows held here, the deleted ones included.
    entry->id = NewGroupIdAmong(m_entries);
    m_entries.push_back(std::move(entry));
    LayoutEntries();
    // The new group is the last live row, so the list scrolls to its end. The maximum already
    // counts the new row because the layout ran before.
    if (m_scrollBar)
        m_scrollBar->SetPosition(m_scrollBar->GetMax());
    m_nameEdit->SetText({});
}

void GroupEditUI::OnAddStock()
{
    // After this message the search text may still be completed; the m_selected check below ends
    // the call before a stock is added.
    if (!m_selected)
        ShowMessageBox(GetString(kNoGroupText), "err", MessageBoxRequest::ButtonsOk, 0, true);
    if (m_search.RowCount() == 0)
        return;
    // With no result picked, the first one is taken, so typing part of a stock and pressing Enter
    // adds the top match.
    if (m_search.SelectedRow() < 0)
        m_search.SetTextQuietly(m_search.RowText(0));
    const std::string text = m_stockEdit ? m_stockEdit->GetText() : std::string();
    if (!m_selected || text.empty())
        return;
    // The box may hold a whole result row, so the number is taken out of it before the lookup.
    const std::string code = StockNumberOfRow(text);
    const auto* preset = dynamic_cast<const StockPreset*>(GetStockTable().FindByKey(code));
    if (!preset) {
        ShowMessageBox(GetString(kUnknownStockText), "err", MessageBoxRequest::ButtonsOk, 0, true);
        return;
    }
    // Only live stocks count, both here and for the limit below. A stock deleted in this session
    // can thus be added again as a new row, and a deletion frees a place.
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
    // New stocks go to the top, where the list stands after the scroll reset in ShowStocksOf.
    m_selected->stocks.insert(m_selected->stocks.begin(), std::move(stock));
    LayoutEntries();
    ShowStocksOf(m_selected);
    m_search.SetTextQuietly({});
    ShowControl(m_searchListBox, false);
}

void GroupEditUI::OnSearchChanged()
{
    // Text set by the editor itself must not start a search, or picking a result would open the
    // list again.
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
        // Tab goes back and forth between the two inputs, with OnNameKeyDown doing the other
        // direction; the caret is put after the existing text.
        if (m_nameEdit) {
            m_nameEdit->SetFocus();
            m_nameEdit->SetCaret(static_cast<int>(m_nameEdit->GetText().size()));
        }
        return;
    }
    // The remaining keys go to the result list.
    m_search.Browse(key);
}

void GroupEditUI::OnNameKeyDown(int key)
{
    if (key == kKeyEnter) {
        OnAddGroup();
        return;
    }
    if (key == kKeyTab && m_stockEdit) {
        m_stockEdit->SetFocus();
        m_stockEdit->SetCaret(static_cast<int>(m_stockEdit->GetText().size()));
    }
}

// ---------------------------------------------------------------------------------------------
// Painting

void GroupEditUI::PaintGroupRow(const GroupEditEntry& entry, int dx, int dy)
{
    PaintMoved(m_groupBasePanel, dx, dy);
    if (m_detailButton) {
        // One button serves all rows, so its state has to be set for this row right before it is
        // painted; the name label's caption works the same way.
        m_detailButton->SetDown(entry.selected);
        PaintMoved(m_detailButton, dx, dy);
    }
    PaintMoved(m_groupDelPanel, dx, dy);
    if (m_groupNameLabel) {
        m_groupNameLabel->SetCaption(entry.name);
        PaintMoved(m_groupNameLabel, dx, dy);
    }
    // The move handle shows only on the hovered row.
    if (entry.hover)
        PaintMoved(m_groupMovePanel, dx, dy);
    PaintMoved(m_groupLinePanel, dx, dy);
}

void GroupEditUI::PaintStockRow(const GroupEditStock& stock, int dx, int dy)
{
    PaintMoved(m_stockBasePanel, dx, dy);
    PaintMoved(m_stockDelPanel, dx, dy);
    if (m_stockNameLabel) {
        // Set for each row in turn, since the label is shared.
        m_stockNameLabel->SetCaption(stock.text);
        PaintMoved(m_stockNameLabel, dx, dy);
    }
    if (stock.hover)
        PaintMoved(m_stockMovePanel, dx, dy);
    PaintMoved(m_stockLinePanel, dx, dy);
}

void GroupEditUI::PaintGroups()
{
    if (!m_groupListPanel)
        return;
    // The drag paints the rows because it knows which one is being moved; the callback gets the
    // offsets at which to draw the templates.
    m_groupDrag.PaintRows(m_entries, GroupScroll(), m_groupListPanel->GetHeight(),
        [this](const GroupEditEntry& entry, int dx, int dy) { PaintGroupRow(entry, dx, dy); });
}

void GroupEditUI::PaintStocks()
{
    if (!m_stockListPanel)
        return;
    m_stockDrag.PaintRows(m_shownStocks, StockScrollPosition(), m_stockListPanel->GetHeight(),
        [this](const GroupEditStock& stock, int dx, int dy) { PaintStockRow(stock, dx, dy); });
}

// ---------------------------------------------------------------------------------------------
// Saving and closing

bool GroupEditUI::HasChanges() const
{
    return GroupsEdited(m_entries);
}

void GroupEditUI::OnOk()
{
    // A second OK while a save waits for its answer does nothing, so the groups are not sent
    // twice.
    if (m_save.IsPending())
        return;
    // Nothing to save, so the dialog closes without sending.
    if (!HasChanges()) {
        OnCancel();
        return;
    }
    SaveGroups();
}

void GroupEditUI::SaveGroups()
{
    // Sends the whole list of live groups in their present order, not the differences; a deleted
    // group is simply left out. The dialog stays open until OnEvent sees the answer.
    m_save.Send(LiveGroupsDocument(m_entries), GetClassName());
}

// Only hides the dialog. The edited rows remain until the next show reloads them or OnClose frees
// them.
void GroupEditUI::OnCancel()
{
    SetModalResult(ResultCancel);
    SetVisible(false);
}

void GroupEditUI::OnChildClosed(UI* child, int result)
{
    CustomUI::OnChildClosed(child, result);
    // Other children can close too, and their results must not touch the rename target.
    if (!m_renameDialog.Is(child))
        return;
    // The name is stored only on OK. No new layout is needed, as a name changes neither the order
    // nor the height of a row.
    if (result == ResultOk && m_renameTarget)
        m_renameTarget->name = m_renameDialog.Peek()->GetName();
    m_renameTarget = nullptr;
}

void GroupEditUI::OnEvent(const UiMessage& message, bool& handled)
{
    // A hidden dialog leaves messages alone, as it does those already handled.
    if (!IsVisible() || handled)
        return;
    // The answer to a save is looked at before any key handling, since it may close the dialog.
    if (m_save.CloseOnAnswer(*this, message, handled))
        return;
    // The inputs' own key handlers take Enter while they have the focus.
    const auto enter = [this] {
        VC_Control* focus = GetFocusedInputControl();
        if (focus != m_nameEdit && focus != m_stockEdit)
            OnCancel();
    };
    if (HandleDialogKeys(message, handled, enter, [this] { OnCancel(); }))
        return;
    CustomUI::OnEvent(message, handled);
}
