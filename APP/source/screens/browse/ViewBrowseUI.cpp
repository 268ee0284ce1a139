// The quote browser: construction, the binding of the layout's controls, showing, the layout in the
// available height, the header links, the industry and add-to-group buttons and the cross-hair's
// pointer handlers.
#include "screens/browse/ViewBrowseUI.h"

#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/groups/AddStockUI.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "ui/ChartPainter.h"
#include "ui/MainFrameHost.h"
#include "ui/ScreenControls.h"
#include "ui/TickListCells.h"

#include <algorithm>
#include <sstream>

namespace {

constexpr int kLadderGroup = 16;
constexpr int kLoadingText = 87;
constexpr int kToolbarExitLogoutSearch = 13;

// A missing control counts as ending at 0.
int Bottom(const VC_Control* control)
{
    return control ? control->GetTop() + control->GetHeight() : 0;
}

MainFrameHost* Frame()
{
    return GetMainFrameHost();
}

} // namespace

ViewBrowseUI::ViewBrowseUI()
{
    livePoint.second = -1;
}

// Runs in the destructor's body, while the groups and the other members still exist.
ViewBrowseUI::~ViewBrowseUI()
{
    ReleaseGroups();
}

ChartPainter& ViewBrowseUI::Painter() const
{
    return painter ? *painter : DefaultChartPainter();
}

void ViewBrowseUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    // The wheel hookups below read the control pointers, so the binding has to come first.
    BindControls();
    CMessageBoxUI::CreateFor(*this, context);
    if (detailListBox)
        AddWheelScroll(detailListBox, &detailListBox->GetVScrollBar());
    for (int i = 0; i < kGroupCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Panel and bar belong together by index; a layout lacking either one gets no wheel
        // scrolling for that group.
        if (groupListPanel[at] && scrollBar[at])
            AddWheelScroll(groupListPanel[at], scrollBar[at]);
    }
}

void ViewBrowseUI::BindControls()
{
    // Looks a control up by its layout name and, when asked, hides it until there is something to
    // show. The typed helpers below give null both for a missing control and for one of another
    // type.
    const auto bind = [this](const std::string& name, bool hide) {
        VC_Control* control = BindControl(*this, name);
        if (control && hide)
            control->Hide();
        return control;
    };
    const auto label = [&](const std::string& name, bool hide) { return dynamic_cast<VC_Label*>(bind(name, hide)); };
    const auto button = [&](const std::string& name) { return dynamic_cast<VC_Button*>(bind(name, false)); };

    bgPanel = bind("BgPanel", false);
    xPanel = bind("XPanel", true);
    yPanel = bind("YPanel", true);
    prevButton = button("PrevButton");
    nextButton = button("NextButton");
    realTimePanel = bind("RealTimePanel", false);
    shinePanel = bind("ShinePanel", true);
    shineCenterPanel = bind("ShineCenterPanel", true);
    dotPanel = bind("DotPanel", true);
    dotPanel2 = bind("DotPanel2", true);
    mainLabel = label("MainLabel", true);
    numLabel = label("NumLabel", true);
    dateLabel = label("DateLabel", true);
    xLabel = label("XLabel", true);
    yLabel = label("YLabel", true);
    markLabel = label("MarkLabel", true);
    limitPanel = bind("LimitPanel", true);
    seperatePanel = bind("SeperatePanel", false);
    vSeperatePanel = bind("VSeperatePanel", false);
    vLinePanel = bind("VLinePanel", false);
    realTimeVolumePanel = bind("RealTimeVolumePanel", false);
    description = dynamic_cast<VC_HTMLViewer*>(bind("Description", false));
    mainViewer = dynamic_cast<VC_HTMLViewer*>(bind("MainViewer", false));
    greenPanel = bind("GreenPanel", true);
    redPanel = bind("RedPanel", true);
    fivePricePanel = bind("FivePricePanel", false);
    buyPanel = bind("BuyPanel", true);
    sellPanel = bind("SellPanel", true);
    buyRateLabel = label("BuyRateLabel", true);
    sellRateLabel = label("SellRateLabel", true);
    buyVTitleLabel = label("BuyVTitleLabel", true);
    sellVTitleLabel = label("SellVTitleLabel", true);
    buyTitleLabel = label("BuyTitleLabel", true);
    sellTitleLabel = label("SellTitleLabel", true);
    buyVLabel = label("BuyVLabel", true);
    sellVLabel = label("SellVLabel", true);
    buyLabel = label("BuyLabel", true);
    sellLabel = label("SellLabel", true);
    noDataLabel1 = label("NoDataLabel1", true);
    noDataLabel2 = label("NoDataLabel2", true);
    modeButton = button("ModeButton");
    detailListBox = dynamic_cast<VC_Listbox*>(bind("DetailListBox", false));
    for (int i = 0; i < kGroupCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const std::string n = std::to_string(i);
        groupPanel[at] = bind("GroupPanel" + n, false);
        groupListPanel[at] = bind("GroupListPanel" + n, false);
        groupLabel[at] = label("GroupLabel" + n, false);
        groupNameLabel[at] = label("GroupNameLabel" + n, false);
        groupListBox[at] = dynamic_cast<VC_Listbox*>(bind("GroupListBox" + n, false));
        scrollBar[at] = dynamic_cast<VC_Scrollbar*>(bind("ScrollBar" + n, false));
    }
    itemLabel = label("ItemLabel", true);
    noDataLabel = label("NoDataLabel", true);
    // Bound without the button helper, which does not hide what it finds.
    arrawButton = dynamic_cast<VC_Button*>(bind("ArrawButton", true));
    industryButton = button("IndustryButton");
    plusButton = button("PlusButton");

    // The handlers capture `this`, so they must not be called once the screen is gone.
    OnControlClick(prevButton, [this](VC_Control*) { ShowPreviousStock(); });
    OnControlClick(nextButton, [this](VC_Control*) { ShowNextStock(); });
    InstallHandlers(realTimePanel, [this](ControlHandlers& h) {
        h.OnMouseMove = [this](VC_Control*, int x, int y) { OnChartMouseMove(x, y); };
        h.OnDoubleClick = [this](VC_Control*, int b, int x, int y) { OnChartDoubleClick(b, x, y); };
        h.OnPaint = [this](VC_Control* panel) { DrawRealTimeChart(panel); };
    });
    InstallHandlers(realTimeVolumePanel, [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* panel) { DrawVolumeBars(panel); }; });
    InstallHandlers(fivePricePanel, [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* panel) { DrawFivePrices(panel); }; });
    // OnLinkClicked is virtual, so the detached window's empty override is what runs there; the
    // same holds for OpenIndustryPage on the industry button.
    InstallHandlers(mainViewer, [this](ControlHandlers& h) { h.OnLinkClick = [this](VC_Control*, const std::string& link) { OnLinkClicked(link); }; });
    OnControlClick(modeButton, [this](VC_Control*) { ToggleAxisMode(); });
    if (detailListBox) {
        InstallHandlers(detailListBox, [this](ControlHandlers& h) {
            h.OnDrawItem = [this](VC_Control* list, int cell, const Rect& rect) { DrawDetailCell(list, cell, rect); };
        });
        BindTickListJumps(*detailListBox, *this, [this] { OnDetailScrollTop(); }, [this] { OnDetailScrollBottom(); });
        // Placed by the screen (PlaceTickListBar): just outside the list, its right neighbour, the
        // bar stood over the line between the panels and the first glyph of the group lists' names.
        detailListBox->GetVScrollBar().SetParentAlign(AttachedScrollBar::AlignNone);
    }
    for (int i = 0; i < kGroupCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        InstallHandlers(groupListPanel[at], [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* panel) { DrawGroupRows(panel); }; });
        InstallHandlers(groupListBox[at], [this](ControlHandlers& h) {
            h.OnMouseDown = [this](VC_Control* list, int b, int x, int y) { OnGroupHeaderDown(list, b, x, y); };
            h.OnDrawItem = [this](VC_Control* list, int cell, const Rect& rect) { DrawGroupHeaderCell(list, cell, rect); };
        });
    }
    OnControlClick(industryButton, [this](VC_Control*) { OpenIndustryPage(); });
    OnControlClick(plusButton, [this](VC_Control*) { OnPlusClicked(); });
}

// Works from the outside in: the background's height first, then the chart, ladder and tick list
// in the middle, then the three rows of groups, and last the columns, header and axes, which
// depend on the new sizes. It runs again on each showing and resize, so every position is computed
// afresh from the current bounds.
void ViewBrowseUI::FitToMainFrame()
{
    if (!bgPanel)
        return;
    // An embedded page takes its height from the main frame's content area. The rectangle starts
    // as the panel's own size, so without a frame the height stays as it is. A detached window has
    // already sized the background in OnResize.
    if (IsEmbedded()) {
        Rect rect { 0, 0, bgPanel->GetWidth(), bgPanel->GetHeight() };
        if (MainFrameAccess* frame = GetMainFrame())
            frame->GetContentRect(rect, 1);
        // An empty content area is ignored, which keeps the last usable height.
        if (rect.bottom - rect.top > 0)
            bgPanel->SetHeight(rect.bottom - rect.top);
    }
    const int height = bgPanel->GetHeight();
    if (vLinePanel)
        vLinePanel->SetHeight(height);
    if (vSeperatePanel)
        vSeperatePanel->SetHeight(height);
    if (realTimePanel && fivePricePanel) {
        // What the ladder leaves free is shared equally above and below it. With the chart's top
        // at 100, the background's bottom at 700 and a ladder 100 high, half is (700 - 100 - 100)
        // / 2 = 250, so the ladder goes to 350 and 250 remain beneath it.
        const int half = (Bottom(bgPanel) - fivePricePanel->GetHeight() - realTimePanel->GetTop()) / 2;
        // The shift is measured from the ladder's present top, so a second layout at the same size
        // moves the group by 0.
        MoveGroup(kLadderGroup, 0, realTimePanel->GetTop() + half - fivePricePanel->GetTop());
        // The list's top is read after the group has moved, so its height reaches exactly to the
        // background's bottom.
        if (detailListBox)
            detailListBox->SetHeight(std::max(0, Bottom(bgPanel) - detailListBox->GetTop()));
        // The strip with the time labels is taken out of the chart's share: a half of 250 and a
        // strip of 20 leave 230.
        realTimePanel->SetHeight(std::max(0, half - (xPanel ? xPanel->GetHeight() : 0)));
        if (realTimeVolumePanel) {
            realTimeVolumePanel->SetHeight(realTimePanel->GetHeight() / 2);
            // The volume strip lies over the lower half of the chart and ends on the same bottom
            // edge.
            realTimeVolumePanel->SetTop(Bottom(realTimePanel) - realTimeVolumePanel->GetHeight());
        }
    }
    if (vLinePanel) {
        // Two groups stand side by side in each of three rows: row 1 holds groups 2 and 3. A
        // height of 700 gives rows of 233, and the odd pixel stays at the bottom.
        const int rowHeight = vLinePanel->GetHeight() / 3;
        for (int r = 0; r < 3; ++r) {
            const auto g = static_cast<std::size_t>(r * 2);
            const int y = bgPanel->GetTop() + r * rowHeight;
            // The left group's label and header list are the measure for the whole row; without
            // them the row keeps its place.
            if (!groupLabel[g] || !groupListBox[g])
                continue;
            for (std::size_t i = g; i < g + 2; ++i) {
                // The casts give the braced list one element type, which the loop needs to deduce
                // it.
                for (VC_Control* control : { static_cast<VC_Control*>(groupNameLabel[i]), static_cast<VC_Control*>(groupLabel[i]), groupPanel[i] }) {
                    if (control)
                        control->SetTop(y);
                }
            }
            for (std::size_t i = g; i < g + 2; ++i) {
                // Both header lists hang from the left label, so the two halves line up even if
                // the right label has another height.
                if (groupListBox[i])
                    groupListBox[i]->SetTop(Bottom(groupLabel[g]));
            }
            const int rowsTop = Bottom(groupListBox[g]);
            // A row 300 high with a label of 24 and a header list of 22 leaves 254 for the quotes;
            // a row too low for both gives 0.
            const int rowsHeight = std::max(0, rowHeight - groupLabel[g]->GetHeight() - groupListBox[g]->GetHeight());
            for (std::size_t i = g; i < g + 2; ++i) {
                for (VC_Control* control : { static_cast<VC_Control*>(scrollBar[i]), groupListPanel[i] }) {
                    if (!control)
                        continue;
                    control->SetTop(rowsTop);
                    control->SetHeight(rowsHeight);
                }
            }
        }
    }
    FitGroupColumns();
    // The header is laid out again before its limit box is placed, because the box stands on a
    // laid-out item.
    if (mainViewer)
        mainViewer->ApplyDocument(false, 0);
    PlaceLimitPanel();
    BuildDefaultTimeAxis();
    RebuildPriceAxis();
    // The stock's own axis and scale follow on the next frame, at the chart's new width.
    timeAxisBuilt = false;
}

void ViewBrowseUI::FitGroupColumns()
{
    // The columns share the list's width in the proportions of its hint ("150 58 60 80 64").
    const auto fit = [](VC_Listbox* list, int width) {
        if (!list)
            return;
        std::istringstream in(list->GetHint());
        std::vector<int> parts;
        // Reading stops at the first text that is not a number; a negative share counts as 0.
        for (int part = 0; in >> part;)
            parts.push_back(std::max(0, part));
        int sum = 0;
        for (int part : parts)
            sum += part;
        // A list without a usable hint keeps its column widths, and the division below is spared a
        // zero sum.
        if (sum <= 0)
            return;
        int left = 0;
        for (std::size_t c = 0; c < parts.size(); ++c) {
            // Integer division loses pixels, so the last column takes what is left. At width 300
            // the hint "150 58 60 80 64" sums to 412 and gives 109, 42, 43 and 58, which leaves 48
            // for the last.
            const int columnWidth = c + 1 == parts.size() ? width - left : parts[c] * width / sum;
            list->SetColumnWidth(static_cast<int>(c), std::max(0, columnWidth));
            left += columnWidth;
        }
    };
    for (VC_Listbox* list : groupListBox) {
        if (list)
            fit(list, list->GetWidth());
    }
    // The tick list's bar lies inside the list, so its width is kept clear of the columns.
    if (detailListBox)
        fit(detailListBox, detailListBox->GetWidth() - detailListBox->GetVScrollBar().GetWidth());
    PlaceTickListBar();
}

void ViewBrowseUI::PlaceTickListBar()
{
    if (!detailListBox)
        return;
    AttachedVScrollBar& bar = detailListBox->GetVScrollBar();
    const int left = detailListBox->GetLeft() + std::max(0, detailListBox->GetWidth() - bar.GetWidth());
    // The bar is touched just when its place or height differs from the wanted one.
    if (bar.GetLeft() != left || bar.GetTop() != detailListBox->GetTop() || bar.GetHeight() != detailListBox->GetHeight())
        bar.SetBounds(left, detailListBox->GetTop(), bar.GetWidth(), detailListBox->GetHeight());
}

void ViewBrowseUI::BuildDefaultTimeAxis()
{
    timeAxisLabels.clear();
    const int width = realTimePanel ? realTimePanel->GetWidth() : 0;
    // The width stands for 4.5 hours from 09:00. A chart 450 wide gets its labels at 0, 100, 200,
    // 300 and 400, and the empty one closes the axis at 450.
    for (int i = 0; i < 5; ++i)
        timeAxisLabels.push_back({ StringPrintf("%02d:00", 9 + i), static_cast<int>(static_cast<double>(i) * width / 4.5) });
    timeAxisLabels.push_back({ std::string(), width });
}

void ViewBrowseUI::OnShow(bool shown)
{
    CustomUI::OnShow(shown);
    if (!shown)
        return;
    // The layout runs before the reset, so the page starts loading at its final size.
    FitToMainFrame();
    if (MainFrameHost* frame = Frame(); frame && IsEmbedded())
        frame->SetToolbarButtons(kToolbarExitLogoutSearch);
    ResetForShowing();
}

// Clears what was drawn or picked in an earlier showing and flags the chart and tick list for
// rebuilding. The symbol and the list being stepped through are left alone. The detached window
// calls this too, so nothing here may rely on the main frame.
void ViewBrowseUI::ResetForShowing()
{
    bidLevels.clear();
    askLevels.clear();
    blinkTimer1 = 0;
    blinkTimer2 = 1.0f;
    noIntradayData = false;
    hoverPointX = hoverPointY = -1;
    crosshairOn = false;
    chartDirty = true;
    minutePoints.clear();
    livePoint.second = -1;
    detailsDirty = true;
    if (description) {
        description->documentText.clear();
        description->ApplyDocument(false, 0);
    }
    SetNoDataCaptions(kLoadingText);
}

void ViewBrowseUI::SetNoDataCaptions(int textId)
{
    for (VC_Label* label : { noDataLabel1, noDataLabel2 }) {
        if (label)
            label->SetCaption(GetString(textId));
    }
}

void ViewBrowseUI::OnChildClosed(UI* child, int result)
{
    CustomUI::OnChildClosed(child, result);
}

void ViewBrowseUI::OpenIndustryPage()
{
    if (currentSymbol.empty())
        return;
    if (MainFrameAccess* frame = GetMainFrame())
        frame->OpenIndustryPageForStock(currentSymbol);
}

void ViewBrowseUI::OnLinkClicked(const std::string& link)
{
    // The link goes on unparsed together with the symbol shown; telling the stock link from the
    // industry link is left to the frame.
    if (MainFrameHost* frame = Frame())
        frame->FollowStockHeaderLink(link, currentSymbol);
}

void ViewBrowseUI::ToggleAxisMode()
{
    // The axis stands where the bands put it: on the reference price, or without one on the day's
    // own prices.
    ComputeBands();
    // Copies the bands just computed, so it has to follow ComputeBands.
    ApplyAxisMode();
}

// With the mode button down the axis spans the limit band, otherwise the day's range band, which
// also serves a layout without the button. The labels are rebuilt last because they come from the
// two bounds set here.
void ViewBrowseUI::ApplyAxisMode()
{
    const bool limits = modeButton && modeButton->IsDown();
    priceAxisTop = limits ? limitBandTop : rangeBandTop;
    priceAxisBottom = limits ? limitBandBottom : rangeBandBottom;
    RebuildPriceAxis();
}

void ViewBrowseUI::OnChartDoubleClick(int, int x, int y)
{
    // A second double click switches the cross-hair off and drops the picked point; which button
    // was used makes no difference.
    if (crosshairOn) {
        crosshairOn = false;
        ClearPickedPoint();
        return;
    }
    // The position is stored first, since PickPointAtCursor takes no arguments and works from
    // these fields.
    cursorX = x;
    cursorY = y;
    crosshairOn = true;
    PickPointAtCursor();
}

void ViewBrowseUI::OnChartMouseMove(int x, int y)
{
    // Moves count just while the cross-hair is on, so the last position stays as it was after
    // switching off.
    if (!crosshairOn)
        return;
    cursorX = x;
    cursorY = y;
    PickPointAtCursor();
}

void ViewBrowseUI::OnPlusClicked()
{
    if (currentSymbol.empty())
        return;
    if (AddStockUI* dialog = addStockDialog.Get()) {
        // The stock is handed over before DoModal, so the dialog opens with it already set.
        dialog->SetStock(currentSymbol);
        dialog->DoModal(true);
    }
}

// The flag picks the end of the tick list to jump to: true for the top, false for the bottom.
void ViewBrowseUI::OnDetailScrollTop()
{
    JumpTickList(detailListBox, true);
}

void ViewBrowseUI::OnDetailScrollBottom()
{
    JumpTickList(detailListBox, false);
}
