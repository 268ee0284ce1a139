/*
 * Lets the user add a batch of stocks to several watch-list groups in one save. SetStocks fills
 * the stock list, and showing the window copies the hub's groups into editable rows. Ticking,
 * renaming, reordering, adding and removing change only these rows; LayoutRows then renumbers and
 * positions them and decides which groups are full. OK sends all groups as one document, and the
 * window closes through the answer seen in OnEvent. SetStocks does no layout itself, so it belongs
 * before the window is shown.
 */
#include "screens/stock/AddStockBatchUI.h"

#include "data/DataHubEvents.h"
#include "data/StockGroupsDocument.h"
#include "data/StockPreset.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/frame/CMessageBoxUI.h"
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
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kNumberText = 16;
constexpr int kRenameTitleText = 253;
// Sorts deleted rows behind the live ones, which LayoutRows numbers from 1 upwards.
constexpr int kDeletedSort = 9999;

} // namespace

AddStockBatchUI::AddStockBatchUI() = default;
AddStockBatchUI::~AddStockBatchUI() = default;

void AddStockBatchUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bgPanel = BindControl(*this, "BgPanel");
    m_groupListPanel = BindControl(*this, "GroupListPanel");
    m_groupBasePanel = BindControl(*this, "GroupBasePanel");
    m_groupMovePanel = BindControl(*this, "GroupMovePanel");
    m_groupFullPanel = BindControl(*this, "GroupFullPanel");
    m_detailButton = BindControlAs<VC_Button>(*this, "DetailButton");
    m_groupLinePanel = BindControl(*this, "GroupLinePanel");
    m_groupNameLabel = BindControlAs<VC_Label>(*this, "GroupNameLabel");
    m_stockListPanel = BindControl(*this, "StockListPanel");
    m_stockBasePanel = BindControl(*this, "StockBasePanel");
    m_stockNameLabel = BindControlAs<VC_Label>(*this, "StockNameLabel");
    m_stockMovePanel = BindControl(*this, "StockMovePanel");
    m_stockDelPanel = BindControl(*this, "StockDelPanel");
    m_stockLinePanel = BindControl(*this, "StockLinePanel");
    m_totalLabel = BindControlAs<VC_Label>(*this, "TotalLabel");
    m_nameEdit = BindControlAs<VC_Edit>(*this, "NameEdit");
    m_addButton = BindControl(*this, "AddButton");
    m_okButton = BindControl(*this, "OkButton");
    m_cancelButton = BindControl(*this, "CancelButton");
    m_scrollBar = BindControlAs<VC_Scrollbar>(*this, "ScrollBar");
    m_scrollBar1 = BindControlAs<VC_Scrollbar>(*this, "ScrollBar1");
    for (const char* name : { "GroupBoardPanel", "GroupDelPanel", "DownLabel0", "DownLabel1" })
        ShowControl(BindControl(*this, name), false);
    // These controls serve as row templates. They stay hidden as ordinary controls and are drawn
    // by the paint handlers, once per row at that row's offset.
    for (VC_Control* control : std::initializer_list<VC_Control*> { m_groupBasePanel, m_groupMovePanel, m_groupFullPanel,
             m_detailButton, m_groupLinePanel, m_groupNameLabel, m_stockBasePanel, m_stockNameLabel, m_stockMovePanel,
             m_stockDelPanel, m_stockLinePanel })
        ShowControl(control, false);
    InstallListPanel(m_groupListPanel,
        { .down = [this](int x, int y) { OnGroupDown(x, y); },
            .move = [this](int x, int y) { OnGroupMove(x, y); },
            .up = [this](int x, int y) { OnGroupUp(x, y); },
            .doubleClick = {},
            .paint = [this] { PaintGroups(); } });
    InstallListPanel(m_stockListPanel,
        { .down = [this](int x, int y) { OnStockDown(x, y); },
            .move = [this](int x, int y) { OnStockMove(x, y); },
            .up = [this](int x, int y) { OnStockUp(x, y); },
            .doubleClick = {},
            .paint = [this] { PaintStocks(); } });
    OnControlClick(m_addButton, [this](VC_Control*) { OnAddGroupClick(); });
    OnControlClick(m_okButton, [this](VC_Control*) { OnOkClick(); });
    OnControlClick(m_cancelButton, [this](VC_Control*) { OnCancelClick(); });
    // Only the group bar is attached here; the stock bar gets its own controller in LayoutRows.
    if (m_scrollBar)
        GetScrollCtrl().Attach(m_scrollBar, false);
    context.anchor = GetLayout().FindObject("BasePanel");
    CMessageBoxUI::CreateFor(*this, context);
    AddWheelScroll(m_groupListPanel, m_scrollBar);
    AddWheelScroll(m_stockListPanel, m_scrollBar1);
}

void AddStockBatchUI::OnClose()
{
    ClearRows();
}

// The rename target and the drag hold plain pointers into the group rows, so both are dropped
// before the rows are freed.
void AddStockBatchUI::ClearRows()
{
    m_renameTarget = nullptr;
    m_groupDrag.Release();
    m_groupRows.clear();
}

// The stock list scrolls independently of the groups, which use the window's own controller. This
// second one is created on first use.
UI_ScrollCtrl& AddStockBatchUI::GetStockScrollCtrl()
{
    if (!m_stockScroll)
        m_stockScroll = NewScrollCtrl();
    return *m_stockScroll;
}

int AddStockBatchUI::GroupScroll() const
{
    return m_scrollBar ? m_scrollBar->GetPosition() : 0;
}

int AddStockBatchUI::StockScroll() const
{
    return m_scrollBar1 ? m_scrollBar1->GetPosition() : 0;
}

// Replaces the batch. The drag is released first because it may point at a row about to be freed.
// Codes the stock table does not know are left out without notice.
void AddStockBatchUI::SetStocks(const std::vector<std::string>& codes)
{
    m_stockDrag.Release();
    m_stockRows.clear();
    for (const std::string& code : codes) {
        const auto* stock = dynamic_cast<const StockPreset*>(GetStockTable().FindByKey(code));
        if (!stock)
            continue;
        auto row = std::make_unique<GroupEditStock>();
        row->code = code;
        row->text = stock->Name;
        m_stockRows.push_back(std::move(row));
    }
}

// Removed stocks stay in the vector with their flag set, so its size is not the number shown.
int AddStockBatchUI::ListedCount() const
{
    return static_cast<int>(std::count_if(m_stockRows.begin(), m_stockRows.end(), [](const auto& s) { return !s->deleted; }));
}

// Gives the name with the held count and the limit, such as "Name(12/" followed by the limit and
// ")". The count covers the group's own codes, not the batch a tick would add.
std::string AddStockBatchUI::RowText(const BatchGroupRow& row) const
{
    return row.name + "(" + GetString(kNumberText, static_cast<int>(row.codes.size())) + "/"
        + GetString(kNumberText, kMaxGroupStocks) + ")";
}

// Borrows the name label as a ruler: the caption is set, Tick runs, then the width is read. The
// caption left behind does no harm, as PaintGroupRow sets it again for each row.
int AddStockBatchUI::MeasureName(const std::string& text)
{
    if (!m_groupNameLabel)
        return 0;
    m_groupNameLabel->SetCaption(text);
    m_groupNameLabel->Tick();
    return m_groupNameLabel->GetWidth();
}

// Each showing rebuilds the rows from the hub, so edits left unsaved last time are gone. The stock
// rows are kept.
void AddStockBatchUI::OnShow(bool shown)
{
    if (!shown)
        return;
    if (m_nameEdit)
        m_nameEdit->SetText({});
    LoadRows();
    m_groupDrag.EndDrag();
    m_stockDrag.EndDrag();
}

void AddStockBatchUI::LoadRows()
{
    ClearRows();
    if (GameCenter* hub = MainHub()) {
        for (int i = 0; i < hub->stockGroupList.Count(); ++i) {
            RefPtr<GameCenter::StockGroup> group = hub->stockGroupList.At(static_cast<std::size_t>(i));
            if (!group)
                continue;
            auto row = std::make_unique<BatchGroupRow>();
            row->name = GroupNameWithoutLineFeeds(group->name);
            row->id = group->id;
            row->sort = group->sort;
            row->deleted = group->deleted;
            row->codes = group->stockList;
            row->nameWidth = MeasureName(RowText(*row));
            // Only the row's copy is pruned; the hub's group keeps its full list. A later save
            // writes the pruned copy, so codes absent from the stock table are dropped from the
            // group.
            std::erase_if(row->codes, [](const std::string& code) { return !GetStockTable().FindByKey(code); });
            row->group = std::move(group);
            m_groupRows.push_back(std::move(row));
        }
    }
    // The stable sort keeps the hub's order among groups with equal sort numbers.
    std::stable_sort(m_groupRows.begin(), m_groupRows.end(), [](const auto& a, const auto& b) { return a->sort < b->sort; });
    LayoutRows();
}

// Must run after any change to either list. The stock count is taken first because it decides
// which groups can still take the batch.
void AddStockBatchUI::LayoutRows()
{
    // The row height is the distance from the list's top to its separator line in the layout;
    // without either control it is 0. Both lists use it.
    const int rowHeight = m_groupLinePanel && m_groupListPanel ? m_groupLinePanel->GetTop() - m_groupListPanel->GetTop() : 0;
    int count = 0;
    for (auto& stock : m_stockRows) {
        if (stock->deleted)
            continue;
        stock->y = count * rowHeight;
        stock->height = rowHeight;
        ++count;
    }
    if (m_scrollBar1 && m_stockListPanel) {
        m_scrollBar1->SetMin(0);
        m_scrollBar1->SetMax(std::max(count * rowHeight - m_stockListPanel->GetHeight(), 0));
        // The stock list returns to its top on every layout, while the group list below keeps its
        // position as far as the new range allows.
        m_scrollBar1->SetPosition(0);
        GetStockScrollCtrl().Attach(m_scrollBar1, false);
    }
    if (m_totalLabel) {
        // The label's hint is the layout's format of the count.
        char text[32];
        std::snprintf(text, sizeof text, "%d", count);
        std::string caption = m_totalLabel->GetHint();
        const std::size_t at = caption.find("%d");
        // The count is put in by text replacement, so the hint is never used as a format string:
        // "Total %d" with 12 stocks becomes "Total 12". A hint without the mark is shown
        // unchanged.
        caption = at == std::string::npos ? caption : caption.replace(at, 2, text);
        if (caption.size() > 31)
            caption.resize(31);
        m_totalLabel->SetCaption(caption);
    }
    int y = 0;
    int n = 0;
    for (auto& row : m_groupRows) {
        if (row->deleted) {
            row->sort = kDeletedSort;
            continue;
        }
        // Vector order decides the sort number, so a dropped row takes its new rank simply from
        // where it now stands.
        row->sort = ++n;
        row->y = y;
        row->height = rowHeight;
        row->full = false;
        const int held = row->group ? static_cast<int>(row->group->stockList.size()) : 0;
        // The whole batch must fit. Were the limit 50, a group holding 40 would be full for a
        // batch of 15. Stocks the group already has are counted twice. Removing stocks can lift
        // the mark, but a lost tick does not return.
        if (held + count > kMaxGroupStocks) {
            row->ticked = false;
            row->full = true;
        }
        y += rowHeight;
    }
    // Live rows are already in order; this moves the deleted ones, with their high number, to the
    // end.
    std::stable_sort(m_groupRows.begin(), m_groupRows.end(), [](const auto& a, const auto& b) { return a->sort < b->sort; });
    if (m_scrollBar && m_groupListPanel) {
        const int maximum = std::max(y - m_groupListPanel->GetHeight(), 0);
        m_scrollBar->SetMin(0);
        m_scrollBar->SetMax(maximum);
        // Keeps the position inside the range when the list has become shorter.
        m_scrollBar->SetPosition(std::min(m_scrollBar->GetPosition(), maximum));
    }
}

void AddStockBatchUI::OnResize(int width, int height)
{
    CustomUI::OnResize(width, height);
    LayoutRows();
}

void AddStockBatchUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    // Tests the pointer instead of calling GetStockScrollCtrl, which would create the controller.
    if (m_stockScroll)
        m_stockScroll->Update(seconds);
    if (m_groupDrag.Dragged())
        AutoScrollWhileDragging(m_scrollBar, m_groupListPanel, m_groupDrag.PointerY());
    else if (m_stockDrag.Dragged())
        AutoScrollWhileDragging(m_scrollBar1, m_stockListPanel, m_stockDrag.PointerY());
}

// ---------------------------------------------------------------------------------------------
// Hit tests and pointers

BatchGroupRow* AddStockBatchUI::GroupAt(int x, int y) const
{
    // Takes x and y in the coordinates of the panel's own left and top. The pointer handlers
    // receive positions relative to the panel and add its origin before calling.
    return LiveRowAt(m_groupListPanel, m_groupRows, GroupScroll(), x, y);
}

GroupEditStock* AddStockBatchUI::StockAt(int x, int y) const
{
    return LiveRowAt(m_stockListPanel, m_stockRows, StockScroll(), x, y);
}

void AddStockBatchUI::OnGroupDown(int x, int y)
{
    GetScrollCtrl().OnPointerDown(x, y);
    BatchGroupRow* row = GroupAt(m_groupListPanel->GetLeft() + x, m_groupListPanel->GetTop() + y);
    // The second argument tells the drag whether the press fell on this row's move panel, whose
    // template is shifted by the row's scrolled position for the test.
    m_groupDrag.Press(row, row && InsideMoved(m_groupMovePanel, m_groupListPanel, 0, row->y - GroupScroll(), x, y), x, y,
        GroupScroll());
}

void AddStockBatchUI::OnGroupMove(int x, int y)
{
    // While a row is being dragged, neither list scrolling nor hover marking reacts to the
    // pointer.
    if (m_groupDrag.Follow(x, y))
        return;
    if (GetScrollCtrl().IsDragging())
        GetScrollCtrl().OnPointerMove(x, y);
    m_groupDrag.Hover(m_groupRows, GroupAt(m_groupListPanel->GetLeft() + x, m_groupListPanel->GetTop() + y));
}

// A release ends in one of three ways: a dragged row is dropped, a tap on the name opens the
// rename dialog, and a tap elsewhere on the row toggles its tick.
void AddStockBatchUI::OnGroupUp(int x, int y)
{
    GetScrollCtrl().OnPointerUp(x, y);
    const auto [pressed, dragged] = m_groupDrag.Release();
    if (dragged) {
        // Releasing outside the list abandons the drag and leaves the order as it was.
        if (x < 0 || y < 0 || x > m_groupListPanel->GetWidth() || y > m_groupListPanel->GetHeight())
            return;
        const auto at = std::find_if(m_groupRows.begin(), m_groupRows.end(), [&](const auto& r) { return r.get() == dragged; });
        // DropGroup expects a position in the scrolled content, hence the added scroll offset: a
        // release at 50 with the list scrolled by 30 lands at 80.
        DropGroup(static_cast<std::size_t>(at - m_groupRows.begin()), y + GroupScroll());
        return;
    }
    // Movement beyond the threshold was a scroll and must not count as a tap.
    if (GetScrollCtrl().GetMoved() > DragThresholdY || !pressed)
        return;
    // The release must hit the same row as the press; sliding onto a neighbour does nothing.
    if (GroupAt(m_groupListPanel->GetLeft() + x, m_groupListPanel->GetTop() + y) != pressed)
        return;
    // The name area: from the label's left for the measured width, over the row's height.
    const int nameLeft = m_groupNameLabel ? m_groupNameLabel->GetLeft() - m_groupListPanel->GetLeft() : 0;
    // Converts from content to panel position: a row at 80 with the list scrolled by 30 starts at
    // 50, plus the offset of the base panel within the list.
    const int rowTop = (m_groupBasePanel ? m_groupBasePanel->GetTop() - m_groupListPanel->GetTop() : 0) + pressed->y - GroupScroll();
    if (x > nameLeft && x < nameLeft + pressed->nameWidth && y > rowTop && y < rowTop + pressed->height) {
        Rename(pressed);
        return;
    }
    ToggleTick(pressed);
}

void AddStockBatchUI::OnStockDown(int x, int y)
{
    GetStockScrollCtrl().OnPointerDown(x, y);
    GroupEditStock* stock = StockAt(m_stockListPanel->GetLeft() + x, m_stockListPanel->GetTop() + y);
    m_stockDrag.Press(stock, stock && InsideMoved(m_stockMovePanel, m_stockListPanel, 0, stock->y - StockScroll(), x, y), x, y,
        StockScroll());
}

void AddStockBatchUI::OnStockMove(int x, int y)
{
    if (m_stockDrag.Follow(x, y))
        return;
    if (GetStockScrollCtrl().IsDragging())
        GetStockScrollCtrl().OnPointerMove(x, y);
    m_stockDrag.Hover(m_stockRows, StockAt(m_stockListPanel->GetLeft() + x, m_stockListPanel->GetTop() + y));
}

// Follows the same steps as OnGroupUp, but a tap has an effect only on the row's delete panel.
void AddStockBatchUI::OnStockUp(int x, int y)
{
    GetStockScrollCtrl().OnPointerUp(x, y);
    const auto [pressed, dragged] = m_stockDrag.Release();
    if (dragged) {
        if (x < 0 || y < 0 || x > m_stockListPanel->GetWidth() || y > m_stockListPanel->GetHeight())
            return;
        const auto at = std::find_if(m_stockRows.begin(), m_stockRows.end(), [&](const auto& s) { return s.get() == dragged; });
        DropStock(static_cast<std::size_t>(at - m_stockRows.begin()), y + StockScroll());
        return;
    }
    if (GetStockScrollCtrl().GetMoved() > DragThresholdY || !pressed)
        return;
    if (StockAt(m_stockListPanel->GetLeft() + x, m_stockListPanel->GetTop() + y) != pressed)
        return;
    if (InsideMoved(m_stockDelPanel, m_stockListPanel, 0, pressed->y - StockScroll(), x, y))
        RemoveStock(pressed);
}

// ---------------------------------------------------------------------------------------------
// Edits

void AddStockBatchUI::ToggleTick(BatchGroupRow* row)
{
    // A full group cannot be ticked, which keeps SaveGroups from pushing it over the limit.
    if (row && !row->full && !row->deleted)
        row->ticked = !row->ticked;
}

// Marks the row instead of erasing it, so pointers to it stay valid. The new layout lowers the
// count and may make full groups available again.
void AddStockBatchUI::RemoveStock(GroupEditStock* stock)
{
    if (!stock)
        return;
    stock->deleted = true;
    stock->hover = false;
    LayoutRows();
}

// Only opens the dialog. The row is remembered in m_renameTarget, and the new name is taken over
// in OnChildClosed.
void AddStockBatchUI::Rename(BatchGroupRow* row)
{
    EditGroupUI* dialog = row ? m_renameDialog.Get() : nullptr;
    if (!dialog)
        return;
    m_renameTarget = row;
    dialog->SetTitle(GetString(kRenameTitleText));
    dialog->SetDefaultName(row->name);
    dialog->DoModal(true);
}

// DropInto reorders the vector; the layout that follows turns the new order into sort numbers and
// positions.
void AddStockBatchUI::DropGroup(std::size_t dragged, int contentY)
{
    if (DropInto(m_groupRows, dragged, contentY))
        LayoutRows();
}

void AddStockBatchUI::DropStock(std::size_t dragged, int contentY)
{
    if (DropInto(m_stockRows, dragged, contentY))
        LayoutRows();
}

void AddStockBatchUI::OnAddGroupClick()
{
    const std::optional<std::string> name = TypedNewGroupName(*this, m_groupRows.size(), m_nameEdit);
    // Without an accepted name nothing is added and the typed text stays in the edit.
    if (!name)
        return;
    auto row = std::make_unique<BatchGroupRow>();
    row->name = *name;
    row->id = NewGroupIdAmong(m_groupRows);
    // A new group starts ticked, as it is meant to take the batch. LayoutRows clears the tick
    // again if the batch alone exceeds the limit.
    row->ticked = true;
    row->nameWidth = MeasureName(*name);
    m_groupRows.push_back(std::move(row));
    LayoutRows();
    m_nameEdit->SetText({});
}

// A row without a hub group is new and counts as a change. Renumbering can count too: stored sort
// numbers 1 and 3 become 1 and 2, so the second row differs though nobody moved it.
bool AddStockBatchUI::HasChanges() const
{
    for (const auto& row : m_groupRows) {
        if (row->deleted || !row->group || row->ticked || row->name != row->group->name || row->sort != row->group->sort)
            return true;
    }
    return false;
}

void AddStockBatchUI::OnOkClick()
{
    // A second OK is ignored while the first save still waits for its answer.
    if (m_save.IsPending())
        return;
    // With nothing to save, OK closes the window with the cancel result and sends nothing.
    if (!HasChanges()) {
        OnCancelClick();
        return;
    }
    SaveGroups();
}

// Writes the complete set of groups in row order, not just the changed ones. Deleted groups are
// removed by being left out.
void AddStockBatchUI::SaveGroups()
{
    StockGroupsDocument document;
    for (const auto& row : m_groupRows) {
        if (row->deleted)
            continue;
        // The batch is merged into a copy, so the row stays as it was and the save can be repeated
        // with the same outcome.
        std::vector<std::string> stocks = row->codes;
        if (row->ticked) {
            for (const auto& stock : m_stockRows) {
                // Stocks already in the group are not added a second time, and those removed from
                // the batch are passed over.
                if (!stock->deleted && std::find(stocks.begin(), stocks.end(), stock->code) == stocks.end())
                    stocks.push_back(stock->code);
            }
        }
        document.AddGroup(row->name, row->id, stocks);
    }
    // The window stays open after sending; OnEvent closes it when the answer arrives.
    m_save.Send(document, GetClassName());
}

void AddStockBatchUI::OnCancelClick()
{
    SetModalResult(ResultCancel);
    SetVisible(false);
}

void AddStockBatchUI::OnChildClosed(UI* child, int result)
{
    CustomUI::OnChildClosed(child, result);
    if (!m_renameDialog.Is(child))
        return;
    // The target is null if the rows were cleared while the dialog was open; the name is then
    // discarded.
    if (result == ResultOk && m_renameTarget) {
        m_renameTarget->name = m_renameDialog.Peek()->GetName();
        m_renameTarget->nameWidth = MeasureName(m_renameTarget->name);
    }
    // Cleared whatever the result, so that no pointer to a row outlives the dialog.
    m_renameTarget = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Painting

void AddStockBatchUI::PaintGroupRow(const BatchGroupRow& row, int dx, int dy)
{
    // All rows share one set of controls, so state and caption are set right before each is
    // painted. Later calls draw over earlier ones.
    PaintMoved(m_groupBasePanel, dx, dy);
    if (m_detailButton) {
        m_detailButton->SetDown(row.ticked);
        PaintMoved(m_detailButton, dx, dy);
    }
    // The full mark follows the row vertically only; it ignores the horizontal offset.
    if (row.full)
        PaintMoved(m_groupFullPanel, 0, dy);
    if (m_groupNameLabel) {
        m_groupNameLabel->SetCaption(RowText(row));
        PaintMoved(m_groupNameLabel, dx, dy);
    }
    if (row.hover)
        PaintMoved(m_groupMovePanel, dx, dy);
    PaintMoved(m_groupLinePanel, dx, dy);
}

// Uses the shared stock templates in the same way, with the code and name joined as the caption.
void AddStockBatchUI::PaintStockRow(const GroupEditStock& stock, int dx, int dy)
{
    PaintMoved(m_stockBasePanel, dx, dy);
    PaintMoved(m_stockDelPanel, dx, dy);
    if (m_stockNameLabel) {
        m_stockNameLabel->SetCaption(stock.code + " " + stock.text);
        PaintMoved(m_stockNameLabel, dx, dy);
    }
    if (stock.hover)
        PaintMoved(m_stockMovePanel, dx, dy);
    PaintMoved(m_stockLinePanel, dx, dy);
}

void AddStockBatchUI::PaintGroups()
{
    if (!m_groupListPanel)
        return;
    // The drag object walks the rows and supplies the offsets, so it can place a dragged row apart
    // from its slot.
    m_groupDrag.PaintRows(m_groupRows, GroupScroll(), m_groupListPanel->GetHeight(),
        [this](const BatchGroupRow& row, int dx, int dy) { PaintGroupRow(row, dx, dy); });
}

void AddStockBatchUI::PaintStocks()
{
    if (!m_stockListPanel)
        return;
    m_stockDrag.PaintRows(m_stockRows, StockScroll(), m_stockListPanel->GetHeight(),
        [this](const GroupEditStock& stock, int dx, int dy) { PaintStockRow(stock, dx, dy); });
}

// The order matters: the save's answer is looked at first, then the dialog keys, and only what
// neither takes reaches the base class. A hidden window ignores all messages.
void AddStockBatchUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible() || handled)
        return;
    if (m_save.CloseOnAnswer(*this, message, handled))
        return;
    if (HandleDialogKeys(message, handled, [this] { OnOkClick(); }, [this] { OnCancelClick(); }))
        return;
    CustomUI::OnEvent(message, handled);
}
