// The convertible-bond chart tab's controls: binding, the placement on every resize, the two
// layouts of the signal edition's tab, the bar window (wheel, scroll bar, pick) and the strips.
#include "screens/convertible/CBChartTab.h"

#include "Plinth/html/HtmlDocument.h"
#include "data/ConvertibleBondRecords.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/display/Canvas.h"
#include "Plinth/ui/ControlHandlers.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "shell/StringPreset.h"
#include "ui/ChartPainter.h"
#include "ui/ControlGeometry.h"
#include "ui/GameContext.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"
#include "ui/StockPageHost.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// GetString takes these as text numbers: the first fills NoDataLabel while no symbol is open, the
// second formats the close shown beside the crosshair.
constexpr int kNoStockText = 88;
constexpr int kPriceText = 9;
// UpdateCursorBar shortens a date label of eleven or more characters by its first five, so a
// sixteen-character label keeps its last eleven, while a ten-character one stays whole.
constexpr int kLabelDateCut = 11;
constexpr int kLabelDateSkip = 5;
constexpr int kScrollPageDivisor = 10;

template <typename Control>
Control* BindAs(UI& screen, const std::string& name)
{
    return BindControlAs<Control>(screen, name);
}

// The first y below the control, in the same coordinates as GetTop; 0 for a null control.
int Bottom(const VC_Control* control)
{
    return control ? control->GetTop() + control->GetHeight() : 0;
}

} // namespace

// The edition is fixed here for the tab's life: it decides which controls OnCreate binds, whether
// ApplyLayoutMode has any effect and which lower function is chosen first. One document is made
// for each function, and OnClose releases them again.
CBChartTab::CBChartTab(StockPageHost& host, bool induction)
    : m_induction(induction)
    , pageFrame(&host)
    , lowerFunction(induction ? 15 : 13)
{
    for (int i = 0; i < FunctionCount(); ++i)
        infoDocuments[static_cast<std::size_t>(i)] = std::make_unique<HtmlDocument>();
}

CBChartTab::~CBChartTab() = default;

// Falls back to the shared default painter while none is set, so the drawing methods can use the
// reference without a test.
ChartPainter& CBChartTab::Painter() const
{
    return m_painter ? *m_painter : DefaultChartPainter();
}

// Empty both without a page frame and when the frame itself gives an empty symbol. ApplyLayoutMode
// takes either as "no stock" and shows the full-width layout.
std::string CBChartTab::Symbol() const
{
    return pageFrame ? pageFrame->GetCurrentSymbol() : std::string();
}

std::string CBChartTab::OpenedBondCode() const
{
    return pageFrame ? pageFrame->GetOpenedBondCode() : std::string();
}

// Asked anew on each call; the tab stores no hub pointer of its own here.
GameCenter* CBChartTab::Hub() const
{
    return CurrentHub();
}

// Binds the layout's controls by name, hangs the handlers on them and hides what must not show
// yet. Only when every control needed by this edition is found does it set `bound`; until then
// OnResize does nothing.
void CBChartTab::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    scrollBar0 = BindAs<VC_Scrollbar>(*this, "ScrollBar0");
    InstallHandlers(scrollBar0, [this](ControlHandlers& h) { h.OnChange = [this](VC_Control*) { OnBarScroll(); }; });
    bgPanel = BindControl(*this, "BgPanel");
    for (int i = 0; i < 2; ++i) {
        VC_HTMLViewer* viewer = BindAs<VC_HTMLViewer>(*this, "SubDescriptionViewer" + std::to_string(i));
        descriptionViewers[static_cast<std::size_t>(i)] = viewer;
        ShowControl(viewer, false);
    }
    // Builds the handlers for a chart panel. The normal and the full-width panels share the same
    // mouse handling and differ only in the painter chosen by `subCharts`. The flag is captured by
    // value, because the handlers run long after this call has ended.
    const auto chartHandlers = [this](bool subCharts) {
        return [this, subCharts](ControlHandlers& h) {
            h.OnMouseMove = [this](VC_Control*, int x, int y) { OnChartMouseMove(x, y); };
            h.OnDoubleClick = [this](VC_Control*, int, int x, int y) { OnChartDoubleClick(x, y); };
            if (subCharts)
                h.OnPaint = [this](VC_Control* panel) { DrawSubChartArea(panel); };
            else
                h.OnPaint = [this](VC_Control* panel) { DrawMainChart(panel); };
        };
    };
    chartPanel = BindControl(*this, "ChartPanel");
    InstallHandlers(chartPanel, chartHandlers(false));
    volumePanel = BindControl(*this, "VolumePanel");
    InstallHandlers(volumePanel, chartHandlers(true));
    // The signal edition has a second, full-width set of panels that starts hidden;
    // ApplyLayoutMode later switches between the two sets. In the analysis tab these pointers stay
    // null, which is why later code tests them before use.
    if (m_induction) {
        triggerListBox = BindAs<VC_Listbox>(*this, "TriggerListBox");
        InstallHandlers(triggerListBox, [this](ControlHandlers& h) {
            h.OnDrawItem = [this](VC_Control* list, int row, const Rect& cell) {
                DrawTriggerRow(*static_cast<VC_Listbox*>(list), row, cell);
            };
        });
        fullChartPanel = BindControl(*this, "FullChartPanel");
        InstallHandlers(fullChartPanel, chartHandlers(false));
        ShowControl(fullChartPanel, false);
        fullVolumePanel = BindControl(*this, "FullVolumePanel");
        InstallHandlers(fullVolumePanel, chartHandlers(true));
        ShowControl(fullVolumePanel, false);
        noDataLabel = BindAs<VC_Label>(*this, "NoDataLabel");
        ShowControl(noDataLabel, false);
        fullFilterPanel = BindControl(*this, "FullFilterPanel");
        ShowControl(fullFilterPanel, false);
    } else {
        bottomPanel = BindControl(*this, "BottomPanel");
    }
    trianglePanel = BindControl(*this, "TrianglePanel");
    ShowControl(trianglePanel, false);
    seperatePanel = BindControl(*this, "SeperatePanel");
    seperatePanel2 = BindControl(*this, "SeperatePanel2");
    numLabel = BindAs<VC_Label>(*this, "NumLabel");
    dateLabel = BindAs<VC_Label>(*this, "DateLabel");
    markLabel = BindAs<VC_Label>(*this, "MarkLabel");
    cardViewer = BindAs<VC_HTMLViewer>(*this, "CardViewer");
    groupPanel = BindControl(*this, "GroupPanel");
    InstallHandlers(groupPanel, [this](ControlHandlers& h) {
        h.OnMouseDown = [this](VC_Control*, int, int x, int) { OnBondStripDown(x); };
        h.OnPaint = [this](VC_Control* panel) { DrawBondStrip(panel); };
    });
    groupButton = BindAs<VC_Button>(*this, "GroupButton");
    xPanel = BindControl(*this, "XPanel");
    yPanel = BindControl(*this, "YPanel");
    xLabel = BindAs<VC_Label>(*this, "XLabel");
    yLabel = BindAs<VC_Label>(*this, "YLabel");
    nameLabel = BindAs<VC_Label>(*this, "NameLabel");
    funcSelectButton = BindAs<VC_Button>(*this, "FuncSelectButton");
    OnControlClick(funcSelectButton, [this](VC_Control*) { OnFuncSelectClick(); });
    funcOpenButton = BindAs<VC_Button>(*this, "FuncOpenButton");
    funcListBox = BindAs<VC_Listbox>(*this, "FuncListBox");
    InstallHandlers(funcListBox, [this](ControlHandlers& h) { h.OnMouseDown = [this](VC_Control*, int, int, int) { OnFuncListDown(); }; });
    startEdit = BindControl(*this, "StartEdit");
    endEdit = BindControl(*this, "EndEdit");
    editLabel = BindControl(*this, "EditLabel");
    filterPanel = BindControl(*this, "FilterPanel");
    // The buttons stay hidden: DrawFuncStrip stamps their image at the scrolled positions, and
    // OnFuncStripUp finds the pressed one by arithmetic over funcButtonSlots.
    for (int i = 0; i < FunctionCount(); ++i) {
        VC_Button* button = BindAs<VC_Button>(*this, "FuncButton" + std::to_string(i));
        funcButtons[static_cast<std::size_t>(i)] = button;
        OnControlClick(button, [this](VC_Control* clicked) { SelectLowerFunction(clicked); });
        ShowControl(button, false);
    }
    funcPanel = BindControl(*this, "FuncPanel");
    InstallHandlers(funcPanel, [this](ControlHandlers& h) {
        h.OnMouseDown = [this](VC_Control*, int, int x, int y) { OnFuncStripDown(x, y); };
        h.OnMouseMove = [this](VC_Control*, int x, int y) { OnFuncStripMove(x, y); };
        h.OnMouseUp = [this](VC_Control*, int, int x, int y) { OnFuncStripUp(x, y); };
        h.OnPaint = [this](VC_Control* panel) { DrawFuncStrip(panel); };
    });
    // Never shown: this bar only holds the strip's scroll offset, which the drag, the arrows, the
    // painting and the hit test all share.
    scrollBar3 = BindAs<VC_Scrollbar>(*this, "ScrollBar3");
    ShowControl(scrollBar3, false);
    leftButton = BindAs<VC_Button>(*this, "LeftButton");
    OnControlClick(leftButton, [this](VC_Control* button) { OnStripLeftClick(button); });
    ShowControl(leftButton, false);
    rightButton = BindAs<VC_Button>(*this, "RightButton");
    OnControlClick(rightButton, [this](VC_Control* button) { OnStripRightClick(button); });
    ShowControl(rightButton, false);
    // The casts are needed because the braced list must have a single element type, and the
    // members have several.
    for (VC_Control* hidden : { static_cast<VC_Control*>(numLabel), static_cast<VC_Control*>(dateLabel),
             static_cast<VC_Control*>(markLabel), static_cast<VC_Control*>(groupButton), xPanel, yPanel,
             static_cast<VC_Control*>(xLabel), static_cast<VC_Control*>(yLabel), static_cast<VC_Control*>(nameLabel),
             static_cast<VC_Control*>(funcListBox) })
        ShowControl(hidden, false);

    // The drawing and the arithmetic below read these without a test: a layout without one of
    // them is refused here, with the names it lacks.
    std::vector<std::pair<std::string, const VC_Control*>> required { { "ScrollBar0", scrollBar0 },
        { "BgPanel", bgPanel }, { "ChartPanel", chartPanel }, { "VolumePanel", volumePanel },
        { "SeperatePanel", seperatePanel }, { "SeperatePanel2", seperatePanel2 }, { "NumLabel", numLabel },
        { "DateLabel", dateLabel }, { "MarkLabel", markLabel }, { "GroupPanel", groupPanel },
        { "GroupButton", groupButton }, { "XPanel", xPanel }, { "YPanel", yPanel }, { "XLabel", xLabel },
        { "YLabel", yLabel }, { "NameLabel", nameLabel }, { "StartEdit", startEdit }, { "EndEdit", endEdit },
        { "EditLabel", editLabel }, { "FilterPanel", filterPanel }, { "FuncSelectButton", funcSelectButton },
        { "FuncOpenButton", funcOpenButton }, { "FuncListBox", funcListBox }, { "FuncPanel", funcPanel },
        { "ScrollBar3", scrollBar3 }, { "LeftButton", leftButton }, { "RightButton", rightButton },
        { "SubDescriptionViewer0", descriptionViewers[0] }, { "SubDescriptionViewer1", descriptionViewers[1] },
        { "CardViewer", cardViewer } };
    // Only the controls of the edition in use are demanded, so a layout need not carry the panels
    // of the other one.
    if (m_induction) {
        required.insert(required.end(), { { "FullChartPanel", fullChartPanel }, { "FullVolumePanel", fullVolumePanel },
                                            { "NoDataLabel", noDataLabel }, { "FullFilterPanel", fullFilterPanel },
                                            { "TriggerListBox", triggerListBox } });
    } else {
        required.push_back({ "BottomPanel", bottomPanel });
    }
    // All missing names are gathered before refusing, joined by commas, so one attempt reports
    // every gap in the layout.
    std::string missing;
    for (const auto& [name, control] : required) {
        if (!control)
            missing += (missing.empty() ? "" : ", ") + name;
    }
    if (!missing.empty()) {
        RefuseCreate("the layout lacks " + missing);
        return;
    }

    // Set only past the check above, so a refused tab never reaches the layout arithmetic, which
    // reads the controls without testing them.
    bound = true;
    // The anchor has to be in the context before CreateFor receives it.
    context.anchor = GetLayout().FindObject("BgPanel");
    CMessageBoxUI::CreateFor(*this, context);
    for (VC_Control* panel : { chartPanel, volumePanel, fullChartPanel, fullVolumePanel })
        AddWheelHandler(panel, scrollBar0);
}

void CBChartTab::OnClose()
{
    bondStrategy = nullptr;
    bondPreset = nullptr;
    ReleaseBondStream();
    listHold.Reset();
    // The viewers borrow the documents only while they draw or parse, so none is shown now.
    for (auto& document : infoDocuments)
        document.reset();
    CustomUI::OnClose();
}

// Places everything from the foot upwards: the filter strip at the bottom, the function strip
// above it, then the two charts share what is left. The order matters, since each step reads
// positions set by an earlier one. Bar width, scales and strip slots come last because they depend
// on the final sizes.
void CBChartTab::OnResize(int width, int height)
{
    if (!bound)
        return;
    int designWidth = 0;
    int designHeight = 0;
    // The panel's hint carries the design size as two numbers, for instance "1200 800", which the
    // relayout receives together with the new size.
    std::sscanf(bgPanel->GetHint().c_str(), "%d %d", &designWidth, &designHeight);
    // The layout's own position is read before the relayout and put back after the origin is
    // cleared, so a resize does not move the tab.
    int x = 0, y = 0;
    GetLayout().GetPosition(x, y);
    RelayoutFromLayout(width, height, designWidth, designHeight);
    GetLayout().ClearOrigin();
    GetLayout().SetPosition(x, y);
    bgPanel->SetBounds(bgPanel->GetLeft(), bgPanel->GetTop(), width, height);
    if (!scrollBar0 || !chartPanel || !volumePanel || !filterPanel || !funcPanel)
        return;

    seperatePanel2->SetHeight(bgPanel->GetHeight());
    cardViewer->SetHeight(seperatePanel2->GetHeight());
    if (triggerListBox) {
        // The trigger rows stand at the foot of the card's column, and the card (which scrolls)
        // ends above them, so its last lines never run on under the rows.
        triggerListBox->SetTop(std::min(triggerListBox->GetTop(), Bottom(bgPanel) - triggerListBox->GetHeight()));
        cardViewer->SetHeight(std::max(triggerListBox->GetTop() - cardViewer->GetTop(), 0));
    }
    filterPanel->SetTop(Bottom(bgPanel) - filterPanel->GetHeight());
    if (fullFilterPanel)
        fullFilterPanel->SetTop(filterPanel->GetTop());
    // Centres the row on the filter strip by the start edit's height: a strip 40 high and an edit
    // 24 high give an offset of 8. The scroll bar, the label and both edits share this top.
    const int editRow = filterPanel->GetTop() + (filterPanel->GetHeight() - startEdit->GetHeight()) / 2;
    for (VC_Control* control : { static_cast<VC_Control*>(scrollBar0), editLabel, endEdit, startEdit })
        control->SetTop(editRow);
    funcPanel->SetTop(filterPanel->GetTop() - funcPanel->GetHeight());
    const int arrowTop = funcPanel->GetTop() + (funcPanel->GetHeight() - leftButton->GetHeight()) / 2;
    leftButton->SetTop(arrowTop);
    rightButton->SetTop(arrowTop);

    const int separator = seperatePanel->GetHeight();
    // The height left for both charts once the three separator gaps, the header row and the x
    // label's row are taken off. The x panel's height stays free between the volume panel and the
    // function strip.
    const int free = funcPanel->GetTop() - chartPanel->GetTop() - 3 * separator - xPanel->GetHeight()
        - funcSelectButton->GetHeight();
    // Two fifths go to the main chart and three to the sub-charts: 500 free pixels give 200 and
    // 300. Integer division may leave a pixel over, and the floor of 1 keeps a height positive in
    // a very low window.
    chartPanel->SetHeight(std::max(2 * free / 5, 1));
    volumePanel->SetHeight(std::max(3 * free / 5, 1));
    if (fullVolumePanel)
        fullVolumePanel->SetHeight(volumePanel->GetHeight());
    // The full-width chart may start at another top but ends at the normal chart's bottom, so the
    // separator and header below fit both layouts.
    if (fullChartPanel)
        fullChartPanel->SetHeight(std::max(Bottom(chartPanel) - fullChartPanel->GetTop(), 1));
    seperatePanel->SetTop(Bottom(chartPanel) + separator);
    // The separator stands one gap below the chart and the header two gaps below the separator's
    // top, which uses up the three gaps taken off `free`.
    const int header = seperatePanel->GetTop() + 2 * separator;
    for (VC_Control* control : { static_cast<VC_Control*>(funcSelectButton), static_cast<VC_Control*>(groupButton), groupPanel })
        control->SetTop(header);
    const int area = header + funcSelectButton->GetHeight();
    descriptionViewers[1]->SetTop(area);
    volumePanel->SetTop(area);
    if (fullVolumePanel)
        fullVolumePanel->SetTop(area);
    funcOpenButton->SetTop(header + (funcSelectButton->GetHeight() - funcOpenButton->GetHeight()) / 2);
    funcListBox->SetTop(area);
    // Exactly as high as its rows, so the opened list neither scrolls nor leaves an empty foot.
    funcListBox->SetHeight(funcListBox->RowCount() * funcListBox->GetItemHeight());

    // The width of a bar follows the chart's new width and must be known before the scales are
    // computed and the info line is rebuilt.
    SetBarWidthFromChart();
    ComputeChartScales();
    RefreshInfoLine();

    // Lays the buttons end to end with a gap of a quarter arrow. With buttons 60 wide and an arrow
    // of 20 the slots start at 0, 65 and 130, and the strip is 195 long; a panel of 150 then
    // scrolls by up to 45.
    funcButtonSlots.clear();
    int stripLength = 0;
    for (int i = 0; i < FunctionCount(); ++i) {
        VC_Button* button = funcButtons[static_cast<std::size_t>(i)];
        if (!button)
            continue;
        funcButtonSlots.push_back({ stripLength, button->GetWidth(), button });
        stripLength += button->GetWidth() + leftButton->GetWidth() / 4;
    }
    scrollBar3->SetMax(std::max(stripLength - funcPanel->GetWidth(), 0));
    scrollBar3->SetMin(0);
    scrollBar3->SetPosition(0);
    AttachFuncStrip();
    if (m_induction)
        ApplyLayoutMode();
    else if (pageFrame && pageFrame->GetOpenedStock())
        RebuildBondItemsKeepingPick();
}

// BuildBondItems makes the tabs anew, so the old code is copied first and restored only if one of
// the new tabs still carries it. Otherwise the choice made by the rebuild stands.
void CBChartTab::RebuildBondItemsKeepingPick()
{
    // The tabs stand from the strip's right end, which moves with the size; the bond picked from
    // the strip stays picked.
    const std::string picked = bondCode;
    BuildBondItems();
    const bool listed = std::any_of(bondItems.begin(), bondItems.end(), [&](const CBListItem& item) { return item.code == picked; });
    if (picked.empty() || !listed)
        return;
    bondCode = picked;
    for (CBListItem& item : bondItems)
        item.selected = item.code == bondCode;
}

// Chooses between the signal edition's two layouts. The normal one, with card and trigger rows,
// needs both a symbol and an opened bond code; in all other cases the full-width panels show. Does
// nothing in the analysis tab.
void CBChartTab::ApplyLayoutMode()
{
    if (!m_induction || !bgPanel || !filterPanel || !fullFilterPanel)
        return;
    bool normal = false;
    if (!Symbol().empty()) {
        RebuildBondItemsKeepingPick();
        normal = !OpenedBondCode().empty();
    } else {
        noDataLabel->SetCaption(GetString(kNoStockText));
    }
    // Visibility is switched before anything is measured, because ShownChartPanel, and through it
    // the info line's width and the bar width, goes by which panel is visible.
    ShowControl(chartPanel, normal);
    ShowControl(volumePanel, normal);
    ShowControl(fullChartPanel, !normal);
    ShowControl(fullVolumePanel, !normal);
    ShowControl(cardViewer, normal);
    ShowControl(seperatePanel2, normal);
    // The trigger rows belong to the card's column.
    ShowControl(triggerListBox, normal);
    ShowControl(filterPanel, normal);
    ShowControl(fullFilterPanel, !normal);
    VC_Control* strip = normal ? filterPanel : fullFilterPanel;
    // With the card showing, the separator stops at the card column's edge; without it, it runs
    // across the whole background.
    seperatePanel->SetWidth(normal ? seperatePanel2->GetLeft() - bgPanel->GetLeft() : bgPanel->GetWidth());
    scrollBar0->SetWidth(strip->GetWidth());
    // The info line above the chart spans the chart that shows.
    if (VC_Control* chart = ShownChartPanel())
        descriptionViewers[0]->SetWidth(chart->GetLeft() + chart->GetWidth() - descriptionViewers[0]->GetLeft());
    // The function strip ends one arrow's width before the right end of the filter strip in use,
    // leaving room for the right arrow that is placed there next.
    funcPanel->SetWidth(strip->GetLeft() + strip->GetWidth() - funcPanel->GetLeft() - rightButton->GetWidth());
    rightButton->SetLeft(funcPanel->GetLeft() + funcPanel->GetWidth());
    // The strip's width has just changed, so the range set by OnResize no longer fits. The last
    // slot's end plus one gap equals the full strip length counted there: a slot at 130, 60 wide,
    // with a gap of 5 gives 195.
    int maximum = 0;
    if (!funcButtonSlots.empty()) {
        const FuncButtonSlot& last = funcButtonSlots.back();
        maximum = std::max(last.x + last.width + leftButton->GetWidth() / 4 - funcPanel->GetWidth(), 0);
    }
    scrollBar3->SetMax(maximum);
    scrollBar3->SetMin(0);
    scrollBar3->SetPosition(0);
    AttachFuncStrip();
    SetBarWidthFromChart();
    SyncScrollBar();
}

// Falls back to the normal panel when neither is visible, as while the tab is hidden, so callers
// can still measure a width. The result is null only if the normal panel was never bound.
VC_Control* CBChartTab::ShownChartPanel() const
{
    if (chartPanel && chartPanel->IsVisible())
        return chartPanel;
    if (m_induction && fullChartPanel && fullChartPanel->IsVisible())
        return fullChartPanel;
    return chartPanel;
}

void CBChartTab::SetBarWidthFromChart()
{
    // The analysis tab always measures the normal chart.
    VC_Control* chart = m_induction ? ShownChartPanel() : chartPanel;
    // With no visible bars in the window the previous width is kept.
    if (chart && window.Visible() > 0)
        barWidth = window.CellWidth(static_cast<float>(chart->GetWidth()));
}

void CBChartTab::SyncScrollBar()
{
    if (!scrollBar0)
        return;
    // The range is set before the position, so that the position is given against the window's
    // current range and not the one before it.
    scrollBar0->SetMin(0);
    scrollBar0->SetMax(window.Maximum());
    scrollBar0->SetPosition(window.Position());
}

// Zooms the bar window, then brings along what depends on it in order: bar width, scroll bar,
// scales. The mouse move comes last because the crosshair's position is worked out from the new
// width and price range; it does nothing while no bar is picked.
void CBChartTab::OnWheel(VC_Control* region, int x, int y, float steps)
{
    if (bars.empty())
        return;
    window.Wheel(steps);
    SetBarWidthFromChart();
    SyncScrollBar();
    scrollHeld = true;
    ComputeChartScales();
    (void)region;
    OnChartMouseMove(x, y);
}

void CBChartTab::OnBarScroll()
{
    if (!scrollBar0)
        return;
    window.ScrollTo(scrollBar0->GetPosition());
    // The window may settle on another position than the bar asked for, so the bar is set to what
    // the window really took.
    scrollBar0->SetPosition(window.Position());
    // The hold ends once the window is back at its last position; anywhere before it, the position
    // counts as chosen by the user.
    scrollHeld = window.Position() < window.Maximum();
    ComputeChartScales();
}

// Turns the stored cursor x into a slot of the window and switches the crosshair on. When the
// window finds no bar under the cursor, the earlier pick stays as it was.
void CBChartTab::PickCursorBar()
{
    VC_Control* chart = ShownChartPanel();
    if (bars.empty() || window.Visible() <= 0 || !chart)
        return;
    const std::optional<int> pick = window.Pick(cursorX, static_cast<float>(chart->GetWidth()));
    if (!pick)
        return;
    cursorIndex = *pick;
    UpdateCursorBar();
    cursorActive = true;
    scrollHeld = true;
}

// Refreshes labels and crosshair for the picked slot. `cursorIndex` counts from the window's left
// edge and `cursorBar` from the first bar of all: position 40 and slot 7 name bar 47. A slot
// beyond the bars changes nothing.
void CBChartTab::UpdateCursorBar()
{
    const int index = window.Position() + cursorIndex;
    if (index < 0 || index >= static_cast<int>(bars.size()))
        return;
    cursorBar = index;
    const CBBarRecord& bar = bars[static_cast<std::size_t>(index)];
    yLabel->SetCaption(GetString(kPriceText, static_cast<double>(bar.close)));
    const std::string& date = bar.dateLabel2;
    xLabel->SetCaption(date.size() < kLabelDateCut ? date : date.substr(kLabelDateSkip));
    // The middle of the bar's cell: slot 7 with cells 8 wide gives 60.
    crosshairX = static_cast<int>((static_cast<float>(cursorIndex) + 0.5f) * barWidth);
    const float range = scales.priceTop - scales.priceBottom;
    VC_Control* chart = ShownChartPanel();
    // Maps the close onto the chart's height, measured down from the top price. With a range of 90
    // to 110, a close of 105 and a height of 400 the line stands at 100. An empty range would
    // divide by zero, hence the 0.
    crosshairY = range != 0 && chart
        ? static_cast<int>((scales.priceTop - bar.close) * static_cast<float>(chart->GetHeight()) / range)
        : 0;
}

// Works as a switch: with a crosshair on, the double click drops it, releases the scroll hold and
// returns the info line to no particular bar (-1); otherwise it picks the bar under the cursor.
void CBChartTab::OnChartDoubleClick(int x, int y)
{
    if (cursorActive) {
        cursorActive = false;
        scrollHeld = false;
        cursorBar = -1;
        RefreshInfoLine();
        return;
    }
    cursorX = static_cast<float>(x);
    cursorY = static_cast<float>(y);
    PickCursorBar();
}

void CBChartTab::OnChartMouseMove(int x, int y)
{
    if (!cursorActive)
        return;
    cursorX = static_cast<float>(x);
    cursorY = static_cast<float>(y);
    PickCursorBar();
}

// Clears the bond's part of the bars and the tab's own quote figures together, so that nothing of
// the former bond remains beside the next one. The `::` is needed because the member hides the
// free function of the same name.
void CBChartTab::ClearBondData()
{
    ::ClearBondData(bars);
    bondQuoteOpen = bondQuoteHigh = bondQuoteLow = bondQuotePrice = 0;
    bondQuoteVolume = 0;
}

// ---- the bond strip -------------------------------------------------------------------------

void CBChartTab::DrawBondStrip(VC_Control* panel)
{
    if (!groupButton || !panel)
        return;
    // A single hidden button serves as the stamp for all tabs, so its pressed state must be set
    // for each tab before it is stamped.
    for (const CBListItem& item : bondItems) {
        groupButton->SetDown(item.selected);
        Painter().Stamp(*groupButton, panel->GetLeft() + item.x, groupButton->GetTop(), &item.name, nullptr);
    }
}

void CBChartTab::OnBondStripDown(int x)
{
    // A press beside every tab picks nothing: the bond shown keeps its tab highlighted.
    const auto hit = std::find_if(bondItems.begin(), bondItems.end(),
        [x](const CBListItem& item) { return item.x < x && x < item.x + item.width; });
    if (hit == bondItems.end())
        return;
    const std::string old = bondCode;
    // Compared by address and not by code, so exactly one tab lights up even if two carried the
    // same code.
    for (CBListItem& item : bondItems)
        item.selected = &item == &*hit;
    bondCode = hit->code;
    // Pressing the tab already shown ends here, which keeps its data and its stream.
    if (bondCode == old)
        return;
    if (!m_induction)
        ClearBondData();
    else
        bondStrategy = nullptr;
    ReleaseBondStream();
    bondSubscription.clear();
    // The card's step rebuilds the bars, and the rebuild asks for the new bond's candles: asked here
    // too, they would go twice.
    chain.bondSummary = 0.1f;
}

// ---- the function strip and list --------------------------------------------------------------

void CBChartTab::AttachFuncStrip()
{
    // A strip longer than its panel follows a drag; one that fits has nothing to move. The bar is
    // attached first in both cases, so that letting it go leaves it its new range.
    if (!scrollBar3)
        return;
    UI_ScrollCtrl& scroller = GetScrollCtrl();
    scroller.Attach(scrollBar3, false);
    if (scrollBar3->GetMax() <= 0)
        scroller.Attach(nullptr, false);
}

void CBChartTab::OnFuncStripDown(int x, int y)
{
    GetScrollCtrl().OnPointerDown(x, y);
}

void CBChartTab::OnFuncStripMove(int x, int y)
{
    GetScrollCtrl().OnPointerMove(x, y);
}

// A release counts as a click only if the pointer moved no further than the drag threshold;
// otherwise it just ends the scroll. The release is passed to the scroller first in both cases.
void CBChartTab::OnFuncStripUp(int x, int y)
{
    UI_ScrollCtrl& scroller = GetScrollCtrl();
    scroller.OnPointerUp(x, y);
    if (scroller.GetMoved() > DragThresholdY)
        return;
    const int shift = scrollBar3 ? scrollBar3->GetPosition() : 0;
    for (const FuncButtonSlot& slot : funcButtonSlots) {
        // Slots are stored unscrolled: one at 200, 60 wide, stands at 50 when the strip is shifted
        // by 150, and takes presses from 51 to 109. DrawFuncStrip applies the same shift, so
        // picture and hit test agree.
        const int left = slot.x - shift;
        if (left < x && x < left + slot.width) {
            SelectLowerFunction(slot.button);
            return;
        }
    }
}

void CBChartTab::DrawFuncStrip(VC_Control* panel)
{
    if (!panel)
        return;
    const int shift = scrollBar3 ? scrollBar3->GetPosition() : 0;
    // A shown arrow covers the strip's end: a button reaching under it is left out, so that no
    // caption stands cut under the arrow.
    const int from = leftButton && leftButton->IsVisible() ? ControlRight(leftButton) - panel->GetLeft() : 0;
    const int to = rightButton && rightButton->IsVisible() ? rightButton->GetLeft() - panel->GetLeft() : panel->GetWidth();
    for (const FuncButtonSlot& slot : funcButtonSlots) {
        const int left = slot.x - shift;
        if (!slot.button || left < from || left + slot.width > to)
            continue;
        const int top = panel->GetTop() + (panel->GetHeight() - slot.button->GetHeight()) / 2;
        Painter().Stamp(*slot.button, panel->GetLeft() + left, top, nullptr, nullptr);
    }
}

// The member hides the free function of the same name, so without the `::` the call would look for
// a member taking three arguments.
void CBChartTab::UpdateStripArrows()
{
    ::UpdateStripArrows(scrollBar3, leftButton, rightButton);
}

// Jumps straight to the strip's start and hides the arrow, as nothing is left to scroll on that
// side. The right arrow does the same for the end.
void CBChartTab::OnStripLeftClick(VC_Control* button)
{
    if (scrollBar3)
        scrollBar3->SetPosition(0);
    ShowControl(button, false);
}

void CBChartTab::OnStripRightClick(VC_Control* button)
{
    if (scrollBar3)
        scrollBar3->SetPosition(scrollBar3->GetMax());
    ShowControl(button, false);
}

// Raises all buttons and presses the given one, so at most one is down. The function number comes
// from the button's hint, not from its place in the strip, so the two may differ.
void CBChartTab::SelectLowerFunction(VC_Control* button)
{
    bool matched = false;
    for (VC_Button* candidate : funcButtons) {
        if (!candidate)
            continue;
        candidate->SetDown(false);
        if (candidate == button) {
            candidate->SetDown(true);
            lowerFunction = std::atoi(candidate->GetHint().c_str());
            matched = true;
        }
    }
    if (matched)
        RefreshInfoLine();
}

// The reverse of SelectLowerFunction: finds the place of the button whose hint holds the number.
// It returns 0 when none matches, so a result of 0 does not prove a match.
int CBChartTab::FindFunctionButton(int function) const
{
    for (int i = 0; i < FunctionCount(); ++i) {
        const VC_Button* button = funcButtons[static_cast<std::size_t>(i)];
        if (!button)
            return 0;
        if (std::atoi(button->GetHint().c_str()) == function)
            return i;
    }
    return 0;
}

// The open button's pressed state is the record of whether the list is open; the list's visibility
// simply follows it.
void CBChartTab::OnFuncSelectClick()
{
    funcOpenButton->SetDown(!funcOpenButton->IsDown());
    ShowControl(funcListBox, funcOpenButton->IsDown());
}

void CBChartTab::OnFuncListDown()
{
    const int row = funcListBox->GetRowIndex();
    // Here the row itself is the function number, unlike the lower strip's hints. A press beside
    // the rows keeps the current choice but still closes the list.
    if (row >= 0 && row < funcListBox->RowCount() && row < FunctionCount()) {
        upperFunction = row;
        funcSelectButton->SetCaption(ListRowText(funcListBox, row));
    }
    funcOpenButton->SetDown(false);
    ShowControl(funcListBox, false);
}

void CBChartTab::DrawTriggerRow(VC_Listbox& list, int row, const Rect& cell)
{
    const auto& items = list.GetItems();
    if (row < 0 || row >= static_cast<int>(items.size()))
        return;
    Canvas& canvas = list.GetCanvas();
    const std::string& text = items[static_cast<std::size_t>(row)];
    // Odd rows hold the answers: "Y" is drawn red, "N" green and other text white, left-aligned
    // and centred on the row's height. Even rows are written with the style and pen position the
    // canvas already has.
    if (row % 2 == 1) {
        TextStyle font = list.GetFont();
        font.hAlign = TextStyle::AlignLeft;
        font.vAlign = TextStyle::VAlignCentre;
        font.textColor = text == "Y" ? ColorF { 0.882f, 0.231f, 0.231f, 1.0f }
            : text == "N"            ? ColorF { 0.192f, 0.663f, 0.192f, 1.0f }
                                     : ColorF { 1.0f, 1.0f, 1.0f, 1.0f };
        canvas.SetTextStyle(font);
        canvas.MoveTo(cell.left + list.GetTextPadding(), cell.top + list.GetItemHeight() / 2);
    }
    canvas.TextOut(text);
}
