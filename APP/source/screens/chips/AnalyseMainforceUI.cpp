// The main-force tab: binding, the request stages, the replies and the page frame's notices, the rows
// and the data list, zoom and scrolling, and the layout.
#include "screens/chips/AnalyseMainforceUI.h"

#include "data/DataHubEvents.h"
#include "data/ChipsRecords.h"
#include "data/FundamentalsRecords.h"
#include "data/GameCenter.h"
#include "data/HolderRecords.h"
#include "data/KLineRecords.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/ControlHandlers.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/chips/ChipsListCells.h"
#include "screens/chips/ChipsTabSupport.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "ui/StockPageHost.h"
#include "shell/Countdown.h"
#include "shell/ShellEvents.h"
#include "ui/ChartPainter.h"
#include "ui/ControlGeometry.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"

#include <algorithm>
#include <cstdio>

namespace {

// A countdown of 0 is idle, so a stage is armed with a small positive time, which is used up by
// the next update.
constexpr float kNextFrame = 0.001f;
constexpr int kRequestCount = 999;
// This count only decides whether the candle request can be skipped. BuildRows takes a list from
// one candle up, so a stock with a short history still gets its rows once its reply is in.
constexpr int kFewestDays = 31;
// The order follows the Panel enum: OnCreate uses one index for the name, the panel number given
// to DrawPanel and the slot in the panels array.
constexpr const char* kPanelNames[3] = { "ForienerPanel", "CreditPanel", "SelfPanel" };

// The value cells, read as numbers; "-" for 0 in the list's own colour; the rule under the cell.
const SignedCellStyle kDataCells { 5, 0b11110, 0b11110, false, false };


} // namespace

AnalyseMainforceUI::AnalyseMainforceUI(StockPageHost& frame)
    : pageFrame(&frame)
{
}

AnalyseMainforceUI::~AnalyseMainforceUI() = default;

ChartPainter& AnalyseMainforceUI::Painter() const
{
    return m_painter ? *m_painter : DefaultChartPainter();
}

// A missing or hidden box counts as switched off, so its element is not drawn.
bool AnalyseMainforceUI::Switched(int check) const
{
    const VC_CheckBox* box = CheckBox(check);
    return box && box->IsVisible() && box->IsChecked();
}

// The top panel's width stands for all three: the window, the scales and the slot under the
// pointer are worked out from it, which keeps a day at the same x in each panel. Without the panel
// it is 0.
float AnalyseMainforceUI::TopWidth() const
{
    return panels[ForienerPanel] ? static_cast<float>(panels[ForienerPanel]->GetWidth()) : 0.0f;
}

void AnalyseMainforceUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    bgPanel = BindControl(*this, "BgPanel");
    leftBasePanel = BindControl(*this, "LeftBasePanel");
    rightBasePanel = BindControl(*this, "RightBasePanel");
    dataListBox = BindControlAs<VC_Listbox>(*this, "DataListBox");
    forienerBasePanel = BindControl(*this, "ForienerBasePanel");
    numLabel = BindControlAs<VC_Label>(*this, "NumLabel");
    lNumLabel = BindControlAs<VC_Label>(*this, "LNumLabel");
    dayLabel = BindControlAs<VC_Label>(*this, "DayLabel");
    noDataLabel = BindControlAs<VC_Label>(*this, "NoDataLabel");
    xPanel = BindControl(*this, "XPanel");
    xLabel = BindControlAs<VC_Label>(*this, "XLabel");
    titleLabel = BindControlAs<VC_Label>(*this, "TitleLabel");
    scrollBar = BindControlAs<VC_Scrollbar>(*this, "ScrollBar");
    // The number in the control's name is the Check value, so BitCheckBox0 is PriceCheck and
    // BitCheckBox6 is SelfPriceCheck. Reordering the enum needs the layout changed with it.
    for (std::size_t k = 0; k < checkBoxes.size(); ++k)
        checkBoxes[k] = BindControlAs<VC_CheckBox>(*this, "BitCheckBox" + std::to_string(k));
    for (std::size_t k = 0; k < infoBoxes.size(); ++k)
        infoBoxes[k] = BindControlAs<VC_HTMLViewer>(*this, "HTMLViewer" + std::to_string(k));
    // The labels and xPanel serve as stamps that the panels paint wherever they need them, so the
    // controls themselves stay hidden. OnResize takes its row height from forienerBasePanel.
    for (VC_Control* stamp : std::initializer_list<VC_Control*> { forienerBasePanel, numLabel, lNumLabel, dayLabel,
             noDataLabel, xPanel, xLabel })
        ShowControl(stamp, false);
    ShowInfoBoxes(false);
    for (std::size_t k = 0; k < panels.size(); ++k) {
        panels[k] = BindControl(*this, kPanelNames[k]);
        // k is captured by value because the handlers run long after the loop has ended. The
        // pointer handlers need no panel number, since the panels share one set of slots.
        InstallHandlers(panels[k], [this, k](ControlHandlers& h) {
            h.OnPaint = [this, k](VC_Control* panel) { DrawPanel(static_cast<int>(k), panel); };
            h.OnDoubleClick = [this](VC_Control*, int, int x, int y) { OnChartDoubleClick(x, y); };
            h.OnMouseMove = [this](VC_Control*, int x, int y) { OnChartMouseMove(x, y); };
        });
    }
    InstallHandlers(scrollBar, [this](ControlHandlers& h) { h.OnChange = [this](VC_Control*) { OnScrollBarChange(); }; });
    InstallHandlers(dataListBox, [this](ControlHandlers& h) {
        h.OnDrawItem = [this](VC_Control*, int cell, const Rect& rect) { DrawSignedCell(*dataListBox, cell, rect, kDataCells); };
        h.OnDrawHeader = [this](VC_Control*, int column, const Rect* rect, const char*) {
            if (rect)
                DrawTwoLineHeader(*dataListBox, column, *rect);
        };
    });
    context.anchor = GetLayout().FindObject("BgPanel");
    CMessageBoxUI::CreateFor(*this, context);
    if (dataListBox)
        AddWheelScroll(dataListBox, dataListBox);
    for (VC_Control* panel : panels)
        AddWheelHandler(panel, scrollBar);
}

void AnalyseMainforceUI::OnClose()
{
    rows.clear();
    CustomUI::OnClose();
}

void AnalyseMainforceUI::ShowInfoBoxes(bool show)
{
    for (VC_HTMLViewer* box : infoBoxes)
        ShowControl(box, show);
}

void AnalyseMainforceUI::OnShow(bool shown)
{
    CustomUI::OnShow(shown);
    if (!shown) {
        heldLists.Take();
        return;
    }
    // Hidden through a reset, the tab asks afresh whatever the hub holds from the day before.
    if (heldLists.ResetSince())
        reloadDue = true;
    // The chain starts at the candles even when the hub holds both lists, as Update passes a held
    // one on. Clearing the indicator countdown keeps a stage left from before from running ahead
    // of them.
    dayCountdown = kNextFrame;
    indicatorCountdown = 0;
    // With no rows the panels stamp the empty text until BuildRows has filled them again.
    rows.clear();
    crossX = crossY = -1;
    crosshairOn = false;
    ShowInfoBoxes(false);
    window.visibleCount = kInitialCount;
    // A page is a tenth of the panel's width in pixels: 600 gives 60.
    if (scrollBar)
        scrollBar->SetPageSize(static_cast<int>(TopWidth()) / 10);
    LineUpCheckBoxes((CheckBox(PriceCheck) && bgPanel ? CheckBox(PriceCheck)->GetLeft() - bgPanel->GetLeft() : 0) / 2);
    if (noDataLabel)
        noDataLabel->SetCaption(ChipsEmptyText(pageFrame->GetCurrentSymbol()));
}

void AnalyseMainforceUI::LineUpCheckBoxes(int gap)
{
    for (VC_CheckBox* box : checkBoxes) {
        if (box)
            box->Tick();
    }
    // Each box is placed from the one before it, so the calls must run from left to right. With
    // PriceCheck at 20 and 80 wide, Line5Check 70 wide and a gap of 10, Line5Check goes to 110 and
    // Line20Check to 190.
    const auto after = [&](int previous, int next) {
        VC_CheckBox* before = CheckBox(previous);
        VC_CheckBox* box = CheckBox(next);
        if (before && box)
            box->SetLeft(before->GetLeft() + before->GetTotalWidth() + gap);
    };
    after(PriceCheck, Line5Check);
    after(Line5Check, Line20Check);
    after(CreditPriceCheck, CreditBarsCheck);
    after(SelfPriceCheck, SelfBarsCheck);
}

void AnalyseMainforceUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    GameCenter* hub = CurrentHub();
    if (!hub)
        return;
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    if (RunsOut(dayCountdown, seconds)) {
        // Held candles, or no stock at all, hand over to the indicator stage without a request.
        // Otherwise the chain waits, and the reply in OnEvent arms the next stage.
        if (symbol.empty() || (!reloadDue && HeldFor(hub->dayKLineList, symbol, kFewestDays)))
            ArmWithin(indicatorCountdown, seconds);
        else
            hub->RequestDayKLine(symbol, kRequestCount, true, false, GetClassName());
    }
    if (RunsOut(indicatorCountdown, seconds)) {
        // After a request the rows wait for the reply. With held indicator rows, or no stock, they
        // are built here. reloadDue is still set at this point, so after a reset both stages ask.
        if (!symbol.empty() && (reloadDue || !HeldFor(hub->indicatorList, symbol, 1)))
            hub->RequestIndicatorData(symbol, kRequestCount, true, GetClassName());
        else
            BuildRows();
    }
}

void AnalyseMainforceUI::BuildRows()
{
    GameCenter* hub = CurrentHub();
    if (!hub)
        return;
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    // Cleared only here, after both stages have read it; clearing it with the first request would
    // let the second take the old indicator rows.
    reloadDue = false;
    // Lists of another stock (a late reply for the one shown before) give no rows.
    LockedRecordList<GameCenter::CandleChartData> none;
    // Missing indicator rows reach the builder as a null pointer, missing candles as an empty
    // list.
    auto* indicators = HeldFor(hub->indicatorList, symbol, 1) ? &hub->indicatorList : nullptr;
    BuildMainforceRows(HeldFor(hub->dayKLineList, symbol, 1) ? hub->dayKLineList : none, indicators, rows);
    // Filled before the return for empty rows, so that an empty result also takes the former
    // stock's values off the list.
    if (dataListBox)
        dataListBox->SetItems(MainforceDetailCells(rows));
    if (rows.empty())
        return;
    // The window is fitted first, because the scroll bar's range and the scales below are read
    // from it.
    window.Fit(static_cast<int>(rows.size()), TopWidth());
    if (scrollBar) {
        scrollBar->SetMax(window.maximum);
        scrollBar->SetPosition(window.first);
    }
    // A crosshair left on stays on, without lines, until the pointer moves again.
    crossX = crossY = -1;
    ComputeChartScales();
    std::printf("%s: %s with %zu rows\n", GetClassName().c_str(), symbol.c_str(), rows.size());
    std::fflush(stdout);
}

// The scales depend on the window as well as the rows, so zooming, scrolling and resizing come
// through here too. Without rows the old scales stay, and DrawPanel returns before reading them.
void AnalyseMainforceUI::ComputeChartScales()
{
    if (!rows.empty())
        scales = ComputeMainforceScales(rows, window, TopWidth());
}

void AnalyseMainforceUI::OnWheel(VC_Control* region, int x, int y, float steps)
{
    (void)region;
    if (rows.empty())
        return;
    window.Zoom(static_cast<int>(rows.size()), steps, TopWidth());
    if (scrollBar) {
        scrollBar->SetMax(window.maximum);
        scrollBar->SetPosition(window.first);
    }
    ComputeChartScales();
    // The pointer has not moved, but the zoom may have put another day under it. With the
    // crosshair off this call does nothing.
    OnChartMouseMove(x, y);
}

void AnalyseMainforceUI::OnScrollBarChange()
{
    if (scrollBar)
        window.ScrollTo(scrollBar->GetPosition());
    ComputeChartScales();
}

void AnalyseMainforceUI::OnEvent(const UiMessage& message, bool& handled)
{
    // Messages that arrive while hidden are dropped, for the base class too. OnShow starts the
    // load again, and heldLists tells it of a reset in between.
    if (!IsVisible())
        return;
    const int error = static_cast<int>(message.param1);
    // A refused stage is asked again on its countdown, quietly: with the new token after a 401, at
    // the pace of every refusal after another.
    const auto took = [&](int stage, float& countdown) { return askRetry.Took(CurrentHub(), stage, error, countdown); };
    switch (message.id) {
    case EventStockOpened:
        rows.clear();
        window.visibleCount = ChipsWindow::kInitialCount;
        dayCountdown = kNextFrame;
        // Stops an indicator stage still pending from the stock shown before.
        indicatorCountdown = 0;
        crosshairOn = false;
        ShowInfoBoxes(false);
        if (noDataLabel)
            noDataLabel->SetCaption(ChipsEmptyText(pageFrame->GetCurrentSymbol()));
        break;
    // Unlike a change of stock, the reset leaves the rows on display until BuildRows replaces
    // them.
    case EventDailyReset:
        dayCountdown = kNextFrame;
        indicatorCountdown = 0;
        reloadDue = true;
        crosshairOn = false;
        break;
    case EventKLineReady:
        handled = true;
        // A reply without an error counts only when param2 is 1, so error 0 with param2 0 arms
        // nothing. An error goes to the retry whatever param2 says.
        if ((error != 0 || message.param2 == 1) && took(EventKLineReady, dayCountdown))
            indicatorCountdown = kNextFrame;
        break;
    case EventIndicatorDataReady:
        handled = true;
        if (took(EventIndicatorDataReady, indicatorCountdown))
            BuildRows();
        break;
    case EventAuthTokenReady:
        // Told before the error is looked at, so askRetry hears of a failed token as well. A good
        // one restarts the chain at the candles, where held lists pass without a request.
        askRetry.TokenCame(message);
        if (error == 0) {
            dayCountdown = kNextFrame;
            indicatorCountdown = 0;
        }
        break;
    default:
        break;
    }
    if (!handled)
        CustomUI::OnEvent(message, handled);
}

void AnalyseMainforceUI::OnResize(int width, int height)
{
    if (!RelayoutTab(*this, bgPanel, width, height)) {
        CustomUI::OnResize(width, height);
        return;
    }
    const int bottom = ControlBottom(bgPanel);
    if (scrollBar)
        scrollBar->SetTop(bottom - scrollBar->GetHeight());
    StretchDownTo({ rightBasePanel, leftBasePanel, dataListBox }, bottom);
    const int row = ControlHeight(forienerBasePanel);
    const int strip = ControlHeight(dayLabel);
    // Each panel has a row of check boxes above it and a date strip below; the three share what is
    // left after these, the title and the scroll bar. With 700 in all, strip 20, row 30, title 30
    // and scroll bar 20, that is 500 / 3 = 166.
    const int height3 = (ControlHeight(bgPanel) - 3 * (strip + row) - ControlHeight(titleLabel) - ControlHeight(scrollBar)) / 3;
    int top = ControlBottom(titleLabel) + row;
    for (VC_Control* panel : panels) {
        if (!panel)
            continue;
        // On a page too low for the fixed parts the share is negative, and the panels get height 0
        // instead.
        panel->SetHeight(std::max(0, height3));
        panel->SetTop(top);
        top = ControlBottom(panel) + strip + row;
    }
    LineUpCheckBoxes(CheckBox(PriceCheck) && bgPanel ? CheckBox(PriceCheck)->GetLeft() - bgPanel->GetLeft() : 0);
    // These boxes sit one row above their panel, so this has to follow the loop that places the
    // panels.
    for (auto [check, panel] : { std::pair { CreditBarsCheck, CreditPanel }, { CreditPriceCheck, CreditPanel },
             { SelfBarsCheck, SelfPanel }, { SelfPriceCheck, SelfPanel } }) {
        if (CheckBox(check) && PanelControl(panel))
            CheckBox(check)->SetTop(PanelControl(panel)->GetTop() - row);
    }
    // The slots keep their count across a resize and fill the new width.
    window.Resize(TopWidth());
    // Each info box rests on the bottom edge of its panel, inside it, so it also needs the panels
    // in place.
    for (std::size_t k = 0; k < infoBoxes.size(); ++k) {
        if (infoBoxes[k] && panels[k])
            infoBoxes[k]->SetTop(ControlBottom(panels[k]) - infoBoxes[k]->GetHeight());
    }
    ShareListColumns(dataListBox, { 1.1f, 1, 1, 1, 1 });
    if (!rows.empty())
        ComputeChartScales();
}
