/*
 * Builds one row per group from the hub each time the dialog shows, lets clicks flip the rows'
 * ticks, and on OK sends all the groups as one document. SetStock has to come before the show,
 * because LoadRows compares each group's stocks with m_stockNo. The rows live in m_rows, and both
 * the hit test and the painting work from the y that LayoutRows gave them less the scroll
 * position. The layout's row controls are one hidden set of templates, stamped once per visible
 * row. After a send, m_save stays pending until OnEvent hands it the answer.
 */
#include "screens/groups/AddStockUI.h"

#include "data/DataHubEvents.h"
#include "data/StockGroupsDocument.h"
#include "data/StockPreset.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/groups/WatchListGroupRules.h"
#include "shell/PresetDB.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "ui/DialogKeys.h"
#include "ui/GameContext.h"
#include "ui/ListPanelHandlers.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"

#include <algorithm>

namespace {

// Numbers into the string table, handed to GetString. Two of the texts take an argument: the
// full-group text the stock limit, the title the stock.
constexpr int kNoStockText = 82;
constexpr int kGroupFullText = 84;
constexpr int kHeldText = 89;
constexpr int kTitleText = 90;

} // namespace

void AddStockUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bgPanel = BindControl(*this, "BgPanel");
    m_itemListPanel = BindControl(*this, "ItemListPanel");
    m_groupPanel = BindControl(*this, "GroupPanel");
    m_fullPanel = BindControl(*this, "FullPanel");
    m_linePanel = BindControl(*this, "LinePanel");
    m_checkBox = BindControl(*this, "CheckBox");
    m_titleLabel = BindControlAs<VC_Label>(*this, "TitleLabel");
    m_groupLabel = BindControlAs<VC_Label>(*this, "GroupLabel");
    m_nameEdit = BindControl(*this, "NameEdit");
    m_okButton = BindControl(*this, "OkButton");
    m_cancelButton = BindControl(*this, "CancelButton");
    m_scrollBar = BindControlAs<VC_Scrollbar>(*this, "ScrollBar");
    // These are row templates: they stay hidden as controls and appear only where PaintRows draws
    // them. The title label is hidden with them until SetStock has a caption for it.
    for (VC_Control* control : { m_groupPanel, m_fullPanel, m_linePanel, m_checkBox, m_nameEdit,
             static_cast<VC_Control*>(m_titleLabel), static_cast<VC_Control*>(m_groupLabel) })
        ShowControl(control, false);
    InstallListPanel(m_itemListPanel,
        { .down = [this](int x, int y) {
             // The handlers get points relative to the list panel while RowAt takes window points,
             // hence the added left and top. With the panel at 40,100, a press at 5,10 is looked
             // up at 45,110.
             GetScrollCtrl().OnPointerDown(x, y);
             m_pressedRow = RowAt(m_itemListPanel->GetLeft() + x, m_itemListPanel->GetTop() + y);
         },
            .move = [this](int x, int y) {
                if (GetScrollCtrl().IsDragging())
                    GetScrollCtrl().OnPointerMove(x, y);
            },
            .up = [this](int x, int y) {
                GetScrollCtrl().OnPointerUp(x, y);
                // The pressed row is copied and cleared before the early return, so a release that
                // ends a scroll drag leaves no row behind for the next release.
                const int pressed = m_pressedRow;
                m_pressedRow = -1;
                if (GetScrollCtrl().GetMoved() > DragThresholdY || pressed < 0)
                    return;
                if (RowAt(m_itemListPanel->GetLeft() + x, m_itemListPanel->GetTop() + y) >= 0)
                    ClickRow(static_cast<std::size_t>(pressed));
            },
            .doubleClick = {},
            .paint = [this] { PaintRows(); } });
    OnControlClick(m_okButton, [this](VC_Control*) { OnOk(); });
    OnControlClick(m_cancelButton, [this](VC_Control*) { OnCancel(); });
    if (m_scrollBar)
        GetScrollCtrl().Attach(m_scrollBar, false);
    // The anchor must be in the context before CreateFor receives it.
    context.anchor = GetLayout().FindObject("BasePanel");
    CMessageBoxUI::CreateFor(*this, context);
    AddWheelScroll(m_itemListPanel, m_scrollBar);
}

void AddStockUI::OnClose()
{
}

const StockPreset* AddStockUI::SetStock(const std::string& stockNo)
{
    // A key the table lacks and an entry that is not a StockPreset both end as null here, before
    // the number or the title is touched.
    const auto* stock = dynamic_cast<const StockPreset*>(GetStockTable().FindByKey(stockNo));
    if (!stock)
        return nullptr;
    m_stockNo = stock->StockNo;
    if (m_titleLabel) {
        m_titleLabel->SetCaption(GetString(kTitleText, stock->StockNo + "(" + stock->Name + ")"));
        m_titleLabel->Show();
    }
    return stock;
}

void AddStockUI::OnShow(bool shown)
{
    // Every show rebuilds the rows, so ticks left from an earlier opening that was cancelled are
    // dropped.
    if (shown)
        LoadRows();
}

void AddStockUI::LoadRows()
{
    m_rows.clear();
    // The pressed row is an index into m_rows, so it must not outlive the rows it was taken from.
    m_pressedRow = -1;
    if (GameCenter* hub = MainHub()) {
        for (int i = 0; i < hub->stockGroupList.Count(); ++i) {
            RefPtr<GameCenter::StockGroup> group = hub->stockGroupList.At(static_cast<std::size_t>(i));
            if (!group)
                continue;
            auto row = std::make_unique<AddStockRow>();
            row->id = group->id;
            row->name = GroupNameWithoutLineFeeds(group->name);
            row->holds = std::find(group->stockList.begin(), group->stockList.end(), m_stockNo) != group->stockList.end();
            row->ticked = row->holds;
            // A group that already holds the stock is not marked full even at the limit, so a
            // click on it still reaches the message that it holds the stock.
            row->full = !row->holds && static_cast<int>(group->stockList.size()) >= kMaxGroupStocks;
            // The record is moved into the row last, since the lines above still read it through
            // group.
            row->group = std::move(group);
            m_rows.push_back(std::move(row));
        }
    }
    LayoutRows();
}

void AddStockUI::LayoutRows()
{
    // A row is the template's height plus its distance from the list's top. With the list at 100
    // and a template 30 high at 105, rows are 35 apart and the gap of 5 repeats in each.
    const int rowHeight = m_groupPanel && m_itemListPanel
        ? m_groupPanel->GetHeight() + m_groupPanel->GetTop() - m_itemListPanel->GetTop()
        : 0;
    const int rowWidth = m_groupPanel ? m_groupPanel->GetWidth() : 0;
    int y = 0;
    for (auto& row : m_rows) {
        row->y = y;
        row->width = rowWidth;
        row->height = rowHeight;
        y += rowHeight;
    }
    // After the loop y is the height of all rows together, which sets how far the bar can scroll.
    FitScrollToContent(m_scrollBar, m_itemListPanel, y);
}

int AddStockUI::ScrollPosition() const
{
    return m_scrollBar ? m_scrollBar->GetPosition() : 0;
}

int AddStockUI::RowAt(int x, int y) const
{
    if (!m_itemListPanel)
        return -1;
    const int left = m_itemListPanel->GetLeft();
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const AddStockRow& row = *m_rows[i];
        if (row.full)
            continue;
        // Turns the row's content y into a window y: panel top 100, row y 70 and scroll 20 give
        // 150. The tests below are strict, so a point exactly on a row's border belongs to no row.
        const int top = m_itemListPanel->GetTop() + row.y - ScrollPosition();
        if (x > left && x < left + row.width && y > top && y < top + row.height)
            return static_cast<int>(i);
    }
    return -1;
}

void AddStockUI::ClickRow(std::size_t index)
{
    // Callers other than the pointer can pass an index, so the range and the full mark are tested
    // here as well as in RowAt.
    if (index >= m_rows.size() || m_rows[index]->full)
        return;
    AddStockRow& row = *m_rows[index];
    // The dialog only puts the stock in: a group that holds it stays ticked (the stock leaves a
    // group in the group editor or by the watch list's delete).
    if (row.holds) {
        ShowMessageBox(GetString(kHeldText), "err_msg", MessageBoxRequest::ButtonsOk, 0, true);
        return;
    }
    // The full mark dates from the show, while the record is shared with the hub; its present
    // count is read again before the tick changes.
    if (row.group && static_cast<int>(row.group->stockList.size()) >= kMaxGroupStocks) {
        ShowMessageBox(GetString(kGroupFullText, kMaxGroupStocks), "err_msg", MessageBoxRequest::ButtonsOk, 0, true);
        return;
    }
    row.ticked = !row.ticked;
}

void AddStockUI::PaintRows()
{
    if (!m_itemListPanel)
        return;
    const int panelHeight = m_itemListPanel->GetHeight();
    // Null when the layout's check box is not a button; the box is then painted without a ticked
    // state.
    auto* box = dynamic_cast<VC_Button*>(m_checkBox);
    for (const auto& row : m_rows) {
        const int top = row->y - ScrollPosition();
        // Skips rows wholly outside the panel. With rows 35 high, one at -35 is left out, while
        // one at -34 still shows its last pixel line and is painted.
        if (top >= panelHeight || top + row->height <= 0)
            continue;
        PaintMoved(m_groupPanel, 0, top);
        if (m_groupLabel) {
            // One label serves every row, so its caption has to be set just before it is painted.
            // The same holds for the check box state below.
            m_groupLabel->SetCaption(row->name);
            PaintMoved(m_groupLabel, 0, top);
        }
        if (box)
            box->SetDown(row->ticked);
        PaintMoved(m_checkBox, 0, top);
        if (row->full)
            PaintMoved(m_fullPanel, 0, top);
        PaintMoved(m_linePanel, 0, top);
    }
}

void AddStockUI::OnOk()
{
    // While a save awaits its answer, another OK must not send the groups a second time.
    if (m_save.IsPending())
        return;
    if (m_stockNo.empty()) {
        ShowMessageBox(GetString(kNoStockText), "error_msg", MessageBoxRequest::ButtonsOk, 0, true);
        return;
    }
    // Rows that held the stock at the show are ticked too, so a tick counts as a change only
    // without holds.
    const bool changed = std::any_of(m_rows.begin(), m_rows.end(),
        [](const auto& row) { return !row->full && row->ticked && !row->holds; });
    if (!changed) {
        OnCancel();
        return;
    }
    SaveGroups();
}

void AddStockUI::SaveGroups()
{
    // Every group of the hub in its order; the rows name the groups by their records, so groups
    // that share an id (or have none) are told apart.
    StockGroupsDocument document;
    GameCenter* hub = MainHub();
    if (!hub)
        return;
    // Walks the hub's list and not m_rows, so a group that has no row is still sent with its
    // stocks unchanged.
    for (int i = 0; i < hub->stockGroupList.Count(); ++i) {
        RefPtr<GameCenter::StockGroup> group = hub->stockGroupList.At(static_cast<std::size_t>(i));
        if (!group)
            continue;
        auto row = std::find_if(m_rows.begin(), m_rows.end(), [&](const auto& r) { return r->group.Get() == group.Get(); });
        // Works on a copy: the insert below goes into the document and leaves the hub's record as
        // it is.
        std::vector<std::string> stocks = group->stockList;
        if (row != m_rows.end() && !(*row)->full && (*row)->ticked && !(*row)->holds)
            stocks.insert(stocks.begin(), m_stockNo);
        document.AddGroup(group->name, group->id, stocks);
    }
    m_save.Send(document, GetClassName());
}

void AddStockUI::OnCancel()
{
    // Only the dialog is left here; ticks are not undone, as the next show loads the rows afresh.
    SetModalResult(ResultCancel);
    SetVisible(false);
}

void AddStockUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (handled)
        return;
    // The answer to this dialog's save is taken also when the dialog was left before it came.
    if (m_save.CloseOnAnswer(*this, message, handled) || !IsVisible())
        return;
    // The dialog keys are tried before the base class, which sees the message only if they did not
    // use it.
    if (HandleDialogKeys(message, handled, [this] { OnOk(); }, [this] { OnCancel(); }))
        return;
    CustomUI::OnEvent(message, handled);
}
