/*
 * Lays out a group's stocks as a grid of tiles, as charts in mode 0 and as K-line units in mode 1,
 * with index and future tiles ahead of them unless they are switched off. SelectGroup rebuilds the
 * tiles for a change of group, mode or index switch, while FitToMainFrame only resizes and moves
 * those already there. The homes list runs parallel to units and holds each tile's unscrolled
 * position; ShowUnitsInView subtracts the scroll bar positions from it, so it must follow any
 * change to bars or homes. The tiles are handed raw pointers to summaries that stockInfos owns.
 */
#include "screens/dashboard/ViewBlockUI.h"

#include "data/DataHubEvents.h"
#include "data/StockPreset.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/MessageBoxRequest.h"
#include "Plinth/ui/UIManager.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/dashboard/ViewChartUI.h"
#include "screens/dashboard/ViewExpChartUI.h"
#include "screens/dashboard/ViewExpUnitUI.h"
#include "screens/dashboard/ViewNewUI.h"
#include "screens/dashboard/ViewTxfChartUI.h"
#include "screens/dashboard/ViewTxfUnitUI.h"
#include "screens/dashboard/ViewUnitUI.h"
#include "screens/dialogs/RowPickUI.h"
#include "screens/groups/GroupEditUI.h"
#include "shell/PresetDB.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/UserProfile.h"
#include "ui/DropDownList.h"
#include "ui/MainFrameAccess.h"
#include "ui/MainFrameHost.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/StockInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kKeyLeft = 37;
constexpr int kKeyUp = 38;
constexpr int kKeyRight = 39;
constexpr int kKeyDown = 40;

MainFrameHost* Frame()
{
    return GetMainFrameHost();
}

// The comparisons are strict, so rectangles that merely share an edge do not intersect: one ending
// at x = 100 and one starting at x = 100 give false.
bool Intersects(const Rect& a, const Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The right and bottom edges are outside. A null or hidden control is never hit, so the wheel is
// not taken by a scroll bar that UpdateScrollBars hid for want of anything to scroll.
bool Over(const VC_Control* control, int x, int y)
{
    return control && control->IsVisible() && x >= control->GetLeft() && x < control->GetLeft() + control->GetWidth()
        && y >= control->GetTop() && y < control->GetTop() + control->GetHeight();
}

} // namespace

ViewBlockUI::ViewBlockUI() = default;

ViewBlockUI::~ViewBlockUI() = default;

void ViewBlockUI::OnCreate(UICreateContext& context)
{
    ViewGroupUI::OnCreate(context);
    modeCheckBox0 = BindControlAs<VC_CheckBox>(*this, "ModeCheckBox0");
    modeCheckBox1 = BindControlAs<VC_CheckBox>(*this, "ModeCheckBox1");
    for (VC_CheckBox* box : { modeCheckBox0, modeCheckBox1 })
        OnControlClick(box, [this](VC_Control* sender) { SelectMode(sender); });
    expCheckBox = BindControlAs<VC_CheckBox>(*this, "ExpCheckBox");
    // The tiles depend on this box, so after the setting is saved the current group is built anew.
    // The rebuild happens even without a user profile; then the choice is simply not stored.
    OnControlClick(expCheckBox, [this](VC_Control*) {
        if (UserProfile* profile = UserProfile::Current())
            profile->SaveWith([this](UserProfile& p) { p.HideExponent = expCheckBox->IsChecked(); });
        SelectGroup(currentGroup);
    });
    selectButton = BindControlAs<VC_Button>(*this, "SelectButton");
    OnControlClick(selectButton, [this](VC_Control*) { ToggleDropDown(selectListBox, selectOpenButton); });
    selectOpenButton = BindControlAs<VC_Button>(*this, "SelectOpenButton");
    selectListBox = BindControlAs<VC_Listbox>(*this, "SelectListBox");
    ShowControl(selectListBox, false);
    if (selectListBox) {
        // The handlers are copied, one is replaced and the set is written back, so the ones the
        // list already had stay in place. The scroll bars below are treated the same way.
        ControlHandlers handlers = selectListBox->GetHandlers();
        handlers.OnMouseDown = [this](VC_Control*, int, int, int) { ApplyPeriod(); };
        selectListBox->SetHandlers(handlers);
    }
    stockListPanel = BindControl(*this, "StockListPanel");
    hBarPanel = BindControl(*this, "HBarPanel");
    vBarPanel = BindControl(*this, "VBarPanel");
    hScrollBar = BindControlAs<VC_Scrollbar>(*this, "HScrollBar");
    vScrollBar = BindControlAs<VC_Scrollbar>(*this, "VScrollBar");
    for (VC_Scrollbar* bar : { hScrollBar, vScrollBar }) {
        if (!bar)
            continue;
        ControlHandlers handlers = bar->GetHandlers();
        // The bar is captured by value because the loop variable changes with each pass; the
        // handler compares it with hScrollBar to know its direction.
        handlers.OnChange = [this, bar](VC_Control*) {
            if (bar == hScrollBar)
                ScrollHorizontally();
            else
                ScrollVertically();
        };
        bar->SetHandlers(handlers);
    }
    nonePanel = BindControl(*this, "NonePanel");
    noneLabel = BindControl(*this, "NoneLabel");
    mainLabel = BindControl(*this, "MainLabel");
    for (VC_Control* control : { nonePanel, noneLabel, mainLabel })
        ShowControl(control, false);
}

void ViewBlockUI::OnClose()
{
    CloseUnits();
    stockInfos.clear();
    ViewGroupUI::OnClose();
}

void ViewBlockUI::OnShow(bool shown)
{
    ViewGroupUI::OnShow(shown);
    if (!shown)
        return;
    // The toolbar, title and selected group of the main frame are touched only when this page is
    // embedded in it; elsewhere the pointer stays null and those steps are skipped.
    MainFrameHost* frame = IsEmbedded() ? Frame() : nullptr;
    if (frame) {
        frame->SetToolbarButtons(6);
        frame->ShowBottomBar(false);
        frame->SetTitle({});
    }
    FitToMainFrame();
    if (const UserProfile* profile = UserProfile::Current()) {
        if (expCheckBox)
            expCheckBox->SetChecked(profile->HideExponent);
        // The stored count becomes a divisor and a modulus in the grid arithmetic, so anything
        // below 1 is raised to 1.
        unitsPerRow = std::max(1, profile->ShowBrowseNum);
    }
    if (frame)
        currentGroupId = frame->GetSelectedGroupId();
    // Passing the box of the current mode only brings the two check marks in line: SelectMode
    // finds the mode unchanged and returns before it rebuilds any tile.
    const int shownMode = mode;
    SelectMode(shownMode == 1 ? modeCheckBox1 : modeCheckBox0);
    // The empty-page notice is hidden during the reload and decided afterwards, since groupItems
    // is only up to date once ReloadGroups has run.
    ShowControl(nonePanel, false);
    ShowControl(noneLabel, false);
    ReloadGroups();
    ShowControl(nonePanel, groupItems.empty());
    ShowControl(noneLabel, groupItems.empty());
}

void ViewBlockUI::Reload()
{
    // The current group is dropped first, so ReloadGroups starts with none selected and no earlier
    // item pointer is carried into the reload.
    currentGroup = nullptr;
    ReloadGroups();
    ShowControl(nonePanel, groupItems.empty());
    ShowControl(noneLabel, groupItems.empty());
}

void ViewBlockUI::ClearContent()
{
    stockInfos.clear();
}

// Both lists are emptied before the first Close, with the tiles kept in a local vector. Code that
// runs during a Close and walks units therefore finds nothing, not a half-closed grid.
void ViewBlockUI::CloseUnits()
{
    // A tile never reads its summary after it is closed.
    const std::vector<CustomUI*> closing = std::move(units);
    units.clear();
    homes.clear();
    for (CustomUI* tile : closing)
        tile->Close();
}

// Builds a stock's summary and keeps it in stockInfos; the returned pointer is borrowed and ends
// with the next ClearContent. Growing the vector does not move the summaries, as it holds
// unique_ptrs. A code that is not in the stock table, or whose entry is no StockPreset, adds
// nothing and returns null. A repeated code gets a second summary.
StockInfo* ViewBlockUI::CreateStockInfo(std::string code)
{
    auto* preset = dynamic_cast<StockPreset*>(GetStockTable().FindByKey(code));
    if (!preset)
        return nullptr;
    auto info = std::make_unique<StockInfo>();
    info->symbol = code;
    info->code = code;
    info->name = preset->Name;
    info->SetMarket(preset->Class);
    info->classification = preset->Classification;
    info->classifyCode = preset->ClassifyCode;
    info->shares = preset->NumberOfShares;
    info->UpdateFromStream();
    stockInfos.push_back(std::move(info));
    return stockInfos.back().get();
}

// The same count divides width and height, so a full panel shows n rows of n tiles. With n = 3, a
// panel of 1000 by 600 gives cells of 333 by 200, the odd pixel staying unused. Without the panel
// both sizes are 0.
void ViewBlockUI::CellSize(int& width, int& height) const
{
    const int n = std::max(1, unitsPerRow);
    width = stockListPanel ? stockListPanel->GetWidth() / n : 0;
    height = stockListPanel ? stockListPanel->GetHeight() / n : 0;
}

void ViewBlockUI::AppendUnit(CustomUI* tile)
{
    // A tile that does not open takes no cell: it is not added to units, and the next tile gets
    // its place.
    if (!tile->Open(false))
        return;
    GetChildren().Add(tile);
    int cellWidth = 0, cellHeight = 0;
    CellSize(cellWidth, cellHeight);
    tile->SetSize(cellWidth, cellHeight);
    const int n = std::max(1, unitsPerRow);
    // The tile's index is the number of tiles stored so far, so it must be read before the
    // push_back. With three per row, index 4 lands in column 1 (4 % 3) of row 1 (4 / 3), both
    // counted from 0.
    const int i = static_cast<int>(units.size());
    int width = 0, height = 0;
    // Positions are stepped by the client size the tile reports after SetSize, not by the
    // requested cell size, so tiles still meet edge to edge if the two differ.
    tile->GetClientSize(width, height);
    const int left = (stockListPanel ? stockListPanel->GetLeft() : 0) + (i % n) * width;
    const int top = (stockListPanel ? stockListPanel->GetTop() : 0) + (i / n) * height;
    tile->MoveTo(left, top);
    tile->SetVisible(IsVisible());
    units.push_back(tile);
    // This position ignores scrolling, which is right only because SelectGroup ends with
    // UpdateScrollBars, setting both bars to 0. A new caller has to do the same, followed by
    // ShowUnitsInView.
    homes.emplace_back(left, top);
}

// Tears the grid down and builds it again, even for the group already shown. A null item is
// allowed: the caption stays blank and just the index and future tiles can appear. The order of
// the AppendUnit calls is the order in the grid, so with index tiles shown a place in units is not
// a place in stockInfos.
void ViewBlockUI::SelectGroup(ViewGroupItem* item)
{
    ClearContent();
    CloseUnits();
    if (groupButton)
        groupButton->SetCaption({});
    ShowControl(selectButton, false);
    ShowControl(selectOpenButton, false);
    if (selectOpenButton)
        selectOpenButton->SetDown(false);
    ShowControl(selectListBox, false);

    if (!expCheckBox || !expCheckBox->IsChecked()) {
        if (mode == 0) {
            for (int kind : { 3001, 3004 }) {
                auto* tile = new ViewExpChartUI;
                tile->SetIndexKind(kind);
                AppendUnit(tile);
            }
            auto* future = new ViewTxfChartUI;
            future->SetIndexKind(3007);
            AppendUnit(future);
        } else {
            // The period selector appears only together with the index units; with those switched
            // off it stays hidden, although ApplyPeriod still runs for the stock units below.
            ShowControl(selectButton, true);
            ShowControl(selectOpenButton, true);
            for (int number : { 1, 101 }) {
                auto* unit = new ViewExpUnitUI;
                unit->SetIndex(number);
                AppendUnit(unit);
            }
            auto* future = new ViewTxfUnitUI;
            future->SetFuture(100001);
            AppendUnit(future);
        }
    }
    if (item) {
        if (groupButton)
            groupButton->SetCaption(item->name);
        if (MainFrameHost* frame = Frame(); frame && IsEmbedded())
            frame->SetSelectedGroupId(item->id);
        // Summaries are made for the whole group first and the tiles are then built from
        // stockInfos, so codes unknown to the stock table leave no gap in the grid.
        for (const std::string& code : item->stocks)
            CreateStockInfo(code);
        for (const auto& info : stockInfos) {
            if (mode == 0) {
                auto* tile = new ViewChartUI;
                tile->SetStock(info.get());
                AppendUnit(tile);
            } else {
                auto* unit = new ViewUnitUI;
                unit->SetStock(info.get());
                AppendUnit(unit);
            }
        }
        if (mode == 1) {
            // Added after the stocks, so the add-stock tile takes the last cell.
            if (showNewUnit)
                AppendUnit(new ViewNewUI);
            // New units have not been given the period picked in the list, so it is applied once
            // they are all in place.
            ApplyPeriod();
        }
    }
    UpdateScrollBars();
    ShowUnitsInView();
    std::printf("%s: group %s with %zu tiles\n", GetClassName().c_str(), item ? item->id.c_str() : "(none)", units.size());
    std::fflush(stdout);
}

// Sets how far each bar can travel, which is the content size less the panel size, and returns
// both to 0. Callers follow it with ShowUnitsInView, since resetting the bars does not by itself
// move the tiles. The first tile's size stands for that of the others.
void ViewBlockUI::UpdateScrollBars()
{
    const int n = std::max(1, unitsPerRow);
    int contentWidth = 0, contentHeight = 0;
    const int count = static_cast<int>(units.size());
    if (count > 0) {
        int w = 0, h = 0;
        units.front()->GetClientSize(w, h);
        // Rounds up to whole rows: 7 tiles at three per row make 2 + 1 = 3 rows.
        const int rows = count / n + (count % n > 0 ? 1 : 0);
        // Only a single row can be narrower than the grid: 2 tiles at three per row are 2 * w
        // wide, while 3 tiles leave a remainder of 0 and count as the full 3 * w.
        contentWidth = rows > 1 ? n * w : (count % n == 0 ? n : count % n) * w;
        contentHeight = rows * h;
    }
    const int panelWidth = stockListPanel ? stockListPanel->GetWidth() : 0;
    const int panelHeight = stockListPanel ? stockListPanel->GetHeight() : 0;
    const auto setBar = [](VC_Scrollbar* bar, VC_Control* background, int maximum) {
        if (!bar)
            return;
        // Content smaller than the panel gives a negative difference; it becomes 0, which also
        // hides the bar and its background.
        maximum = std::max(0, maximum);
        bar->SetMax(maximum);
        bar->SetPosition(0);
        ShowControl(bar, maximum > 0);
        ShowControl(background, maximum > 0);
    };
    setBar(hScrollBar, hBarPanel, contentWidth - panelWidth);
    setBar(vScrollBar, vBarPanel, contentHeight - panelHeight);
}

Rect ViewBlockUI::VisibleRect() const
{
    Rect rect;
    if (MainFrameAccess* frame = GetMainFrame()) {
        frame->GetContentRect(rect, 1);
        return rect;
    }
    // Without a main frame the grid's own area is the page.
    if (!stockListPanel)
        return rect;
    return { stockListPanel->GetLeft(), stockListPanel->GetTop(), stockListPanel->GetLeft() + stockListPanel->GetWidth(),
        stockListPanel->GetTop() + stockListPanel->GetHeight() };
}

// Places each tile at its home less the scroll offsets and shows those that overlap the visible
// area. It can be called repeatedly, because homes is never changed by scrolling. A home top of
// 300 with the vertical bar at 120 gives 180.
void ViewBlockUI::ShowUnitsInView()
{
    const Rect visible = VisibleRect();
    const int dx = hScrollBar ? hScrollBar->GetPosition() : 0;
    const int dy = vScrollBar ? vScrollBar->GetPosition() : 0;
    for (std::size_t i = 0; i < units.size(); ++i) {
        CustomUI* tile = units[i];
        int width = 0, height = 0;
        tile->GetClientSize(width, height);
        const int left = homes[i].first - dx;
        const int top = homes[i].second - dy;
        // The qualified name calls UI's own MoveTo directly, passing over any override in the
        // tile's class.
        tile->UI::MoveTo(left, top);
        // A tile scrolled past the grid's top or left edge would cover the top bar: it hides.
        const bool inGrid = !stockListPanel || (top >= stockListPanel->GetTop() && left >= stockListPanel->GetLeft());
        // A tile is shown only while the page itself is, so scrolling or refitting a hidden page
        // brings no tile up.
        tile->SetVisible(IsVisible() && inGrid && Intersects({ left, top, left + width, top + height }, visible));
    }
}

void ViewBlockUI::ScrollHorizontally()
{
    ShowUnitsInView();
}

void ViewBlockUI::ScrollVertically()
{
    ShowUnitsInView();
}

// Fits the page to the visible area from the outside in: background, bars, list panel, then the
// tiles, whose cell size comes from the list panel. Scrolling goes back to the start, as
// UpdateScrollBars runs at the end. No tile is created or closed here.
void ViewBlockUI::FitToMainFrame()
{
    const Rect visible = VisibleRect();
    // An empty visible area leaves the background at its present height.
    if (bgPanel && visible.Height() > 0)
        bgPanel->SetHeight(visible.Height());
    if (stockListPanel && hBarPanel && vBarPanel) {
        stockListPanel->SetHeight(std::max(0, hBarPanel->GetTop() - stockListPanel->GetTop()));
        stockListPanel->SetWidth(std::max(0, vBarPanel->GetLeft() - stockListPanel->GetLeft()));
    }
    // The vertical bar stands under the group strip: it ends with the page, its bar at the
    // horizontal bar's top, never past the window's bottom edge.
    if (bgPanel && vBarPanel)
        vBarPanel->SetHeight(std::max(0, bgPanel->GetTop() + bgPanel->GetHeight() - vBarPanel->GetTop()));
    if (bgPanel && hScrollBar) {
        // Puts the bar's lower edge on the page's: a background at top 50 and 600 high with a bar
        // 16 high gives 50 + 600 - 16 = 634.
        hScrollBar->SetTop(bgPanel->GetTop() + bgPanel->GetHeight() - hScrollBar->GetHeight());
        if (hBarPanel)
            hBarPanel->SetTop(hScrollBar->GetTop());
        if (vScrollBar)
            vScrollBar->SetHeight(std::max(0, hScrollBar->GetTop() - vScrollBar->GetTop()));
    }
    // The horizontal bar's panel may just have moved, so the list panel is measured against its
    // new top; the cell size below depends on this height.
    if (stockListPanel && hBarPanel)
        stockListPanel->SetHeight(std::max(0, hBarPanel->GetTop() - stockListPanel->GetTop()));
    const int panelWidth = stockListPanel ? stockListPanel->GetWidth() : 0;
    const int panelHeight = stockListPanel ? stockListPanel->GetHeight() : 0;
    // One scroll step is a tenth of the panel, 120 for a width of 1200, and at least 1 so that the
    // arrow keys still move a very small panel.
    if (hScrollBar)
        hScrollBar->SetPageSize(std::max(1, panelWidth / 10));
    if (vScrollBar)
        vScrollBar->SetPageSize(std::max(1, panelHeight / 10));
    if (nonePanel && noneLabel && stockListPanel) {
        // Centres the notice and its label as one block: in a panel at top 100 and 500 high, parts
        // 200 and 40 high start at 100 + 260 / 2 = 230, with the label at 430.
        nonePanel->SetTop(stockListPanel->GetTop() + (panelHeight - nonePanel->GetHeight() - noneLabel->GetHeight()) / 2);
        noneLabel->SetTop(nonePanel->GetTop() + nonePanel->GetHeight());
    }
    if (bgPanel)
        SetClientSize(bgPanel->GetWidth(), bgPanel->GetHeight());
    FitGroupList();
    int cellWidth = 0, cellHeight = 0;
    CellSize(cellWidth, cellHeight);
    const int n = std::max(1, unitsPerRow);
    for (std::size_t i = 0; i < units.size(); ++i) {
        CustomUI* tile = units[i];
        tile->SetSize(cellWidth, cellHeight);
        int width = 0, height = 0;
        tile->GetClientSize(width, height);
        const int index = static_cast<int>(i);
        // Uses the same column and row arithmetic as AppendUnit; the two must stay in step, or
        // tiles would jump on the next resize.
        homes[i] = { (stockListPanel ? stockListPanel->GetLeft() : 0) + (index % n) * width,
            (stockListPanel ? stockListPanel->GetTop() : 0) + (index / n) * height };
        tile->MoveTo(homes[i].first, homes[i].second);
        tile->RefreshTitle();
    }
    UpdateScrollBars();
    ShowUnitsInView();
}

void ViewBlockUI::HideChildren()
{
    for (CustomUI* tile : units)
        tile->SetVisible(false);
    // Goes straight to CustomUI, passing over any version in ViewGroupUI.
    CustomUI::HideChildren();
}

// The boxes act as a pair of radio buttons: both marks are set on every call, so clicking the box
// that is already active cannot leave the two unmarked. The tiles are rebuilt only when the mode
// really changes.
void ViewBlockUI::SelectMode(VC_Control* checkBox)
{
    if (!checkBox)
        return;
    if (modeCheckBox0)
        modeCheckBox0->SetChecked(checkBox == modeCheckBox0);
    if (modeCheckBox1)
        modeCheckBox1->SetChecked(checkBox == modeCheckBox1);
    const int picked = checkBox == modeCheckBox1 ? 1 : 0;
    if (picked == mode)
        return;
    mode = picked;
    SelectGroup(currentGroup);
}

void ViewBlockUI::ApplyPeriod()
{
    // Every unit takes the period; the add-stock tile is no unit.
    const int row = selectListBox ? selectListBox->GetRowIndex() : 0;
    for (CustomUI* tile : units) {
        // Tiles that are not of this type fail the cast and are passed over, so the call does no
        // harm in a mixed grid. Without a list box the period is row 0.
        if (auto* unit = dynamic_cast<ViewUnitUI*>(tile))
            unit->SelectPeriod(row);
    }
    CloseDropDown(selectListBox, selectOpenButton);
}

void ViewBlockUI::OpenRowPicker()
{
    if (RowPickUI* picker = rowPicker.Get())
        picker->DoModal(true);
}

void ViewBlockUI::OpenGroupEditor()
{
    if (GroupEditUI* editor = groupEditor.Get())
        editor->DoModal(true);
}

void ViewBlockUI::OnChildClosed(UI* child, int result)
{
    ViewGroupUI::OnChildClosed(child, result);
    // Other dialogs are left to the base class, and a cancelled picker changes nothing.
    if (!rowPicker.Is(child) || result != UI::ResultOk)
        return;
    const int picked = rowPicker.Peek()->GetPickedRow();
    if (picked < 1)
        return;
    // The new count must be set before the fit, which works out cells and homes from it: going
    // from 3 to 4 in a panel 1200 wide shrinks the cells from 400 to 300. The existing tiles are
    // kept.
    unitsPerRow = picked;
    FitToMainFrame();
    if (UserProfile* profile = UserProfile::Current())
        profile->SaveWith([picked](UserProfile& p) { p.ShowBrowseNum = picked; });
}

void ViewBlockUI::OpenStockDetail(const std::string& symbol, int value)
{
    if (MainFrameHost* frame = Frame())
        frame->OpenDetailPage(symbol, value, GetClassName());
}

// Scrolls only with the pointer over one of the bars; false lets the message go on to the base
// class. The first parameter carries a pointer to two ints, x and y, and the second the wheel
// delta.
bool ViewBlockUI::HandleWheel(const UiMessage& message)
{
    const int* point = reinterpret_cast<const int*>(message.param1);
    if (!point)
        return false;
    const float delta = static_cast<float>(message.param2);
    VC_Scrollbar* bar = nullptr;
    if (Over(vScrollBar, point[0], point[1]))
        bar = vScrollBar;
    else if (Over(hScrollBar, point[0], point[1]))
        bar = hScrollBar;
    if (!bar)
        return false;
    // A positive delta moves towards the start. With a page size of 60 and a delta of 120 the
    // shift is 72, so position 100 becomes 28; from position 50 the result of -22 is clamped to 0.
    const float moved = static_cast<float>(bar->GetPosition()) - static_cast<float>(bar->GetPageSize()) * delta / 100.0f;
    bar->SetPosition(std::clamp(static_cast<int>(std::trunc(moved)), 0, bar->GetMax()));
    ShowUnitsInView();
    return true;
}

// Up and down move the vertical bar, left and right the horizontal one, by one page size and
// within 0 and the maximum. Other keys do nothing here.
void ViewBlockUI::HandleKey(int key)
{
    VC_Scrollbar* bar = key == kKeyUp || key == kKeyDown ? vScrollBar : (key == kKeyLeft || key == kKeyRight ? hScrollBar : nullptr);
    if (!bar)
        return;
    const int step = bar->GetPageSize();
    const int position = key == kKeyDown || key == kKeyRight ? bar->GetPosition() + step : bar->GetPosition() - step;
    bar->SetPosition(std::clamp(position, 0, bar->GetMax()));
    ShowUnitsInView();
}

void ViewBlockUI::OnEvent(const UiMessage& message, bool& handled)
{
    // Only this block's own save is answered here, also after the block was left; the group
    // editor answers its own.
    if (message.id == EventStockGroupsSaved && pendingSave.IsPending()) {
        // Visibility is read before Settle runs, so nothing Settle does to the page can alter
        // whether the message box is shown.
        const bool shown = IsVisible();
        if (pendingSave.Settle(*this, static_cast<int>(message.param1)) && shown)
            ShowMessageBox(GetString(252), "input_finish", MessageBoxRequest::ButtonsOk, 0, true);
        handled = true;
        return;
    }
    // From here on a hidden page takes no part, so it neither scrolls nor opens dialogs for events
    // meant for another screen.
    if (!IsVisible())
        return;
    switch (message.id) {
    case EventEscape:
        ClearContent();
        CloseUnits();
        if (MainFrameHost* frame = Frame())
            frame->OpenPageByClassName("ViewPageframeUI", true, {});
        handled = true;
        return;
    case EventOpenDetailPage:
        OpenStockDetail(message.text, static_cast<int>(message.param2));
        handled = true;
        return;
    // Despite its name, this event opens the picker for the number of tiles per row; the stock
    // page is opened by EventOpenDetailPage.
    case EventDetail:
        OpenRowPicker();
        handled = true;
        return;
    case EventWheel:
        if (HandleWheel(message)) {
            handled = true;
            return;
        }
        // A wheel turn away from the bars is not consumed and reaches the base class below.
        break;
    case EventKeyDown:
        HandleKey(static_cast<int>(message.param1));
        // Every key counts as handled, even one HandleKey ignores, so ViewGroupUI gets no key
        // events from here.
        handled = true;
        return;
    default:
        break;
    }
    ViewGroupUI::OnEvent(message, handled);
}
