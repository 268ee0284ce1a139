// The price-volume tab: binding, the range buttons and the range request, the rebuild from the page
// frame's values, the page frame's notices and the layout.
#include "screens/holders/AnalysePriceUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/InstrumentTicks.h"
#include "data/QuoteRecords.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/ControlHandlers.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/chips/ChipsTabSupport.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "shell/Countdown.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "ui/ControlGeometry.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"
#include "ui/StockPageHost.h"
#include "ui/TickListCells.h"

#include <cstdio>

namespace {

constexpr int kWaitingText = 87;
constexpr int kNoDataText = 88;
// Added to each range price in BuildWindowRows: a level at 25.5 is charted at about 25.500005.
constexpr float kLevelOffset = 0.000005f;
// In seconds: short enough for an ordinary frame to run it out, so a repeat request goes out from
// Update and not from inside the event handler.
constexpr float kAskNow = 0.001f;
// The range lists whose records tell that the hub holds the stock's ranges (all seven come together).
constexpr size_t kHeldLists = 3;

} // namespace

// Only the frame's address is kept, so the frame must outlive this tab; the methods below read
// symbol, prices and bars through it without a null check.
AnalysePriceUI::AnalysePriceUI(StockPageHost& frame)
    : pageFrame(&frame)
{
}

AnalysePriceUI::~AnalysePriceUI() = default;

void AnalysePriceUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    bgPanel = BindControl(*this, "BgPanel");
    itemListPanel = BindControl(*this, "ItemListPanel");
    chartPanel = BindControl(*this, "ChartPanel");
    xPanel = BindControl(*this, "XPanel");
    yPanel = BindControl(*this, "YPanel");
    xLabel = BindControlAs<VC_Label>(*this, "XLabel");
    yLabel = BindControlAs<VC_Label>(*this, "YLabel");
    noDataLabel = BindControlAs<VC_Label>(*this, "NoDataLabel");
    timeLabel = BindControlAs<VC_Label>(*this, "TimeLabel");
    description = BindControlAs<VC_HTMLViewer>(*this, "Description");
    hintViewer = BindControlAs<VC_HTMLViewer>(*this, "HintViewer");
    for (int k = 0; k < kRanges; ++k) {
        VC_Control* button = BindControl(*this, "DateTimeButton" + std::to_string(k));
        rangeButtons[static_cast<size_t>(k)] = button;
        // The handler hands over the clicked control itself, and SelectRange finds the range by
        // comparing pointers, so the loop index need not be captured.
        OnControlClick(button, [this](VC_Control* clicked) { SelectRange(clicked); });
    }
    detailBasePanel = BindControl(*this, "DetailBasePanel");
    detailListBox = BindControlAs<VC_Listbox>(*this, "DetailListBox");
    distribListBox = BindControlAs<VC_Listbox>(*this, "DistribListBox");
    scrollBar = BindControlAs<VC_Scrollbar>(*this, "ScrollBar");
    for (VC_Control* stamp : { xPanel, static_cast<VC_Control*>(xLabel), yPanel, static_cast<VC_Control*>(yLabel),
             static_cast<VC_Control*>(timeLabel), static_cast<VC_Control*>(noDataLabel),
             static_cast<VC_Control*>(hintViewer), static_cast<VC_Control*>(scrollBar) })
        ShowControl(stamp, false);

    InstallHandlers(chartPanel, [this](ControlHandlers& h) {
        h.OnMouseMove = [this](VC_Control*, int x, int y) { OnChartMouseMove(x, y); };
        h.OnMouseEnter = [this](VC_Control*) { OnChartMouseEnter(); };
        h.OnMouseLeave = [this](VC_Control*) { OnChartMouseLeave(); };
        h.OnDoubleClick = [this](VC_Control*, int, int x, int y) { OnChartDoubleClick(x, y); };
        h.OnPaint = [this](VC_Control* panel) { DrawChart(panel); };
    });
    // The list is dereferenced inside the draw handler, so the handlers are installed only when
    // the layout has it.
    if (detailListBox) {
        InstallHandlers(detailListBox, [this](ControlHandlers& h) {
            h.OnDrawItem = [this](VC_Control*, int item, const Rect& rect) {
                DrawTickCell(*detailListBox, item, rect, detailListBox->ColumnCount());
            };
        });
        BindTickListJumps(*detailListBox, *this, [this] { JumpTickList(detailListBox, true); },
            [this] { JumpTickList(detailListBox, false); });
    }
    InstallHandlers(distribListBox, [this](ControlHandlers& h) {
        h.OnDrawItem = [this](VC_Control*, int item, const Rect& rect) { DrawDistribCell(item, rect); };
    });
    context.anchor = GetLayout().FindObject("BgPanel");
    CMessageBoxUI::CreateFor(*this, context);
    if (distribListBox)
        AddWheelScroll(distribListBox, distribListBox);
    if (detailListBox)
        AddWheelScroll(detailListBox, detailListBox);
}

void AnalysePriceUI::OnClose()
{
    // hoveredRow and hintRow are indexes into chart.rows, so they go back to -1 whenever the rows
    // are emptied. Update shows a hint for any hintRow of 0 or more and would otherwise use a row
    // that is gone.
    chart.rows.clear();
    hoveredRow = hintRow = -1;
    CustomUI::OnClose();
}

// Drops what belongs to the stock shown but keeps selectedRange. OnShow and the stock-opened event
// call SelectRange right after it, which gathers the rows again and marks the rebuild.
void AnalysePriceUI::Reset()
{
    windowRows.clear();
    chart.rows.clear();
    hoveredRow = hintRow = -1;
    ShowLatestInfo(nullptr, 0);
    pricePoints.clear();
    if (distribListBox)
        distribListBox->SetItems({});
    if (detailListBox)
        detailListBox->SetItems({});
    m_tickCells.Clear();
    crosshairOn = false;
}

void AnalysePriceUI::ShowWaitingText()
{
    if (!noDataLabel)
        return;
    // Without a symbol, or with an invalid quote, there is nothing to wait for, so the no-data
    // text is chosen.
    const bool none = pageFrame->GetCurrentSymbol().empty() || pageFrame->quoteInvalid;
    noDataLabel->SetCaption(GetString(none ? kNoDataText : kWaitingText));
}

void AnalysePriceUI::OnShow(bool shown)
{
    CustomUI::OnShow(shown);
    if (!shown)
        return;
    // Forgetting the last report lets the first chart after a show print its line even when it
    // equals the one before.
    m_lastReport.clear();
    StretchDownTo({ itemListPanel }, ControlBottom(bgPanel));
    // Room for the time label stays free below the chart: a bottom of 600, a label of 20 and a top
    // of 80 give a height of 500. A negative result becomes 0.
    if (chartPanel)
        chartPanel->SetHeight(std::max(0, ControlBottom(bgPanel) - ControlHeight(timeLabel) - chartPanel->GetTop()));
    // Cleared before SelectRange below, which sets rebuildPending again; the other order would
    // lose the rebuild for this show.
    rebuildPending = firstFrameSeen = pointerInside = false;
    // A new show asks again for ranges that never came.
    rangesAskedFor.clear();
    Reset();
    ShowControl(hintViewer, false);
    SelectRange(rangeButtons[static_cast<size_t>(selectedRange)]);
    ShowWaitingText();
}

// Index 0 is today and the higher ones are the ranges read from the hub. A button that matches
// none, null included, leaves selectedRange as it was and shows every range button as up.
void AnalysePriceUI::SelectRange(VC_Control* button)
{
    hoveredRow = -1;
    for (int k = 0; k < kRanges; ++k) {
        VC_Control* candidate = rangeButtons[static_cast<size_t>(k)];
        if (candidate && candidate == button)
            selectedRange = k;
        if (auto* down = dynamic_cast<VC_Button*>(candidate))
            down->SetDown(candidate == button);
    }
    // Asking comes first but the reply arrives later as an event, so the build finds rows here
    // only if the hub already holds them. Range 0 needs neither step.
    if (selectedRange > 0) {
        AskForRanges();
        BuildWindowRows();
    }
    rebuildPending = true;
}

void AnalysePriceUI::AskForRanges()
{
    GameCenter* hub = CurrentHub();
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    // One list held for this symbol is enough to skip the request.
    bool held = false;
    for (size_t i = 0; hub && i < kHeldLists; ++i)
        held = held || HeldFor(hub->priceVolumeLists[i], symbol, 1);
    // One request a stock: clicks while it is on its way send nothing more.
    if (hub && !symbol.empty() && !held && rangesAskedFor != symbol
        && hub->RequestPriceVolume(symbol, true, GetClassName()))
        rangesAskedFor = symbol;
}

void AnalysePriceUI::BuildWindowRows()
{
    // Cleared before the early returns, so a missing hub or a list of another stock leaves no rows
    // of the earlier choice behind.
    windowRows.clear();
    GameCenter* hub = CurrentHub();
    if (selectedRange <= 0 || !hub)
        return;
    // Range 0 has no list, hence the shift by one: range 1 reads list 0.
    LockedRecordList<GameCenter::PriceVolume>& list = hub->priceVolumeLists[static_cast<size_t>(selectedRange - 1)];
    // The lists of the stock shown only: a late reply for the one before gives no rows.
    if (!HeldFor(list, pageFrame->GetCurrentSymbol(), 1))
        return;
    // The end is found by the first null record, not by a count taken beforehand.
    for (size_t i = 0;; ++i) {
        RefPtr<GameCenter::PriceVolume> level = list.At(i);
        if (!level)
            break;
        PriceVolumeRow row;
        row.price = level->price + kLevelOffset;
        row.rangeVolume = level->volume;
        windowRows.push_back(std::move(row));
    }
    rebuildPending = true;
}

void AnalysePriceUI::FillDetailList()
{
    if (!detailListBox)
        return;
    const StockPageHost& frame = *pageFrame;
    // The big-trade column is switched on by the layout alone: a list of 6 columns has it, one of
    // 5 does not.
    const TickCellRules rules { .reference = frame.refPrice, .limitUp = frame.limitUpPrice, .limitDown = frame.limitDownPrice,
        .bigTradeColumn = detailListBox->ColumnCount() >= 6 };
    FillTickList(*detailListBox, frame.GetCurrentSymbol(), rules, m_tickCells, true);
}

// Redraws everything from the frame's current values. Update runs it at most once a frame however
// many events set rebuildPending, while OnResize calls it directly.
void AnalysePriceUI::Rebuild()
{
    // Comes before any frame value is read below, so that the quote, the lists and the chart are
    // built after the pending items are consumed.
    pageFrame->ConsumeRealtimeItems();
    const StockPageHost& frame = *pageFrame;
    chart.rows.clear();
    hoveredRow = hintRow = -1;
    FillDetailList();
    const PriceVolumeQuote quote { frame.refPrice, frame.dayHigh, frame.dayLow, frame.matchValue, frame.lastPrice,
        frame.totalVolume, TickTableOf(frame.GetCurrentSymbol()) };
    if (distribListBox)
        distribListBox->SetItems(DistributionCells(quote, frame.priceVolume));
    const float width = static_cast<float>(ControlWidth(chartPanel));
    const float height = static_cast<float>(ControlHeight(chartPanel));
    // Stands in for windowRows when today is selected, since SelectRange does not clear the rows
    // of the range shown before.
    static const std::vector<PriceVolumeRow> kToday;
    BuildPriceVolumeChart(quote, frame.priceVolume, selectedRange > 0 ? windowRows : kToday, width, height, chart);
    // With no rows the method ends here: both lists are already filled, while the price points,
    // the latest info and the report keep their earlier state.
    if (chart.rows.empty())
        return;
    pricePoints = PricePointsOf(frame.minuteBars);
    ShowLatestInfo(pricePoints.empty() ? nullptr : &pricePoints.back(), static_cast<float>(frame.refPrice));
    if (scrollBar) {
        scrollBar->SetMax(0);
        scrollBar->SetPosition(0);
    }
    // Once for each new chart, not for every quote that rebuilds it.
    const std::string report = GetClassName() + ": " + frame.GetCurrentSymbol() + " with " + std::to_string(chart.rows.size())
        + " rows, range " + std::to_string(selectedRange);
    if (report != m_lastReport) {
        m_lastReport = report;
        std::printf("%s\n", report.c_str());
        std::fflush(stdout);
    }
}

// A null point still applies the document, now empty, so the text of the stock before disappears.
void AnalysePriceUI::ShowLatestInfo(const PriceLinePoint* point, float reference)
{
    if (!description)
        return;
    description->documentText.clear();
    if (point)
        description->documentText.push_back(LatestInfoHtml(*point, reference));
    description->ApplyDocument(false, 0);
}

void AnalysePriceUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    // The first frame after a show does no work. A rebuild asked for meanwhile stays pending and
    // runs on the next frame.
    if (!firstFrameSeen) {
        firstFrameSeen = true;
        return;
    }
    // RunsOut stands first so that the countdown advances even while today is selected; running
    // out then asks for nothing.
    if (RunsOut(rangeRetryCountdown, seconds) && selectedRange > 0)
        AskForRanges();
    if (rebuildPending) {
        // Lowered before the call, so a rebuild requested while Rebuild runs is kept for the next
        // frame.
        rebuildPending = false;
        Rebuild();
        // Rebuild has reset the hovered row, so a resting pointer is applied again. hoverX and
        // hoverY are relative to the chart panel: 30 in a panel whose left is 12 is passed on as
        // 42.
        if (pointerInside && chartPanel)
            HoverAt(hoverX + chartPanel->GetLeft(), hoverY + chartPanel->GetTop());
    }
    if (hintRow >= 0)
        ShowRowHint();
}

void AnalysePriceUI::OnEvent(const UiMessage& message, bool& handled)
{
    // A hidden tab drops every message, the base class's share included; OnShow starts afresh from
    // the frame and the hub, so nothing needs catching up.
    if (!IsVisible())
        return;
    if (!rangeRetry.TokenCame(message).empty())
        rangeRetryCountdown = kAskNow;
    switch (message.id) {
    case EventStockOpened:
        // The request mark and the retry state belong to the former stock and go first, because
        // SelectRange may send the new stock's request at once.
        rangesAskedFor.clear();
        rangeRetry.Clear();
        rangeRetryCountdown = 0;
        Reset();
        SelectRange(rangeButtons[static_cast<size_t>(selectedRange)]);
        ShowWaitingText();
        break;
    case EventQuoteRefreshed:
    case EventTicksLoaded:
        rebuildPending = true;
        break;
    case EventQuoteInvalid:
        if (noDataLabel)
            noDataLabel->SetCaption(GetString(kNoDataText));
        break;
    case EventDailyReset:
        // The reset emptied the ranges of the day before: a range shown is asked for again.
        rangesAskedFor.clear();
        rangeRetry.Clear();
        rangeRetryCountdown = 0;
        windowRows.clear();
        // Works only after the mark above is cleared: AskForRanges sends nothing while
        // rangesAskedFor still equals the symbol.
        if (selectedRange > 0)
            SelectRange(rangeButtons[static_cast<size_t>(selectedRange)]);
        rebuildPending = true;
        break;
    case EventPriceVolumeReady:
        // The request is answered, whatever the result, so the mark is lifted and a later retry
        // can send again.
        rangesAskedFor.clear();
        // A refusal is asked for again quietly (the ranges are read in the background of the chart).
        if (rangeRetry.Took(CurrentHub(), EventPriceVolumeReady, static_cast<int>(message.param1), rangeRetryCountdown))
            BuildWindowRows();
        // Ends here without reaching the base class, unlike the cases above, which break and are
        // passed on unless already handled.
        handled = true;
        return;
    default:
        break;
    }
    if (!handled)
        CustomUI::OnEvent(message, handled);
}

void AnalysePriceUI::OnResize(int width, int height)
{
    if (!RelayoutTab(*this, bgPanel, width, height)) {
        CustomUI::OnResize(width, height);
        return;
    }
    // Read after RelayoutTab, as the panel's bottom may have moved; the chart and the no-data
    // label stop short of it by the height of the time label.
    const int bottom = ControlBottom(bgPanel);
    StretchDownTo({ itemListPanel, detailBasePanel, detailListBox }, bottom);
    StretchDownTo({ chartPanel, noDataLabel }, bottom - ControlHeight(timeLabel));
    if (detailListBox)
        SizeTickListColumns(*detailListBox);
    ShareListColumns(distribListBox, { 1.1f, 1, 1.1f, 1.3f });
    if (description)
        description->Tick();
    // The chart is computed for the panel's width and height, so its rows must be made anew once
    // the panels have their final size.
    Rebuild();
}
