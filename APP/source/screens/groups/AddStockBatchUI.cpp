#include "screens/groups/AddStockBatchUI.h"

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
#include "ui/DialogKeys.h"
#include "ui/DropOrder.h"
#include "ui/GameContext.h"
#include "ui/ListPanelHandlers.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kNumberText = 16;
constexpr int kRenameTitleText = 253;

} // namespace

AddStockBatchUI::AddStockBatchUI() = default;
AddStockBatchUI::~AddStockBatchUI() = default;

void AddStockBatchUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_c.Bind(*this);
    m_groupFullPanel = BindControl(*this, "GroupFullPanel");
    m_totalLabel = BindControlAs<VC_Label>(*this, "TotalLabel");
    ShowControl(BindControl(*this, "GroupDelPanel"), false);
    ShowControl(m_groupFullPanel, false);
    m_groups.Bind(m_c.groupListPanel, m_c.groupMovePanel, m_c.groupScrollBar);
    m_stocks.Bind(m_c.stockListPanel, m_c.stockMovePanel, m_c.stockScrollBar);
    InstallListPanel(m_c.groupListPanel,
        { .down = [this](int x, int y) { m_groups.Down(GetScrollCtrl(), m_groupRows, x, y); },
            .move = [this](int x, int y) { m_groups.Move(GetScrollCtrl(), m_groupRows, x, y); },
            .up = [this](int x, int y) { OnGroupUp(x, y); },
            .doubleClick = {},
            .paint = [this] {
                m_groups.Paint(m_groupRows, [this](const BatchGroupRow& row, int dx, int dy) { PaintGroupRow(row, dx, dy); });
            } });
    InstallListPanel(m_c.stockListPanel,
        { .down = [this](int x, int y) { m_stocks.Down(GetStockScrollCtrl(), m_stockRows, x, y); },
            .move = [this](int x, int y) { m_stocks.Move(GetStockScrollCtrl(), m_stockRows, x, y); },
            .up = [this](int x, int y) { OnStockUp(x, y); },
            .doubleClick = {},
            .paint = [this] {
                m_stocks.Paint(m_stockRows, [this](const GroupEditStock& stock, int dx, int dy) { PaintStockRow(stock, dx, dy); });
            } });
    OnControlClick(m_c.addButton, [this](VC_Control*) { OnAddGroupClick(); });
    OnControlClick(m_c.okButton, [this](VC_Control*) { OnOkClick(); });
    OnControlClick(m_c.cancelButton, [this](VC_Control*) { OnCancelClick(); });
    context.anchor = GetLayout().FindObject("BasePanel");
    CMessageBoxUI::CreateFor(*this, context);
}

void AddStockBatchUI::OnClose()
{
    ClearRows();
}

void AddStockBatchUI::ClearRows()
{
    m_renameTarget = nullptr;
    m_groups.Drag().Release();
    m_groupRows.clear();
}

UI_ScrollCtrl& AddStockBatchUI::GetStockScrollCtrl()
{
    if (!m_stockScroll)
        m_stockScroll = NewScrollCtrl();
    return *m_stockScroll;
}

void AddStockBatchUI::SetStocks(const std::vector<std::string>& codes)
{
    m_stocks.Drag().Release();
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

int AddStockBatchUI::ListedCount() const
{
    return static_cast<int>(std::count_if(m_stockRows.begin(), m_stockRows.end(), [](const auto& s) { return !s->deleted; }));
}

std::string AddStockBatchUI::RowText(const BatchGroupRow& row) const
{
    return row.name + "(" + GetString(kNumberText, static_cast<int>(row.codes.size())) + "/"
        + GetString(kNumberText, kMaxGroupStocks) + ")";
}

int AddStockBatchUI::MeasureName(const std::string& text)
{
    return MeasureCaption(m_c.groupNameLabel, text);
}

void AddStockBatchUI::OnShow(bool shown)
{
    if (!shown)
        return;
    if (m_c.nameEdit)
        m_c.nameEdit->SetText({});
    LoadRows();
    m_groups.Drag().EndDrag();
    m_stocks.Drag().EndDrag();
}

void AddStockBatchUI::LoadRows()
{
    ClearRows();
    for (RefPtr<GameCenter::StockGroup>& group : HubGroupsInOrder()) {
        auto row = RowOfGroup<BatchGroupRow>(std::move(group));
        row->codes = row->group->stockList;
        row->nameWidth = MeasureName(RowText(*row));
        std::erase_if(row->codes, [](const std::string& code) { return !GetStockTable().FindByKey(code); });
        m_groupRows.push_back(std::move(row));
    }
    LayoutRows();
}

void AddStockBatchUI::LayoutRows()
{
    const int rowHeight = m_c.groupLinePanel && m_c.groupListPanel ? m_c.groupLinePanel->GetTop() - m_c.groupListPanel->GetTop() : 0;
    int count = 0;
    for (auto& stock : m_stockRows) {
        if (stock->deleted)
            continue;
        stock->y = count * rowHeight;
        stock->height = rowHeight;
        ++count;
    }
    if (m_c.stockScrollBar && m_c.stockListPanel) {
        m_c.stockScrollBar->SetMin(0);
        m_c.stockScrollBar->SetMax(std::max(count * rowHeight - m_c.stockListPanel->GetHeight(), 0));
        m_c.stockScrollBar->SetPosition(0);
        GetStockScrollCtrl().Attach(m_c.stockScrollBar, false);
    }
    if (m_totalLabel) {
        // The label's hint is the layout's format of the count.
        char text[32];
        std::snprintf(text, sizeof text, "%d", count);
        std::string caption = m_totalLabel->GetHint();
        const std::size_t at = caption.find("%d");
        caption = at == std::string::npos ? caption : caption.replace(at, 2, text);
        if (caption.size() > 31)
            caption.resize(31);
        m_totalLabel->SetCaption(caption);
    }
    const int height = StackLiveRows(m_groupRows, [&](BatchGroupRow& row) {
        row.full = false;
        const int held = row.group ? static_cast<int>(row.group->stockList.size()) : 0;
        if (held + count > kMaxGroupStocks) {
            row.ticked = false;
            row.full = true;
        }
        return rowHeight;
    });
    FitScrollToContent(m_c.groupScrollBar, m_c.groupListPanel, height);
}

void AddStockBatchUI::OnResize(int width, int height)
{
    CustomUI::OnResize(width, height);
    LayoutRows();
}

void AddStockBatchUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (m_stockScroll)
        m_stockScroll->Update(seconds);
    if (!m_groups.AutoScroll())
        m_stocks.AutoScroll();
}

// ---------------------------------------------------------------------------------------------
// Hit tests and pointers

BatchGroupRow* AddStockBatchUI::GroupAt(int x, int y) const
{
    return m_groups.RowAt(m_groupRows, x, y);
}

GroupEditStock* AddStockBatchUI::StockAt(int x, int y) const
{
    return m_stocks.RowAt(m_stockRows, x, y);
}

void AddStockBatchUI::OnGroupUp(int x, int y)
{
    m_groups.Up(GetScrollCtrl(), m_groupRows, x, y, [this](std::size_t at, int contentY) { DropGroup(at, contentY); },
        [&](BatchGroupRow* pressed) {
            // The name area: from the label's left for the measured width, over the row's height.
            const int nameLeft = m_c.groupNameLabel ? m_c.groupNameLabel->GetLeft() - m_c.groupListPanel->GetLeft() : 0;
            const int rowTop = (m_c.groupBasePanel ? m_c.groupBasePanel->GetTop() - m_c.groupListPanel->GetTop() : 0) + pressed->y
                - m_groups.Scroll();
            if (x > nameLeft && x < nameLeft + pressed->nameWidth && y > rowTop && y < rowTop + pressed->height)
                Rename(pressed);
            else
                ToggleTick(pressed);
        });
}

void AddStockBatchUI::OnStockUp(int x, int y)
{
    m_stocks.Up(GetStockScrollCtrl(), m_stockRows, x, y, [this](std::size_t at, int contentY) { DropStock(at, contentY); },
        [&](GroupEditStock* pressed) {
            if (InsideMoved(m_c.stockDelPanel, m_c.stockListPanel, 0, pressed->y - m_stocks.Scroll(), x, y))
                RemoveStock(pressed);
        });
}

// ---------------------------------------------------------------------------------------------
// Edits

void AddStockBatchUI::ToggleTick(BatchGroupRow* row)
{
    if (row && !row->full && !row->deleted)
        row->ticked = !row->ticked;
}

void AddStockBatchUI::RemoveStock(GroupEditStock* stock)
{
    if (!stock)
        return;
    stock->deleted = true;
    stock->hover = false;
    LayoutRows();
}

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
    const std::optional<std::string> name = TypedNewGroupName(*this, m_groupRows.size(), m_c.nameEdit);
    if (!name)
        return;
    auto row = std::make_unique<BatchGroupRow>();
    row->name = *name;
    row->id = NewGroupIdAmong(m_groupRows);
    row->ticked = true;
    row->nameWidth = MeasureName(*name);
    m_groupRows.push_back(std::move(row));
    LayoutRows();
    m_c.nameEdit->SetText({});
}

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
    m_save.Confirm(*this, HasChanges(), [this] { return SavedGroups(); });
}

StockGroupsDocument AddStockBatchUI::SavedGroups() const
{
    StockGroupsDocument document;
    for (const auto& row : m_groupRows) {
        if (row->deleted)
            continue;
        std::vector<std::string> stocks = row->codes;
        if (row->ticked) {
            for (const auto& stock : m_stockRows) {
                if (!stock->deleted && std::find(stocks.begin(), stocks.end(), stock->code) == stocks.end())
                    stocks.push_back(stock->code);
            }
        }
        document.AddGroup(row->name, row->id, stocks);
    }
    return document;
}

void AddStockBatchUI::OnCancelClick()
{
    PendingGroupsSave::Cancel(*this);
}

void AddStockBatchUI::OnChildClosed(UI* child, int result)
{
    CustomUI::OnChildClosed(child, result);
    if (!m_renameDialog.Is(child))
        return;
    if (result == ResultOk && m_renameTarget) {
        m_renameTarget->name = m_renameDialog.Peek()->GetName();
        m_renameTarget->nameWidth = MeasureName(m_renameTarget->name);
    }
    m_renameTarget = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Painting

void AddStockBatchUI::PaintGroupRow(const BatchGroupRow& row, int dx, int dy)
{
    PaintMoved(m_c.groupBasePanel, dx, dy);
    if (m_c.detailButton) {
        m_c.detailButton->SetDown(row.ticked);
        PaintMoved(m_c.detailButton, dx, dy);
    }
    if (row.full)
        PaintMoved(m_groupFullPanel, 0, dy);
    if (m_c.groupNameLabel) {
        m_c.groupNameLabel->SetCaption(RowText(row));
        PaintMoved(m_c.groupNameLabel, dx, dy);
    }
    if (row.hover)
        PaintMoved(m_c.groupMovePanel, dx, dy);
    PaintMoved(m_c.groupLinePanel, dx, dy);
}

void AddStockBatchUI::PaintStockRow(const GroupEditStock& stock, int dx, int dy)
{
    PaintMoved(m_c.stockBasePanel, dx, dy);
    PaintMoved(m_c.stockDelPanel, dx, dy);
    if (m_c.stockNameLabel) {
        m_c.stockNameLabel->SetCaption(stock.code + " " + stock.text);
        PaintMoved(m_c.stockNameLabel, dx, dy);
    }
    if (stock.hover)
        PaintMoved(m_c.stockMovePanel, dx, dy);
    PaintMoved(m_c.stockLinePanel, dx, dy);
}

void AddStockBatchUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (handled)
        return;
    // The answer to this dialog's save is taken also when the dialog was left before it came.
    if (m_save.CloseOnAnswer(*this, message, handled) || !IsVisible())
        return;
    if (HandleDialogKeys(message, handled, [this] { OnOkClick(); }, [this] { OnCancelClick(); }))
        return;
    CustomUI::OnEvent(message, handled);
}
