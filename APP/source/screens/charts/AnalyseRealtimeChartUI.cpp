// The intraday chart tab: construction, the binding of the layout's controls, show, resize, the
// full-chart toggle, the lower-panel switch and the cross-hair's pointer handlers.
#include "screens/charts/AnalyseRealtimeChartUI.h"

#include "Plinth/html/HtmlDocument.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_ScrollbarButton.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "ui/StockPageHost.h"
#include "shell/StringPreset.h"
#include "stream/MatchTick.h"
#include "ui/ChartPainter.h"
#include "ui/ScreenControls.h"
#include "ui/TickListCells.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// The next frame: a countdown armed to run out at once.
constexpr float kArmSellBuy = 0.001f;

// The design size of the layout, from the background's hint ("width height").
void DesignSizeOf(const VC_Control* background, int& width, int& height)
{
    // Zeroed first, because a hint with a single number leaves the height unread. A zero width
    // sends OnResize to the base class's plain layout.
    width = height = 0;
    if (!background)
        return;
    std::istringstream in(background->GetHint());
    in >> width >> height;
}

template <typename Control>
Control* BindAs(UI& screen, const std::string& name, bool hide)
{
    // The cast gives null for a control of another type as well as for a null one, so whatever is
    // bound this way has to be tested before use.
    auto* control = dynamic_cast<Control*>(BindControl(screen, name));
    if (control && hide)
        control->Hide();
    return control;
}

int Bottom(const VC_Control* control)
{
    // A missing control counts as ending at 0.
    return control ? control->GetTop() + control->GetHeight() : 0;
}

} // namespace

AnalyseRealtimeChartUI::AnalyseRealtimeChartUI(StockPageHost& host)
    : AnalyseRealtimeChartUI(host, IntradayChartConfig::Listed())
{
}

// Only the host's address is kept, so the host has to outlive the tab.
AnalyseRealtimeChartUI::AnalyseRealtimeChartUI(StockPageHost& host, const IntradayChartConfig& chartConfig)
    : pageFrame(&host)
    , config(chartConfig)
{
    // Seconds below 0 mean that there is no live point; PointCount and ResetCursor go by this
    // sign.
    livePoint.seconds = -1;
    // The documents are made once here and released in OnClose; OnShow does not make them again.
    for (auto& document : cellDocuments)
        document = std::make_unique<HtmlDocument>();
    for (auto& document : netFundsDocuments)
        document = std::make_unique<HtmlDocument>();
}

// Defined in this file because unique_ptr needs the complete HtmlDocument to delete it, and the
// include above supplies it.
AnalyseRealtimeChartUI::~AnalyseRealtimeChartUI() = default;

void AnalyseRealtimeChartUI::SetPainter(ChartPainter* chartPainter)
{
    painter = chartPainter;
}

ChartPainter& AnalyseRealtimeChartUI::Painter() const
{
    // Setting a null painter brings the default one back.
    return painter ? *painter : DefaultChartPainter();
}

void AnalyseRealtimeChartUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    CMessageBoxUI::CreateFor(*this, context);

    // Each of these lambdas fills only its own slots, so one panel can take its pointer handlers
    // and its paint handler in two separate calls.
    const auto chartHandlers = [this](ControlHandlers& h) {
        h.OnMouseMove = [this](VC_Control* sender, int x, int y) { OnChartPointerMove(sender, x, y); };
        h.OnDoubleClick = [this](VC_Control* sender, int button, int x, int y) { OnChartDoubleClick(sender, button, x, y); };
    };
    const auto pricePaint = [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* panel) { DrawPriceChart(panel); }; };
    const auto volumePaint = [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* panel) { DrawVolumeChart(panel); }; };
    const auto click = [](VC_Control* control, std::function<void(VC_Control*)> handler) { OnControlClick(control, std::move(handler)); };

    // True as the last argument starts a control hidden. The full-chart panels then wait for
    // ArrangeLowerPanels and the lock button waits for the cross-hair.
    c.bgPanel = BindAs<VC_Control>(*this, "BgPanel", false);
    c.xPanel = BindAs<VC_Control>(*this, "XPanel", true);
    c.yPanel = BindAs<VC_Control>(*this, "YPanel", true);
    c.realBasePanel = BindAs<VC_Control>(*this, "RealBasePanel", false);
    // Bound only to be hidden; the pointer is not kept.
    BindAs<VC_Control>(*this, "MainLabel", true);
    c.realTimePanel = BindAs<VC_Control>(*this, "RealTimePanel", false);
    InstallHandlers(c.realTimePanel, chartHandlers);
    InstallHandlers(c.realTimePanel, pricePaint);
    c.shinePanel = BindAs<VC_Control>(*this, "ShinePanel", true);
    c.shineCenterPanel = BindAs<VC_Control>(*this, "ShineCenterPanel", true);
    BindAs<VC_Control>(*this, "DotPanel", true);
    BindAs<VC_Control>(*this, "DotPanel2", true);
    c.numLabel = BindAs<VC_Label>(*this, "NumLabel", true);
    c.dateLabel = BindAs<VC_Label>(*this, "DateLabel", true);
    c.markLabel = BindAs<VC_Label>(*this, "MarkLabel", true);
    c.xLabel = BindAs<VC_Label>(*this, "XLabel", true);
    c.yLabel = BindAs<VC_Label>(*this, "YLabel", true);
    c.realTimeVolumePanel = BindAs<VC_Control>(*this, "RealTimeVolumePanel", false);
    InstallHandlers(c.realTimeVolumePanel, volumePaint);
    c.fullButton = BindAs<VC_Button>(*this, "FullButton", false);
    click(c.fullButton, [this](VC_Control* sender) { ArrangeLowerPanels(sender); });
    c.fullBasePanel = BindAs<VC_Control>(*this, "FullBasePanel", true);
    c.fullRealPanel = BindAs<VC_Control>(*this, "FullRealPanel", true);
    // The full chart takes the same pointer and paint handlers as the normal one, so those methods
    // work for whichever panel calls them.
    InstallHandlers(c.fullRealPanel, chartHandlers);
    InstallHandlers(c.fullRealPanel, pricePaint);
    c.fullVolumePanel = BindAs<VC_Control>(*this, "FullVolumePanel", true);
    InstallHandlers(c.fullVolumePanel, volumePaint);
    // Limited by the configuration and by kMaxDayCheckBoxes alike. Boxes beyond the configured
    // count stay unbound, so loops over the whole array test each pointer.
    for (int i = 0; i < config.dayCheckBoxes && i < kMaxDayCheckBoxes; ++i) {
        auto*& box = c.todayCheckBoxes[static_cast<std::size_t>(i)];
        box = BindAs<VC_CheckBox>(*this, "TodayCheckBox" + std::to_string(i), false);
        click(box, [this](VC_Control*) { OnTodayCheckBox(); });
    }
    if (config.indexOverlays) {
        c.tseCheckBox = BindAs<VC_CheckBox>(*this, "TseCheckBox", false);
        c.otcCheckBox = BindAs<VC_CheckBox>(*this, "OtcCheckBox", false);
    }
    c.description = BindAs<VC_HTMLViewer>(*this, "Description", false);
    c.fivePricePanel = BindAs<VC_Control>(*this, "FivePricePanel", false);
    InstallHandlers(c.fivePricePanel, [this](ControlHandlers& h) {
        // Presses stop at the book.
        h.OnMouseDown = [](VC_Control*, int, int, int) { };
        h.OnPaint = [this](VC_Control* panel) { DrawFivePrice(panel); };
    });
    c.bookStamps.Bind(*this);
    c.bookStamps.panel = c.fivePricePanel;
    for (std::size_t i = 0; i < c.noDataLabels.size(); ++i)
        c.noDataLabels[i] = BindAs<VC_Label>(*this, "NoDataLabel" + std::to_string(i + 1), true);
    // Index 1 is NoDataLabel2. The loop above has to come first, or the stamps would receive a
    // pointer not yet bound.
    c.bookStamps.noDataLabel = c.noDataLabels[1];
    c.lockButton = BindAs<VC_Button>(*this, "LockButton", true);
    click(c.lockButton, [this](VC_Control*) { OnLockButton(); });
    c.modeButton = BindAs<VC_Button>(*this, "ModeButton", false);
    click(c.modeButton, [this](VC_Control*) { ApplyRangeMode(); });
    c.cdpButton = BindAs<VC_Button>(*this, "CdpButton", false);
    click(c.cdpButton, [this](VC_Control*) { OnCdpButton(); });
    // A configuration without lower panels leaves these pointers unbound, and the arranging code
    // below tests them one by one.
    if (config.lowerPanels) {
        c.bigBasePanel = BindAs<VC_Control>(*this, "BigBasePanel", false);
        c.bigPanel = BindAs<VC_Control>(*this, "BigPanel", false);
        InstallHandlers(c.bigPanel, chartHandlers);
        InstallHandlers(c.bigPanel, [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* panel) { DrawBigPanel(panel); }; });
        c.largeNameLabel = BindAs<VC_HTMLViewer>(*this, "LargeNameLabel", true);
        c.netFundsPanel = BindAs<VC_Control>(*this, "NetFundsPanel", false);
        InstallHandlers(c.netFundsPanel, chartHandlers);
        InstallHandlers(c.netFundsPanel, [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* panel) { DrawNetFundsPanel(panel); }; });
        for (std::size_t i = 0; i < c.funcButtons.size(); ++i) {
            c.funcButtons[i] = BindAs<VC_Button>(*this, "FuncButton" + std::to_string(i), false);
            click(c.funcButtons[i], [this](VC_Control* sender) { SelectLowerPanel(sender); });
        }
    }
    c.detailBasePanel = BindAs<VC_Control>(*this, "DetailBasePanel", false);
    c.detailListBox = BindAs<VC_Listbox>(*this, "DetailListBox", false);
    if (c.detailListBox) {
        InstallHandlers(c.detailListBox, [this](ControlHandlers& h) {
            h.OnDrawItem = [this](VC_Control* list, int cell, const Rect& rect) { DrawDetailCell(list, cell, rect); };
        });
        if (config.lowerPanels) {
            // The bar's arrows jump to the newest and the oldest tick.
            BindTickListJumps(*c.detailListBox, *this, [this] { OnDetailScrollTop(); }, [this] { OnDetailScrollBottom(); });
        }
        AddWheelScroll(c.detailListBox, c.detailListBox);
    }
    context.anchor = GetLayout().FindObject("BgPanel");
}

void AnalyseRealtimeChartUI::OnClose()
{
    for (auto& document : cellDocuments)
        document.reset();
    for (auto& document : netFundsDocuments)
        document.reset();
    CustomUI::OnClose();
}

// Scales the layout to the width, takes missing height out of the chart's column, then arranges
// the panels and rebuilds the time axis and the value range. The order matters, since each step
// reads sizes set by the one before.
void AnalyseRealtimeChartUI::OnResize(int width, int height)
{
    int designWidth = 0, designHeight = 0;
    DesignSizeOf(c.bgPanel, designWidth, designHeight);
    // Without a usable design size there is nothing to scale from, so the base class lays the tab
    // out.
    if (!c.bgPanel || designWidth <= 0 || width <= 0 || height <= 0) {
        CustomUI::OnResize(width, height);
        return;
    }
    RelayoutFromLayout(width, height, designWidth, designHeight);
    const float factor = static_cast<float>(width) / static_cast<float>(designWidth);
    // The scale follows the width alone. A 400 by 600 design shown at 800 by 1000 has a factor of
    // 2 and wants a height of 1200, so 200 are missing. Spare height gives a negative number,
    // which the method ignores.
    GiveShortfallToChart(static_cast<int>(std::lround(static_cast<float>(designHeight) * factor)) - height);
    // The background takes the real size before ArrangePanels runs, because that method measures
    // the tab's bottom edge from it.
    c.bgPanel->SetWidth(width);
    c.bgPanel->SetHeight(height);
    KeepAnchorAtOrigin(*this);
    ArrangePanels();
    timeAxisLabels = BuildTimeAxis(c.realTimePanel ? c.realTimePanel->GetWidth() : 0, config.daySeconds);
    ComputeValueRange();
    SetClientSize(c.bgPanel->GetWidth(), c.bgPanel->GetHeight());
}

// Takes missing height out of the chart's column: a chart 300 high with a shortfall of 200 gives
// up 150, and the other 50 are cut off at the bottom. It subtracts from the controls' present
// places, so it must follow a fresh relayout; run twice, it would shorten them twice.
void AnalyseRealtimeChartUI::GiveShortfallToChart(int shortfall)
{
    if (shortfall <= 0 || !c.realTimePanel)
        return;
    // The price chart keeps at least half its height; below that the tab is cut as it is.
    const int lift = std::min(shortfall, c.realTimePanel->GetHeight() / 2);
    // The edges are compared in design units, where controls drawn to the same line match exactly;
    // scaled values could differ by rounding.
    const int chartBottom = DesignInt("RealTimePanel", "Top") + DesignInt("RealTimePanel", "Height");
    const int chartRight = DesignInt("RealTimePanel", "Left") + DesignInt("RealTimePanel", "Width");
    const int tabBottom = DesignInt("BgPanel", "Top") + DesignInt("BgPanel", "Height");
    LayoutProject& layout = GetLayout();
    for (int i = 0; i < layout.GetCount(); ++i) {
        LayoutObject* object = layout.GetObject(i);
        VC_Control* control = object->GetControl();
        const std::string& name = object->GetName();
        // What starts at or beyond the chart's right edge stands beside it and keeps its place and
        // height.
        if (!control || DesignInt(name, "Left") >= chartRight)
            continue;
        const int top = DesignInt(name, "Top");
        // With the chart ending at 300 and the tab at 600, a control from 300 to 600 moves up, one
        // from 0 to 300 or from 0 to 600 shortens, and one ending at 250 stays as it is. The
        // background is left out because OnResize sets its height itself.
        const int bottom = top + DesignInt(name, "Height");
        // The chart and what ends with it, and the panels under the chart's column, shorten.
        if (top >= chartBottom)
            control->SetTop(control->GetTop() - lift);
        else if (bottom == chartBottom || (bottom == tabBottom && control != c.bgPanel))
            control->SetHeight(std::max(0, control->GetHeight() - lift));
    }
}

void AnalyseRealtimeChartUI::ArrangePanels()
{
    // Panels that reach the tab's end keep their top and are stretched or cut to the background's
    // bottom edge.
    const int bottom = Bottom(c.bgPanel);
    for (VC_Control* control : { c.bigBasePanel, c.detailBasePanel, static_cast<VC_Control*>(c.detailListBox) }) {
        if (control)
            control->SetHeight(bottom - control->GetTop());
    }
    // bigPanel and netFundsPanel are shown in turn, so both get the height measured from bigPanel.
    if (c.bigPanel) {
        const int height = bottom - c.bigPanel->GetTop();
        c.bigPanel->SetHeight(height);
        if (c.netFundsPanel)
            c.netFundsPanel->SetHeight(height);
    }
    // The day's check boxes stand right-aligned on the chart's right edge, a box's width apart.
    if (c.realTimePanel) {
        int right = c.realTimePanel->GetLeft() + c.realTimePanel->GetWidth();
        // The lowest index still moved: with 5 boxes and 2 of them right-aligned it is 3, so boxes
        // 4 and 3 are placed. The min keeps it from falling below 0 when fewer boxes exist than
        // are asked for.
        const int lastKept = config.dayCheckBoxes - std::min(config.dayCheckBoxes, RightAlignedDayBoxes());
        for (int k = config.dayCheckBoxes - 1; k >= lastKept; --k) {
            VC_CheckBox* box = c.todayCheckBoxes[static_cast<std::size_t>(k)];
            if (!box)
                continue;
            // The caption is measured when the box ticks.
            box->Tick();
            // Placed from right to left: with the edge at 500, a total width of 60 and a box width
            // of 16, this box starts at 440 and the next one ends at 424.
            box->SetLeft(right - box->GetTotalWidth());
            right = box->GetLeft() - box->GetWidth();
        }
    }
    if (c.fullBasePanel && c.bgPanel)
        c.fullBasePanel->SetHeight(c.bgPanel->GetHeight());
    if (c.fullRealPanel) {
        // Leaves room for xPanel and the full button below the chart. With the bottom at 600, a
        // strip of 20 and a button of 24, the chart ends at 556 and ArrangeLowerPanels puts the
        // row at 576, so it ends on the bottom edge.
        c.fullRealPanel->SetHeight(bottom - (c.xPanel ? c.xPanel->GetHeight() : 0) - c.fullRealPanel->GetTop()
            - (c.fullButton ? c.fullButton->GetHeight() : 0));
    }
    // Has to follow the sizing above, because the row of buttons and boxes is placed from those
    // heights.
    ArrangeLowerPanels(c.fullButton);
    SizeTickColumns();
}

void AnalyseRealtimeChartUI::SizeTickColumns()
{
    if (c.detailListBox)
        SizeTickListColumns(*c.detailListBox);
}

// Switches between the normal and the full chart by the full button's state and places the row
// beneath. The sender is not used, so a click and a resize can both run it.
void AnalyseRealtimeChartUI::ArrangeLowerPanels(VC_Control*)
{
    const int stripHeight = c.xPanel ? c.xPanel->GetHeight() : 0;
    int rowTop = 0;
    if (IsDown(c.fullButton) && c.fullRealPanel) {
        for (VC_Control* control : { c.realTimePanel, c.realTimeVolumePanel, c.bigPanel, c.netFundsPanel })
            ShowControl(control, false);
        ShowControl(c.fullBasePanel, true);
        c.fullRealPanel->Show();
        if (c.fullVolumePanel) {
            // The volume takes the bottom quarter of the full chart: in a panel 400 high from top
            // 0 it is 100 high and starts at 300.
            c.fullVolumePanel->SetHeight(c.fullRealPanel->GetHeight() / 4);
            c.fullVolumePanel->SetTop(Bottom(c.fullRealPanel) - c.fullVolumePanel->GetHeight());
            c.fullVolumePanel->Show();
        }
        rowTop = stripHeight + c.fullRealPanel->GetHeight() + c.fullRealPanel->GetTop();
    } else {
        ShowControl(c.realTimePanel, true);
        ShowControl(c.realTimeVolumePanel, true);
        // The full chart hid both lower panels; this brings back the chosen one and leaves the
        // choice as it was.
        SelectLowerPanel(ChosenLowerPanelButton());
        for (VC_Control* control : { c.fullBasePanel, c.fullRealPanel, c.fullVolumePanel })
            ShowControl(control, false);
        rowTop = c.realTimePanel ? stripHeight + c.realTimePanel->GetHeight() + c.realTimePanel->GetTop() : 0;
    }
    if (!c.fullButton)
        return;
    // The row of check boxes under the chart follows the chart's height.
    c.fullButton->SetTop(rowTop);
    for (VC_CheckBox* box : c.todayCheckBoxes) {
        if (box)
            box->SetTop(rowTop);
    }
    // Stays 0 when no index box is visible, so a day box at or right of 0 does not count as
    // crowded.
    int indexRight = 0;
    for (VC_CheckBox* box : { c.otcCheckBox, c.tseCheckBox }) {
        if (!box)
            continue;
        box->SetTop(rowTop);
        // The caption is measured when the box ticks.
        box->Tick();
        if (box->IsVisible())
            indexRight = std::max(indexRight, box->GetLeft() + box->GetTotalWidth());
    }
    // In a narrow chart the day's boxes do not fit beside the index boxes: they take a row of their
    // own below.
    const bool crowded = std::any_of(c.todayCheckBoxes.begin(), c.todayCheckBoxes.end(),
        [&](const VC_CheckBox* box) { return box && box->IsVisible() && box->GetLeft() < indexRight; });
    // One overlap moves the whole row of day boxes: with the index boxes ending at 180 and a
    // visible day box starting at 170, all of them drop by the button's height plus 2.
    if (crowded) {
        for (VC_CheckBox* box : c.todayCheckBoxes) {
            if (box)
                box->SetTop(rowTop + c.fullButton->GetHeight() + 2);
        }
    }
}

VC_Button* AnalyseRealtimeChartUI::ChosenLowerPanelButton() const
{
    // Any index but 1 means the first button. The result is null when that button was not bound,
    // which SelectLowerPanel accepts.
    return c.funcButtons[static_cast<std::size_t>(lowerPanelIndex == 1 ? 1 : 0)];
}

// Makes the two buttons act as a pair with one pressed, then shows the panel that goes with the
// choice.
void AnalyseRealtimeChartUI::SelectLowerPanel(VC_Control* button)
{
    VC_Button* first = c.funcButtons[0];
    VC_Button* second = c.funcButtons[1];
    // A null or foreign sender leaves the choice alone and only shows the panels again. The null
    // test comes first because an unbound button is null too and would match.
    if (button && (button == first || button == second)) {
        for (VC_Button* each : c.funcButtons) {
            if (each)
                each->SetDown(each == button);
        }
        // The money-flow panel chosen shows the running minute's flow at once.
        if (button == second && lowerPanelIndex != 1 && config.lowerPanels && !minutePoints.empty())
            sellBuyCountdown = kArmSellBuy;
        // Stored after the test above, which needs the old choice to arm the countdown only on a
        // real switch to the second panel.
        lowerPanelIndex = button == first ? 0 : 1;
    }
    ShowControl(c.bigPanel, lowerPanelIndex == 0);
    ShowControl(c.netFundsPanel, lowerPanelIndex == 1);
}

void AnalyseRealtimeChartUI::SetNoDataText(int textId)
{
    // Only the captions change; whether the labels show is left alone.
    const std::string text = GetString(textId);
    // The chain of the four labels: 4, 3, 1, 2.
    for (std::size_t index : { 3u, 2u, 0u, 1u }) {
        if (VC_Label* label = c.noDataLabels[index])
            label->SetCaption(text);
    }
}

// Each showing starts from an empty state: old points, rows, levels and cursor go first, then the
// text for missing data is chosen and the countdowns are armed. Hiding the tab resets nothing
// here.
void AnalyseRealtimeChartUI::OnShow(bool shown)
{
    CustomUI::OnShow(shown);
    if (!shown)
        return;
    blinkTimer1 = 0;
    blinkTimer2 = 1;
    cursorPixelX = cursorPixelY = -1;
    cursorOn = false;
    ShowControl(c.lockButton, false);
    bookSymbol.clear();
    rebuildPending = true;
    mk5Requested = mk30Requested = false;
    mk5Mark = mk30Mark = -1;
    mk5Countdown = mk30Countdown = 0;
    ema5Points.clear();
    ema30Points.clear();
    linesDay = QuoteDay();
    // A hidden tab hears no stock opened on another tab: the levels it holds may be another
    // stock's. The day candles asked below bring the shown stock's back.
    cdpAH = cdpNH = cdpCDP = cdpNL = cdpAL = 0;
    cdpDay.clear();
    // Replies to a hidden tab are not heard: the candles are judged afresh.
    dayCandlesDay.clear();
    dayCandlesAwaited = false;
    book.Clear();
    minutePoints.clear();
    ClearDetailRows();
    titlesReady = false;
    // With the stored minutes emptied as well, PointCount is back to 0.
    livePoint.seconds = -1;
    detailCountdown = sellBuyCountdown = 0;
    sellBuyMinute = -1;
    ticksDirty = true;
    if (c.description) {
        // The emptied text is applied at once, so the last information line does not stand until a
        // new one is built.
        c.description->documentText.clear();
        c.description->ApplyDocument(false, 0);
    }
    // The default text, which the tests below replace when there is no symbol or the quote is
    // invalid.
    SetNoDataText(kWaitingText);
    if (pageFrame->GetCurrentSymbol().empty()) {
        SetNoDataText(kNoDataText);
    } else if (pageFrame->quoteInvalid) {
        SetNoDataText(NoMinutesText());
    } else if (!pageFrame->matchTime.empty()) {
        UpdateFromQuote();
        // These were set to 0 above and are armed only when the quote has a match time. A tiny
        // positive value runs out almost at once, so the work is left to the countdown and not
        // done during the show.
        if (config.lowerPanels)
            detailCountdown = sellBuyCountdown = 0.001f;
        if (config.emaLines)
            mk5Countdown = mk30Countdown = 0.01f;
    }
    SelectLowerPanel(ChosenLowerPanelButton());
    timeAxisLabels = BuildTimeAxis(c.realTimePanel ? c.realTimePanel->GetWidth() : 0, config.daySeconds);
    // Armed whichever branch ran above, as the levels and candles were cleared in every case.
    dayKCountdown = 0.001f;
}

// Works as a toggle: with the cross-hair on, a double click ends it wherever the pointer is;
// otherwise it starts at the clicked point.
void AnalyseRealtimeChartUI::OnChartDoubleClick(VC_Control*, int, int x, int y)
{
    if (cursorOn) {
        ReleaseCursor();
        return;
    }
    // The position has to be stored before HitTestCursor, which takes no arguments of its own.
    pointerX = x;
    pointerY = y;
    cursorOn = true;
    // The lock button turns the cross-hair off again; it shows while there is one.
    ShowControl(c.lockButton, true);
    HitTestCursor();
}

void AnalyseRealtimeChartUI::OnChartPointerMove(VC_Control*, int x, int y)
{
    // Without a cross-hair a move is ignored and the stored position stays as it was.
    if (!cursorOn)
        return;
    pointerX = x;
    pointerY = y;
    HitTestCursor();
}

void AnalyseRealtimeChartUI::OnLockButton()
{
    ReleaseCursor();
}

void AnalyseRealtimeChartUI::ReleaseCursor()
{
    // The information line, the cells and the list go back to the newest minute with the cursor:
    // they kept the cursor's minute, after the close for good, with no cross-hair to say so.
    cursorOn = false;
    ShowControl(c.lockButton, false);
    // Works only with cursorOn already false, since ResetCursor returns at once while the
    // cross-hair is on. The list is filled after it, when the newest row has been chosen.
    ResetCursor();
    FillDetailList();
}

// Puts the cursor on the newest data and rebuilds the information line. With no stored minute, or
// while the cross-hair holds the cursor, nothing changes.
void AnalyseRealtimeChartUI::ResetCursor()
{
    if (minutePoints.empty() || cursorOn)
        return;
    // With five stored minutes and no live point the cursor goes to index 4; with a live point, -1
    // stands for it.
    cursorMinute = livePoint.seconds < 0 ? static_cast<int32_t>(minutePoints.size()) - 1 : -1;
    // An empty list gives -1, meaning no row.
    cursorDetailRow = static_cast<int32_t>(detailRows.size()) - 1;
    BuildInfoLine();
}

bool AnalyseRealtimeChartUI::IsChecked(const VC_CheckBox* box) const
{
    // An unbound box counts as unchecked, so callers need not know which boxes the configuration
    // has.
    return box && box->IsChecked();
}

bool AnalyseRealtimeChartUI::IsDown(const VC_Button* button) const
{
    return button && button->IsDown();
}

VC_Control* AnalyseRealtimeChartUI::ShownPricePanel() const
{
    // Goes by what is visible, not by the full button's state. The result is null when
    // realTimePanel is unbound and the full chart is not shown.
    if (c.fullRealPanel && c.fullRealPanel->IsVisible())
        return c.fullRealPanel;
    return c.realTimePanel;
}

// The plotting area starts below the taller of the information line and the mode button, plus half
// a label, and runs to the panel's bottom. A panel at top 100 and 400 high, with heights of 30, 24
// and 17, gives a top of 138 (17 / 2 is 8 in whole numbers) and a height of 362.
AnalyseRealtimeChartUI::ChartBox AnalyseRealtimeChartUI::PriceChartBox(const VC_Control& panel) const
{
    const int description = c.description ? c.description->GetHeight() : 0;
    const int mode = c.modeButton ? c.modeButton->GetHeight() : 0;
    const int label = c.numLabel ? c.numLabel->GetHeight() : 0;
    ChartBox box;
    box.top = static_cast<float>(panel.GetTop() + std::max(description, mode) + label / 2);
    box.height = static_cast<float>(panel.GetTop() + panel.GetHeight()) - box.top;
    return box;
}

float AnalyseRealtimeChartUI::MinuteX(int32_t seconds, float offset, float width) const
{
    // Spreads the day evenly over the width: second 5400 of a 16200-second day lands at 180 in a
    // width of 540. The panel's own left edge is not added, and daySeconds must not be 0.
    return (static_cast<float>(seconds) + offset) * width / static_cast<float>(config.daySeconds);
}

int AnalyseRealtimeChartUI::PointCount() const
{
    // The live point counts as one more after the stored minutes.
    return static_cast<int>(minutePoints.size()) + (livePoint.seconds >= 0 ? 1 : 0);
}

const MinutePoint& AnalyseRealtimeChartUI::PointAt(int index) const
{
    // With three stored minutes and a live point, index 3 gives the live point. Callers must stay
    // from 0 up to PointCount() - 1, as a higher index returns livePoint even when it is marked
    // absent. The reference points into minutePoints or livePoint, so it should not be held across
    // a change to them.
    return index < static_cast<int>(minutePoints.size()) ? minutePoints[static_cast<std::size_t>(index)] : livePoint;
}
