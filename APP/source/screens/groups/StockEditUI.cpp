/*
 * Edits a private copy of the watch-list groups: LoadRows builds m_rows from the hub at each
 * showing, and the edits touch these rows alone until OK hands a document made from them to
 * m_save. Removed rows and chips are flagged as deleted and stay in place. Painting and hit tests
 * read the positions that LayoutRows stores, so a change of size, order or deletion must be
 * followed by it. A press on the list starts a drag or marks a row, and the release ends in
 * DropRow or ClickAt. Both child dialogs report back through m_target.
 */
#include "screens/groups/StockEditUI.h"

#include "data/DataHubEvents.h"
#include "data/StockGroupsDocument.h"
#include "data/StockPreset.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/groups/EditedGroups.h"
#include "screens/groups/NewGroupName.h"
#include "screens/groups/WatchListGroupRules.h"
#include "shell/PresetDB.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "ui/ControlGeometry.h"
#include "ui/DropOrder.h"
#include "ui/GameContext.h"
#include "ui/ListPanelHandlers.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"

#include <algorithm>

namespace {

constexpr int kFullText = 84;
constexpr int kRenameTitleText = 253;

} // namespace

void StockEditUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bgPanel = BindControl(*this, "BgPanel");
    m_groupListPanel = BindControl(*this, "GroupListPanel");
    m_groupBoardPanel = BindControl(*this, "GroupBoardPanel");
    m_groupBasePanel = BindControl(*this, "GroupBasePanel");
    m_groupDelPanel = BindControl(*this, "GroupDelPanel");
    m_groupMovePanel = BindControl(*this, "GroupMovePanel");
    m_addPanel = BindControl(*this, "AddPanel");
    m_addLabel = BindControl(*this, "AddLabel");
    m_detailButton = BindControlAs<VC_Button>(*this, "DetailButton");
    m_groupLinePanel = BindControl(*this, "GroupLinePanel");
    m_groupNameLabel = BindControlAs<VC_Label>(*this, "GroupNameLabel");
    m_stockBasePanel = BindControl(*this, "StockBasePanel");
    m_stockDelPanel = BindControl(*this, "StockDelPanel");
    m_stockNameLabel = BindControlAs<VC_Label>(*this, "StockNameLabel");
    m_cancelButton = BindControl(*this, "CancelButton");
    m_okButton = BindControl(*this, "OkButton");
    m_addButton = BindControl(*this, "AddButton");
    m_nameEdit = BindControlAs<VC_Edit>(*this, "NameEdit");
    m_scrollBar = BindControlAs<VC_Scrollbar>(*this, "ScrollBar");
    for (const char* name : { "DownLabel0", "DownLabel1" })
        ShowControl(BindControl(*this, name), false);
    // These controls serve as a pattern for one row: PaintRow stamps them at each row's offset,
    // and the layout and the hit tests measure them. Shown as normal controls they would appear
    // once more at their layout place.
    for (VC_Control* control : std::initializer_list<VC_Control*> { m_groupBoardPanel, m_groupBasePanel, m_groupDelPanel,
             m_groupMovePanel, m_addPanel, m_addLabel, m_detailButton, m_groupLinePanel, m_groupNameLabel, m_stockBasePanel,
             m_stockDelPanel, m_stockNameLabel })
        ShowControl(control, false);
    InstallListPanel(m_groupListPanel,
        { .down = [this](int x, int y) { OnListDown(x, y); },
            .move = [this](int x, int y) { OnListMove(x, y); },
            .up = [this](int x, int y) { OnListUp(x, y); },
            .doubleClick = {},
            .paint = [this] { PaintRows(); } });
    OnControlClick(m_addButton, [this](VC_Control*) { OnAddGroup(); });
    OnControlClick(m_okButton, [this](VC_Control*) { OnOk(); });
    OnControlClick(m_cancelButton, [this](VC_Control*) { OnCancel(); });
    if (m_scrollBar)
        GetScrollCtrl().Attach(m_scrollBar, false);
    context.anchor = GetLayout().FindObject("BasePanel");
    CMessageBoxUI::CreateFor(*this, context);
    AddWheelScroll(m_groupListPanel, m_scrollBar);
}

void StockEditUI::OnClose()
{
    // These point into m_rows and must be cleared together with it. The rows are held by
    // unique_ptr, so adding or reordering rows leaves such pointers valid, while clearing the
    // vector does not.
    m_pressedRow = m_target = m_draggedRow = nullptr;
    m_rows.clear();
}

int StockEditUI::ScrollPosition() const
{
    return m_scrollBar ? m_scrollBar->GetPosition() : 0;
}

// Hiding keeps the rows; the next showing reloads them, which is what discards cancelled edits.
void StockEditUI::OnShow(bool shown)
{
    if (!shown)
        return;
    if (m_nameEdit)
        m_nameEdit->SetText({});
    LoadRows();
    m_draggedRow = nullptr;
}

int StockEditUI::MeasureName(const std::string& text)
{
    return MeasureCaption(m_groupNameLabel, text);
}

int StockEditUI::MeasureChip(const std::string& text)
{
    return MeasureCaption(m_stockNameLabel, text);
}

// The chip's height plus the same gap above and below it, the gap being the chip's distance from
// the dividing line. A chip 30 high placed 8 below the line gives 30 + 2 * 8 = 46.
int StockEditUI::ChipLineHeight() const
{
    if (!m_stockBasePanel || !m_groupLinePanel)
        return 0;
    return m_stockBasePanel->GetHeight() + 2 * (m_stockBasePanel->GetTop() - m_groupLinePanel->GetTop());
}

int StockEditUI::HeaderHeight() const
{
    return m_groupLinePanel && m_groupListPanel ? m_groupLinePanel->GetTop() - m_groupListPanel->GetTop() : 0;
}

// Five delete-mark widths are added to the text for the mark and the margins: a mark of 10 and a
// text of 80 give 130. PaintRow subtracts the same five to get the text width back, so the two
// must change together. The position stays 0 until LayoutRows runs.
std::unique_ptr<StockEditItem> StockEditUI::MakeStockChip(const std::string& code, const std::string& text)
{
    auto chip = std::make_unique<StockEditItem>();
    chip->code = code;
    chip->text = text;
    chip->width = 5 * ControlWidth(m_stockDelPanel) + MeasureChip(text);
    chip->height = ChipLineHeight();
    return chip;
}

std::unique_ptr<StockEditItem> StockEditUI::MakeAddChip() const
{
    auto chip = std::make_unique<StockEditItem>();
    chip->code = StockEditItem::kAddCode;
    chip->width = ControlWidth(m_addPanel);
    if (m_addPanel && m_groupLinePanel)
        chip->height = m_addPanel->GetHeight() + 2 * (m_addPanel->GetTop() - m_groupLinePanel->GetTop());
    return chip;
}

void StockEditUI::LoadRows()
{
    // Cleared before the rows are destroyed, so that no pointer to a freed row remains.
    m_pressedRow = m_target = m_draggedRow = nullptr;
    m_rows.clear();
    for (RefPtr<GameCenter::StockGroup>& group : HubGroupsInOrder()) {
        auto row = RowOfGroup<StockEditRow>(std::move(group));
        row->nameWidth = MeasureName(row->name);
        // The group was moved into the row, so its stocks are read through row->group; the loop
        // variable must not be used any more. A code the stock table does not know gets no chip.
        for (const std::string& code : row->group->stockList) {
            const auto* stock = dynamic_cast<const StockPreset*>(GetStockTable().FindByKey(code));
            if (stock)
                row->entries.push_back(MakeStockChip(code, code + " " + stock->Name));
        }
        // The add chip must stay the last entry: OnChildClosed takes it from the back to insert a
        // stock before it.
        row->entries.push_back(MakeAddChip());
        m_rows.push_back(std::move(row));
    }
    LayoutRows();
}

void StockEditUI::LayoutRows()
{
    const int header = HeaderHeight();
    const int line = ChipLineHeight();
    const int delWidth = ControlWidth(m_stockDelPanel);
    // The width for chips, from the first chip's left edge to the right edge of the board.
    const int room = m_groupBoardPanel && m_stockBasePanel
        ? m_groupBoardPanel->GetLeft() + m_groupBoardPanel->GetWidth() - m_stockBasePanel->GetLeft()
        : 0;
    // The callback places a row's chips and returns the row's height, and the total sets the
    // scroll range. Collapsed rows get the header height alone, and their chips keep old
    // positions, which are not read until the row is expanded.
    const int height = StackLiveRows(m_rows, [&](StockEditRow& row) {
        int content = 0;
        if (row.expanded) {
            std::vector<StockEditItem*> live;
            for (auto& item : row.entries) {
                if (!item->deleted)
                    live.push_back(item.get());
            }
            int x = 0;
            int lineY = 0;
            for (std::size_t i = 0; i < live.size(); ++i) {
                live[i]->x = x;
                live[i]->y = lineY;
                x += delWidth + live[i]->width;
                // Looks ahead to wrap before a chip that would not fit. With room 300, a mark
                // width of 10 and three chips of 130, x is 140 after the first, and 10 + 130 + 140
                // = 280 fits. After the second x is 280, the sum is 420, and the third starts a
                // new line at x 0.
                if (i + 1 < live.size() && room < delWidth + live[i + 1]->width + x) {
                    lineY += live[i]->height;
                    x = 0;
                }
            }
            // lineY is the top of the last line, so its own height is still to be added: two lines
            // of 46 give 46 + 46 = 92.
            content = lineY;
            if (x > 0)
                content += line;
            // An expanded row takes at least one line, even when its chips have no width.
            if (content <= 0)
                content += line;
        }
        return header + content;
    });
    FitScrollToContent(m_scrollBar, m_groupListPanel, height);
}

// Leaves one button width between the name and the button: a label at 40, a name 90 wide and a
// button of 20 give 150. The result is on the layout's scale, so ClickAt subtracts the list's
// left. Painting and hit test share this method to stay in step.
int StockEditUI::DetailLeft(const StockEditRow& row) const
{
    return ControlWidth(m_detailButton) + row.nameWidth + (m_groupNameLabel ? m_groupNameLabel->GetLeft() : 0);
}

// ---------------------------------------------------------------------------------------------
// Painting

void StockEditUI::PaintRow(const StockEditRow& row, int dx, int dy)
{
    PaintMoved(m_groupBasePanel, dx, dy);
    PaintMoved(m_groupDelPanel, dx, dy);
    if (m_groupNameLabel) {
        m_groupNameLabel->SetCaption(row.name);
        PaintMoved(m_groupNameLabel, dx, dy);
    }
    if (m_detailButton) {
        // One button serves all rows, so its left is put back after each painting; otherwise the
        // layout position would be lost.
        const int left = m_detailButton->GetLeft();
        m_detailButton->SetDown(row.expanded);
        m_detailButton->SetLeft(DetailLeft(row));
        PaintMoved(m_detailButton, dx, dy);
        m_detailButton->SetLeft(left);
    }
    if (row.hover)
        PaintMoved(m_groupMovePanel, dx, dy);
    int bottom = 0;
    if (row.expanded) {
        const int delWidth = ControlWidth(m_stockDelPanel);
        for (const auto& chip : row.entries) {
            if (chip->deleted)
                continue;
            if (chip->IsAddChip()) {
                PaintMoved(m_addPanel, dx + chip->x, dy + chip->y);
                if (!chip->pressed)
                    PaintMoved(m_addLabel, dx + chip->x, dy + chip->y);
            } else if (m_stockBasePanel && m_stockNameLabel && m_stockDelPanel) {
                // The width is changed for this chip alone and restored, because LayoutRows and
                // ClickAt use the same panel as a measure.
                const int baseWidth = m_stockBasePanel->GetWidth();
                m_stockBasePanel->SetWidth(chip->width);
                PaintMoved(m_stockBasePanel, dx + chip->x, dy + chip->y);
                m_stockBasePanel->SetWidth(baseWidth);
                // The text centred in the chip with the delete mark one mark's width after it.
                const int textWidth = chip->width - 5 * delWidth;
                // With a chip of 130, a mark of 10 and a text of 80 the margin is (130 - 80 - 20)
                // / 2 = 15. The text runs from 15 to 95 and the mark from 105 to 115, which leaves
                // 15 on the right as well.
                const int labelLeft = m_stockBasePanel->GetLeft() + chip->x + (chip->width - textWidth - 2 * delWidth) / 2;
                const int labelLeftBefore = m_stockNameLabel->GetLeft();
                const int delLeftBefore = m_stockDelPanel->GetLeft();
                m_stockNameLabel->SetCaption(chip->text);
                m_stockNameLabel->SetLeft(labelLeft);
                PaintMoved(m_stockNameLabel, dx, dy + chip->y);
                m_stockNameLabel->SetLeft(labelLeftBefore);
                m_stockDelPanel->SetLeft(labelLeft + textWidth + delWidth);
                PaintMoved(m_stockDelPanel, dx, dy + chip->y);
                m_stockDelPanel->SetLeft(delLeftBefore);
            }
            // The last live chip decides where the dividing line goes. The result has to agree
            // with the content height from LayoutRows, or the line would leave the row's lower
            // edge.
            bottom = chip->y + ChipLineHeight();
        }
        if (bottom == 0)
            bottom = ChipLineHeight();
    }
    PaintMoved(m_groupLinePanel, dx, dy + bottom);
}

void StockEditUI::PaintRows()
{
    if (!m_groupListPanel)
        return;
    const int height = m_groupListPanel->GetHeight();
    // The dragged row's top follows the pointer, less the distance at which the row was grabbed.
    const int dragTop = m_pointerY - m_grabY;
    for (const auto& row : m_rows) {
        if (row->deleted || row.get() == m_draggedRow)
            continue;
        const int top = row->y - ScrollPosition();
        if (top + row->height < 0 || top > height)
            continue;
        const int shift = m_draggedRow ? DragShift(row->y, top, row->height, m_draggedRow->y, dragTop) : 0;
        PaintRow(*row, 0, top + shift);
    }
    // Painted after the others so that it lies on top of them.
    if (m_draggedRow)
        PaintRow(*m_draggedRow, m_pointerX - m_grabX, dragTop);
}

// ---------------------------------------------------------------------------------------------
// Pointer

StockEditRow* StockEditUI::RowAt(int x, int y) const
{
    if (!m_groupListPanel || x < 0 || x > m_groupListPanel->GetWidth())
        return nullptr;
    // Rows are stored in content coordinates, hence the added scroll position. The lower edge is
    // excluded, so a point between two adjoining rows belongs to the second one only.
    const int contentY = y + ScrollPosition();
    for (const auto& row : m_rows) {
        if (!row->deleted && contentY >= row->y && contentY < row->y + row->height)
            return row.get();
    }
    return nullptr;
}

void StockEditUI::OnListDown(int x, int y)
{
    GetScrollCtrl().OnPointerDown(x, y);
    m_pressedRow = RowAt(x, y);
    // A drag starts from the move handle alone; a press elsewhere in the row may still become a
    // click or a scroll.
    if (m_pressedRow && InsideMoved(m_groupMovePanel, m_groupListPanel, 0, m_pressedRow->y - ScrollPosition(), x, y)) {
        m_draggedRow = m_pressedRow;
        m_grabX = x;
        // The grab distance is measured inside the row. With scroll 50, a row at 96 and a press at
        // 60 it is 60 + 50 - 96 = 14, so PaintRows first puts the row at 60 - 14 = 46, exactly
        // where it stood.
        m_grabY = y + ScrollPosition() - m_pressedRow->y;
        m_pointerX = x;
        m_pointerY = y;
    }
}

void StockEditUI::OnListMove(int x, int y)
{
    // During a row drag the position is just noted for PaintRows and Update; scrolling by pointer
    // and hover marks rest.
    if (m_draggedRow) {
        m_pointerX = x;
        m_pointerY = y;
        return;
    }
    if (GetScrollCtrl().IsDragging())
        GetScrollCtrl().OnPointerMove(x, y);
    StockEditRow* hovered = RowAt(x, y);
    for (auto& row : m_rows)
        row->hover = row.get() == hovered;
}

void StockEditUI::OnListUp(int x, int y)
{
    GetScrollCtrl().OnPointerUp(x, y);
    StockEditRow* pressed = m_pressedRow;
    // Both pointers are cleared before any return, so that a release never leaves a press or a
    // drag open.
    m_pressedRow = nullptr;
    if (m_draggedRow) {
        StockEditRow* dragged = m_draggedRow;
        m_draggedRow = nullptr;
        // Releasing outside the list gives up the drag and keeps the old order.
        if (x < 0 || y < 0 || x > m_groupListPanel->GetWidth() || y > m_groupListPanel->GetHeight())
            return;
        const auto at = std::find_if(m_rows.begin(), m_rows.end(), [&](const auto& r) { return r.get() == dragged; });
        DropRow(static_cast<std::size_t>(at - m_rows.begin()), y + ScrollPosition());
        return;
    }
    // A press that scrolled the list, or that ends on another row, is no click.
    if (GetScrollCtrl().GetMoved() > DragThresholdY || !pressed || RowAt(x, y) != pressed)
        return;
    ClickAt(x, y);
}

void StockEditUI::ClickAt(int x, int y)
{
    StockEditRow* row = RowAt(x, y);
    if (!row || !m_groupListPanel || !m_groupDelPanel)
        return;
    const int listLeft = m_groupListPanel->GetLeft();
    const int listTop = m_groupListPanel->GetTop();
    const int rowTop = row->y - ScrollPosition();
    // The delete mark's vertical extent serves as the band for the mark, the detail button and the
    // name alike. Below it only chips react.
    const int bandTop = m_groupDelPanel->GetTop() - listTop + rowTop;
    const int bandBottom = bandTop + m_groupDelPanel->GetHeight();
    const bool inBand = y >= bandTop && y < bandBottom;
    const auto insideSpan = [&](int left, int width) { return inBand && x >= left && x < left + width; };
    if (insideSpan(m_groupDelPanel->GetLeft() - listLeft, m_groupDelPanel->GetWidth())) {
        // The deleted row stays in m_rows as a flagged entry, and the relayout closes the gap it
        // leaves.
        row->deleted = true;
        row->hover = false;
        LayoutRows();
        return;
    }
    if (insideSpan(DetailLeft(*row) - listLeft, ControlWidth(m_detailButton))) {
        row->expanded = !row->expanded;
        LayoutRows();
        return;
    }
    if (m_groupNameLabel && insideSpan(m_groupNameLabel->GetLeft() - listLeft, row->nameWidth)) {
        EditGroupUI* dialog = m_nameDialog.Get();
        if (!dialog)
            return;
        // Remembers the row for OnChildClosed, which applies the new name.
        m_target = row;
        dialog->SetTitle(GetString(kRenameTitleText));
        dialog->SetDefaultName(row->name);
        dialog->DoModal(true);
        return;
    }
    if (y < bandBottom || !row->expanded || !m_stockBasePanel || !m_groupLinePanel)
        return;
    const int cellLeft = m_stockBasePanel->GetLeft() - listLeft;
    // Chip positions count from the dividing line's layout place, which is where the row's content
    // begins.
    const int cellTop = m_groupLinePanel->GetTop() - listTop + rowTop;
    for (auto& chip : row->entries) {
        if (chip->deleted)
            continue;
        const int left = cellLeft + chip->x;
        const int top = cellTop + chip->y;
        if (x < left || x >= left + chip->width || y < top || y >= top + chip->height)
            continue;
        if (chip->IsAddChip()) {
            OpenSearchAt(*row, *chip);
        } else {
            // A tap anywhere on a stock chip removes it, not just one on its delete mark.
            chip->deleted = true;
            LayoutRows();
        }
        return;
    }
}

// The caller must have checked StockBasePanel and GroupLinePanel, as they are used here untested.
// The limit counts live stocks without the add chip, so removing one makes room again. When the
// group is full or there is no dialog, m_target and the chip stay untouched.
void StockEditUI::OpenSearchAt(StockEditRow& row, StockEditItem& chip)
{
    if (static_cast<int>(row.LiveCodes().size()) >= kMaxGroupStocks) {
        ShowMessageBox(GetString(kFullText, kMaxGroupStocks), "err", MessageBoxRequest::ButtonsOk, 0, true);
        return;
    }
    SearchUI* search = m_searchDialog.Get();
    if (!search)
        return;
    m_target = &row;
    // Hides the add label while the search input lies over the chip.
    chip.pressed = true;
    const int x = m_stockBasePanel->GetLeft() + chip.x;
    // The two GroupLinePanel tops cancel out. With StockBasePanel at 150, the row at 96, scroll 50
    // and the chip at 46, y is 150 + 96 - 50 + 46 = 242.
    const int y = m_groupLinePanel->GetTop() + row.y - ScrollPosition() + chip.y + m_stockBasePanel->GetTop()
        - m_groupLinePanel->GetTop();
    search->PlaceAt(x, y);
    search->DoModal(true);
}

void StockEditUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    // Runs each frame from the last noted position, since a pointer held still at the list's edge
    // sends no moves.
    if (m_draggedRow)
        AutoScrollWhileDragging(m_scrollBar, m_groupListPanel, m_pointerY);
}

// ---------------------------------------------------------------------------------------------
// Edits

void StockEditUI::DropRow(std::size_t dragged, int contentY)
{
    // A new order needs new row positions, as painting and hit tests go by the stored y.
    if (DropInto(m_rows, dragged, contentY))
        LayoutRows();
}

void StockEditUI::OnAddGroup()
{
    const std::optional<std::string> name = TypedNewGroupName(*this, m_rows.size(), m_nameEdit);
    if (!name)
        return;
    auto row = std::make_unique<StockEditRow>();
    row->name = *name;
    // A group of its own id, so that the page frames tell it from the other new ones.
    row->id = NewGroupIdAmong(m_rows);
    row->nameWidth = MeasureName(*name);
    // A new group starts with the add chip alone, which keeps the rule that the last entry is the
    // add chip.
    row->entries.push_back(MakeAddChip());
    m_rows.push_back(std::move(row));
    LayoutRows();
    m_nameEdit->SetText({});
}

// Applies the answer of the rename or the search dialog to the row in m_target. Each branch clears
// m_target, on cancel too, so that a later answer cannot reach an old row.
void StockEditUI::OnChildClosed(UI* child, int result)
{
    CustomUI::OnChildClosed(child, result);
    if (m_nameDialog.Is(child)) {
        if (result == ResultOk && m_target) {
            m_target->name = m_nameDialog.Peek()->GetName();
            m_target->nameWidth = MeasureName(m_target->name);
            LayoutRows();
        }
        m_target = nullptr;
        return;
    }
    if (!m_searchDialog.Is(child) || !m_target)
        return;
    StockEditRow& row = *m_target;
    m_target = nullptr;
    // Done before the result is looked at, so the add label comes back after a cancelled search as
    // well.
    for (auto& chip : row.entries)
        chip->pressed = false;
    if (result != ResultOk)
        return;
    const std::string code = m_searchDialog.Peek()->GetPicked();
    const auto* stock = dynamic_cast<const StockPreset*>(GetStockTable().FindByKey(code));
    if (!stock)
        return;
    // The add chip is taken off, the stock appended and the chip put back, so it remains last. The
    // unknown-code test comes first, so a return there leaves the entries whole.
    std::unique_ptr<StockEditItem> add = std::move(row.entries.back());
    row.entries.pop_back();
    row.entries.push_back(MakeStockChip(code, code + " " + stock->Name));
    row.entries.push_back(std::move(add));
    LayoutRows();
}

bool StockEditUI::HasChanges() const
{
    return GroupsEdited(m_rows);
}

void StockEditUI::OnOk()
{
    // The document is built inside Confirm, and only when there are changes and no save is
    // pending. The rows are not altered by it, so after a refused save the edits are still there.
    m_save.Confirm(*this, HasChanges(), [this] { return LiveGroupsDocument(m_rows); });
}

void StockEditUI::OnCancel()
{
    PendingGroupsSave::Cancel(*this);
}

void StockEditUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (handled)
        return;
    // The answer to this dialog's save is taken also when the dialog was left before it came.
    if (m_save.CloseOnAnswer(*this, message, handled) || !IsVisible())
        return;
    // Going back counts as cancel, and the message is marked handled so that it goes no further.
    if (message.id == EventGoBack) {
        OnCancel();
        handled = true;
        return;
    }
    CustomUI::OnEvent(message, handled);
}
