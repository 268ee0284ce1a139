// The valuation-band tab: binding, the request stages, the replies and the page frame's notices, the
// rows, the span and average buttons, and the layout.
#include "screens/finance/AnalyseFluidUI.h"

#include "data/DataHubEvents.h"
#include "data/FundamentalsRecords.h"
#include "data/GameCenter.h"
#include "data/KLineRecords.h"
#include "Plinth/base/TextConvert.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/ControlHandlers.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UIManager.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "screens/chips/ChipsTabSupport.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/finance/FluidButtons.h"
#include "shell/ColorText.h"
#include "shell/Countdown.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/TextSplitter.h"
#include "ui/ControlGeometry.h"
#include "ui/DrawPrimitives.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"
#include "ui/StockPageHost.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Passed as the count of both requests, the day candles and the quarterly performance.
constexpr int kFluidRequestCount = 999;
constexpr int kFluidPaletteSize = 6;
// Average windows in days, by the index of the filter button pressed.
constexpr int kFluidWindows[3] = { 60, 120, 240 };

// Gives at least six colours. With four in the string, entries 4 and 5 come from the chart palette
// at those same indexes; a longer list is kept whole.
std::vector<ColorF> FluidBandPalette()
{
    std::vector<ColorF> palette;
    const TextSplitter colours(GetString(2386), ',');
    for (const std::string& piece : colours.Pieces())
        palette.push_back(ParseColorText(piece));
    // A short colour list takes the rest from the chart palette.
    for (std::size_t i = palette.size(); i < kFluidPaletteSize; ++i)
        palette.push_back(ChartPalette[i]);
    return palette;
}

} // namespace

AnalyseFluidUI::AnalyseFluidUI(StockPageHost& frame)
    : pageFrame(&frame)
{
}

AnalyseFluidUI::~AnalyseFluidUI() = default;

GameCenter* AnalyseFluidUI::Hub() const
{
    return CurrentHub();
}

void AnalyseFluidUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    bgPanel = BindControl(*this, "BgPanel");
    xPanel = BindControl(*this, "XPanel");
    yPanel = BindControl(*this, "YPanel");
    perBasePanel = BindControl(*this, "PerBasePanel");
    perPanel = BindControl(*this, "PerPanel");
    pbrBasePanel = BindControl(*this, "PbrBasePanel");
    pbrPanel = BindControl(*this, "PbrPanel");
    perLabel = BindControlAs<VC_Label>(*this, "PerLabel");
    pbrLabel = BindControlAs<VC_Label>(*this, "PbrLabel");
    numLabel = BindControlAs<VC_Label>(*this, "NumLabel");
    dateLabel = BindControlAs<VC_Label>(*this, "DateLabel");
    xLabel = BindControlAs<VC_Label>(*this, "XLabel");
    yLabel = BindControlAs<VC_Label>(*this, "YLabel");
    noDataLabel = BindControlAs<VC_Label>(*this, "NoDataLabel");
    for (int i = 0; i < 4; ++i) {
        perButtons[static_cast<std::size_t>(i)] = BindControlAs<VC_Button>(*this, "PerButton" + std::to_string(i));
        pbrButtons[static_cast<std::size_t>(i)] = BindControlAs<VC_Button>(*this, "PbrButton" + std::to_string(i));
    }
    for (int i = 0; i < 3; ++i) {
        dateButtons[static_cast<std::size_t>(i)] = BindControlAs<VC_Button>(*this, "DateButton" + std::to_string(i));
        filterButtons[static_cast<std::size_t>(i)] = BindControlAs<VC_Button>(*this, "FilterButton" + std::to_string(i));
        OnControlClick(dateButtons[static_cast<std::size_t>(i)], [this](VC_Control* b) { OnDateButton(b); });
        OnControlClick(filterButtons[static_cast<std::size_t>(i)], [this](VC_Control* b) { OnFilterButton(b); });
    }
    infoButton = BindControlAs<VC_Button>(*this, "InfoButton");
    OnControlClick(infoButton, [this](VC_Control* b) { OnInfoButton(b); });
    const char* viewers[4] = { "LHTMLViewer0", "RHTMLViewer0", "LHTMLViewer1", "RHTMLViewer1" };
    for (std::size_t i = 0; i < 4; ++i)
        infoViewers[i] = BindControlAs<VC_HTMLViewer>(*this, viewers[i]);
    // Both charts share the same handlers, which receive the panel as an argument and so can tell
    // the two apart.
    for (VC_Control* panel : { perPanel, pbrPanel }) {
        InstallHandlers(panel, [this](ControlHandlers& h) {
            h.OnPaint = [this](VC_Control* p) { DrawChart(p); };
            h.OnDoubleClick = [this](VC_Control* p, int button, int x, int y) { OnChartDoubleClick(p, button, x, y); };
            h.OnMouseMove = [this](VC_Control* p, int x, int y) { OnChartMouseMove(p, x, y); };
        });
    }
    // Hidden as controls, yet still in use: noDataLabel's caption is set as the data changes, and
    // dateLabel's height is taken off the charts in OnResize.
    for (VC_Control* stamp : std::initializer_list<VC_Control*> { xPanel, yPanel, xLabel, yLabel, numLabel, dateLabel, noDataLabel })
        ShowControl(stamp, false);
    // The anchor has to be set before the message box is created, as the box is given this
    // context.
    context.anchor = GetLayout().FindObject("BgPanel");
    CMessageBoxUI::CreateFor(*this, context);
    perPalette = FluidBandPalette();
    pbrPalette = perPalette;
}

void AnalyseFluidUI::OnClose()
{
    perRows.clear();
    pbrRows.clear();
    CustomUI::OnClose();
}

// Each showing starts the loading over and drops the rows and the cross-hair. The chosen span
// survives, while the average goes back to the first button.
void AnalyseFluidUI::OnShow(bool shown)
{
    CustomUI::OnShow(shown);
    if (!shown)
        return;
    AttachListScroller(nullptr);
    cursorX = cursorYPer = cursorYPbr = -1;
    cursorOn = false;
    // Emptied before the buttons are pressed below, so OnFilterButton merely stores its window;
    // the averages are computed once BuildRows has data.
    dailyRows.clear();
    rowsReady = false;
    cursorMoved = false;
    cursorRow = -1;
    ShowInfo(false);
    // A tiny positive countdown starts the stage on the next Update, while zero leaves a stage
    // idle. The performance stage waits until the candles are there.
    klineCountdown = 0.001f;
    performanceCountdown = 0;
    // The clamp keeps a remembered span within the three buttons.
    OnDateButton(dateButtons[static_cast<std::size_t>(std::clamp(dateRange, 0, 2))]);
    OnFilterButton(filterButtons[0]);
    if (noDataLabel)
        noDataLabel->SetCaption(GetString(pageFrame->GetCurrentSymbol().empty() ? 88 : 87));
}

// Starts the two stages again but leaves the rows, so the charts keep their bands until new data
// arrives. Opening another stock clears the rows itself before calling this.
void AnalyseFluidUI::Reset()
{
    klineCountdown = 0.001f;
    performanceCountdown = 0;
    rowsReady = false;
    cursorOn = false;
    ShowInfo(false);
}

// Runs the loading as a chain: day candles first, then performance, each asked for only when the
// hub does not already hold it for this stock. Replies come back through OnEvent, which arms the
// next stage or builds the rows.
void AnalyseFluidUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    GameCenter* hub = Hub();
    if (hub && !symbol.empty() && !rowsReady) {
        if (RunsOut(klineCountdown, seconds)) {
            // Candles already held skip the request and arm the second stage, which is checked
            // just below.
            if (HeldFor(hub->dayKLineList, symbol, 31))
                ArmWithin(performanceCountdown, seconds);
            else
                hub->RequestDayKLine(symbol, kFluidRequestCount, true, false, GetClassName());
        }
        if (RunsOut(performanceCountdown, seconds)) {
            if (HeldFor(hub->performanceList, symbol, 1)) {
                BuildRows();
                ShowInfo(false);
            } else {
                hub->RequestPerformance(symbol, kFluidRequestCount, true, GetClassName());
            }
        }
    }
    // The panes are refilled at most once per Update, however often the cursor moved since the
    // last one. The row is checked again because the bands may have been rebuilt with fewer days
    // in between.
    if (cursorMoved) {
        cursorMoved = false;
        if (cursorRow >= 0 && cursorRow < static_cast<int>(perRows.size()))
            RefreshInfoPanes();
    }
}

void AnalyseFluidUI::OnEvent(const UiMessage& message, bool& handled)
{
    // A hidden tab can ignore all messages, because OnShow starts the loading afresh.
    if (!IsVisible())
        return;
    const int error = static_cast<int>(message.param1);
    switch (message.id) {
    case EventStockOpened:
        // Cleared at once, so that the former stock's bands are not drawn under the new symbol
        // while its data loads.
        dailyRows.clear();
        perRows.clear();
        pbrRows.clear();
        Reset();
        if (noDataLabel)
            noDataLabel->SetCaption(GetString(pageFrame->GetCurrentSymbol().empty() ? 88 : 87));
        break;
    case EventKLineReady:
        // A refused stage is asked again: with the new token after a 401, at the pace of every
        // refusal after another; the first refusal of a run is told, as the charts stay empty.
        if (error != 0 || message.param2 == 1) {
            // Reached for an error or for a reply with param2 of 1; other replies are marked
            // handled without touching either countdown. An accepted reply arms the performance
            // stage.
            if (askRetry.Took(Hub(), EventKLineReady, error, klineCountdown))
                performanceCountdown = 0.001f;
            else if (askRetry.Tell())
                ShowErrorCode(error);
        }
        handled = true;
        break;
    case EventAuthTokenReady:
        askRetry.TokenCame(message);
        // With a new token the chain restarts at its first stage; candles that are already held
        // pass through without another request.
        if (error == 0) {
            klineCountdown = 0.001f;
            performanceCountdown = 0;
        }
        break;
    case EventPerformanceReady:
        if (askRetry.Took(Hub(), EventPerformanceReady, error, performanceCountdown)) {
            BuildRows();
            // Stops the request stages in Update until Reset or the next showing.
            rowsReady = true;
        } else if (askRetry.Tell()) {
            ShowErrorCode(error);
        }
        handled = true;
        break;
    case EventDailyReset:
        Reset();
        break;
    case EventQuoteRefreshed:
        FollowLiveQuote();
        break;
    default:
        break;
    }
    if (!handled)
        CustomUI::OnEvent(message, handled);
}

// Rebuilds only when the price differs from the close last folded in, so repeated quotes at one
// price cost nothing. Without rows or a positive price there is nothing to follow.
void AnalyseFluidUI::FollowLiveQuote()
{
    const auto price = static_cast<float>(pageFrame->lastPrice);
    if (dailyRows.empty() || perRows.empty() || !(price > 0) || price == foldedClose)
        return;
    // The rows again with the new close; the cross-hair stays on its day.
    const bool shown = cursorOn;
    // Saved beforehand, because BuildRows ends in BuildBands, which switches the cross-hair off.
    const int row = cursorRow;
    BuildRows();
    if (shown && row >= 0 && !perRows.empty()) {
        // Held inside the new rows: row 119 becomes 117 if only 118 days remain.
        cursorRow = std::min(row, static_cast<int>(perRows.size()) - 1);
        cursorOn = true;
        UpdateCursor();
    }
}

// Turns the hub's two lists into quarter rows, then daily rows, then averages and bands.
// Everything old is cleared first, so each early return leaves empty charts and a caption instead
// of stale ones.
void AnalyseFluidUI::BuildRows()
{
    dailyRows.clear();
    for (VC_HTMLViewer* viewer : infoViewers)
        ClearHtmlViewer(viewer);
    perRows.clear();
    pbrRows.clear();
    GameCenter* hub = Hub();
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    // Lists of another stock (a late reply for the one shown before) count as empty.
    if (!hub || !HeldFor(hub->dayKLineList, symbol, 1) || !HeldFor(hub->performanceList, symbol, 1)) {
        if (noDataLabel)
            noDataLabel->SetCaption(GetString(88));
        return;
    }
    std::vector<FluidQuarterFigures> figures;
    for (int i = 0, n = hub->performanceList.Count(); i < n; ++i) {
        RefPtr<GameCenter::PerformanceData> record = hub->performanceList.At(static_cast<std::size_t>(i));
        // Empty records are skipped, and the figures are narrowed to single precision here.
        if (record)
            figures.push_back({ record->column0, static_cast<float>(record->column[10]), static_cast<float>(record->column[24]),
                static_cast<float>(record->column[12]) });
    }
    const std::vector<FluidRow> quarters = BuildFluidQuarterRows(figures);
    // Fewer than four quarter rows give no bands: the daily and band rows stay empty and the
    // caption says so.
    if (quarters.size() < 4) {
        if (noDataLabel)
            noDataLabel->SetCaption(GetString(88));
        return;
    }
    std::vector<FluidCandle> candles;
    for (int i = 0, n = hub->dayKLineList.Count(); i < n; ++i) {
        RefPtr<GameCenter::CandleChartData> candle = hub->dayKLineList.At(static_cast<std::size_t>(i));
        if (candle)
            candles.push_back({ candle->date, candle->close });
    }
    // The newest day closes at the live quote, as the header shows it.
    FoldLiveClose(candles, pageFrame->matchTime, pageFrame->lastPrice);
    // Remembered for FollowLiveQuote, which compares the next price with it.
    foldedClose = candles.empty() ? 0.0f : candles.back().close;
    dailyRows = BuildFluidDailyRows(candles, quarters);
    if (!dailyRows.empty())
        ComputeAverages(averageWindow);
    std::printf("%s: %s with %zu days and %zu band days\n", GetClassName().c_str(), symbol.c_str(), dailyRows.size(), perRows.size());
    std::fflush(stdout);
}

// The bands are drawn from the averages, so a new window always rebuilds them as well.
void AnalyseFluidUI::ComputeAverages(int window)
{
    ComputeFluidAverages(dailyRows, window);
    BuildBands();
}

// Picks the days of the pressed span out of dailyRows and scales both charts. It does not
// recompute averages, so changing the span or the size needs only this step.
void AnalyseFluidUI::BuildBands()
{
    perRows.clear();
    pbrRows.clear();
    GameCenter* hub = Hub();
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    // Besides matching the stock, this makes sure there is a last candle: with an empty list
    // Count() - 1 would be no valid index.
    if (!hub || !HeldFor(hub->dayKLineList, symbol, 1) || !HeldFor(hub->performanceList, symbol, 1))
        return;
    int lastDate = 0;
    if (RefPtr<GameCenter::CandleChartData> last = hub->dayKLineList.At(static_cast<std::size_t>(hub->dayKLineList.Count() - 1)))
        ExtractInt(last->date, lastDate);
    // The span is read from the buttons' pressed state, not from dateRange, so a button must be
    // down before this runs; with none down, -1 is passed on.
    int range = -1;
    for (int i = 0; i < 3 && range < 0; ++i) {
        if (dateButtons[static_cast<std::size_t>(i)] && dateButtons[static_cast<std::size_t>(i)]->IsDown())
            range = i;
    }
    BuildFluidBands(dailyRows, FluidCutoff(lastDate, range), perRows, pbrRows);
    // Leaves before the column width is divided by the number of rows.
    if (perRows.empty())
        return;
    // The old cursor position belongs to the former set of days. Callers that want to keep the
    // cross-hair save cursorOn and cursorRow before calling and restore them afterwards.
    cursorX = cursorYPer = -1;
    cursorOn = false;
    // Uses the panels' current heights, so a resize must set those first.
    ScaleFluidAxis(perRows, ControlHeight(perPanel), perAxis);
    ScaleFluidAxis(pbrRows, ControlHeight(pbrPanel), pbrAxis);
    // The days share the whole width: 240 rows on 600 pixels give 2.5 each.
    columnWidth = static_cast<float>(ControlWidth(perPanel)) / static_cast<float>(perRows.size());
    originX = 0;
}

void AnalyseFluidUI::OnDateButton(VC_Control* button)
{
    const int index = PressFluidButton(dateButtons, button);
    // A button outside the group leaves the remembered span alone, though the bands are still
    // rebuilt.
    if (index >= 0)
        dateRange = index;
    ShowInfo(false);
    BuildBands();
}

void AnalyseFluidUI::OnFilterButton(VC_Control* button)
{
    const int index = PressFluidButton(filterButtons, button);
    if (index < 0)
        return;
    averageWindow = kFluidWindows[index];
    // Before any data is there, only the window is stored, and BuildRows applies it later.
    if (!dailyRows.empty())
        ComputeAverages(averageWindow);
}

void AnalyseFluidUI::OnInfoButton(VC_Control* button)
{
    ShowFluidNote(GetManager() ? GetManager() : UIManager::GetCurrent(), button);
}

// Works from top to bottom, since each position is taken from a control already placed: base
// panels, then the lower title, its viewers, the charts, their buttons and finally the bands.
void AnalyseFluidUI::OnResize(int width, int height)
{
    if (!RelayoutTab(*this, bgPanel, width, height)) {
        CustomUI::OnResize(width, height);
        return;
    }
    if (perBasePanel && pbrBasePanel) {
        // The space between the two base panels is kept and the rest halved. With tops at 40 and
        // 260, heights of 200 and a background ending at 540, the gap is 20, each panel becomes
        // 240 high and the lower one starts at 300, ending at 540.
        const int gap = pbrBasePanel->GetTop() - perBasePanel->GetTop() - pbrBasePanel->GetHeight();
        const int h = (ControlBottom(bgPanel) - perBasePanel->GetTop() - gap) / 2;
        perBasePanel->SetHeight(h);
        pbrBasePanel->SetHeight(h);
        pbrBasePanel->SetTop(perBasePanel->GetTop() + h + gap);
        SetControlTop(pbrLabel, pbrBasePanel->GetTop());
    }
    SetControlTop(infoViewers[2], ControlBottom(pbrLabel));
    // The band prices stand on the title's row, beside the title.
    SetControlTop(infoViewers[3], ControlTop(pbrLabel));
    SetControlTop(pbrPanel, ControlBottom(infoViewers[2]));
    if (perBasePanel) {
        // The upper chart runs from its own top to just above the date labels, and the lower one
        // gets the same height so that both compare at one scale of size.
        const int chartHeight = ControlBottom(perBasePanel) - ControlHeight(dateLabel) - ControlTop(perPanel);
        SetControlHeight(perPanel, chartHeight);
        SetControlHeight(pbrPanel, chartHeight);
    }
    const auto spaceButtons = [](const std::array<VC_Button*, 4>& buttons, VC_Control* chart) {
        if (!chart || !buttons[0])
            return;
        // Four buttons leave five equal gaps: a chart 160 high with buttons of 24 gives (160 - 96)
        // / 5 = 12, so they start 12 below its top and follow every 36. The first button's height
        // stands for all four.
        const int g = (chart->GetHeight() - 4 * buttons[0]->GetHeight()) / 5;
        int top = chart->GetTop() + g;
        for (VC_Button* button : buttons) {
            if (!button)
                continue;
            button->SetTop(top);
            top += button->GetHeight() + g;
        }
    };
    spaceButtons(perButtons, perPanel);
    spaceButtons(pbrButtons, pbrPanel);
    // The bands are scaled again to the new chart size; a crosshair the user placed stays on its day.
    const bool crosshair = cursorOn;
    const int day = cursorRow;
    BuildBands();
    // A day outside the rebuilt rows leaves the cross-hair off.
    if (crosshair && day >= 0 && day < static_cast<int>(perRows.size())) {
        cursorRow = day;
        UpdateCursor();
        cursorOn = true;
    }
}
