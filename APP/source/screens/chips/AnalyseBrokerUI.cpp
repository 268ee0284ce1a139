// The broker-branch tab: binding, the request steps, the replies and the page frame's notices, the
// rows, the two sub-charts under the price chart and the layout.
#include "screens/chips/AnalyseBrokerUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/KLineRecords.h"
#include "Plinth/html/HtmlDocument.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/ControlHandlers.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UIManager.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/chips/ChipsTabSupport.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "shell/Countdown.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "ui/ChartPainter.h"
#include "ui/ControlGeometry.h"
#include "ui/KLineChartShapes.h"
#include "ui/MarketColours.h"
#include "ui/PanelBox.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"
#include "ui/StockPageHost.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Arms a countdown: above 0, so it counts as running, yet short enough to run out on the next
// frame.
constexpr float kNextFrame = 0.001f;
constexpr int kRequestCount = 999;
// Update wants this many candle days before it skips the request, while RebuildRows makes do with
// one.
constexpr int kFewestDays = 31;
// The two step numbers tell askRetry which request a reply belongs to, and OnEvent uses them to
// pick the countdown to arm again once a token arrives.
constexpr int kKLineStep = 1;
constexpr int kBranchStep = 2;
constexpr unsigned kTriangles = 4;
constexpr ColorF kCrosshair { 248 / 255.0f, 201 / 255.0f, 28 / 255.0f, 1 };

void HideBusy(UI& screen)
{
    // A screen without a manager of its own falls back to the current one; with neither, nothing
    // is sent.
    UIManager* manager = screen.GetManager() ? screen.GetManager() : UIManager::GetCurrent();
    if (!manager)
        return;
    UiMessage message;
    message.id = EventBusyIndicator;
    message.param1 = 0;
    manager->DispatchMessage(message);
}

} // namespace

AnalyseBrokerUI::AnalyseBrokerUI(StockPageHost& frame)
    : pageFrame(&frame)
    , chart(rows, ChipsChartSettings::Broker())
{
    // BuildCaptions and StampCaption hand these documents to the viewer without checking them, so
    // both must exist before the chart can call back.
    for (auto& document : m_captionDocuments)
        document = std::make_unique<HtmlDocument>();
    chart.onInfoBuilt = [this](int row) { BuildCaptions(row); };
    chart.onScalesComputed = [this] { ComputeScales(); };
}

AnalyseBrokerUI::~AnalyseBrokerUI() = default;

std::string AnalyseBrokerUI::BranchId() const
{
    // Asked of the page frame each time rather than kept, which lets Update notice a new branch by
    // comparing it with shownBranch.
    return pageFrame->GetBrokerId();
}

std::string AnalyseBrokerUI::EmptyText() const
{
    // Outside the broker page frame there is no branch to show.
    return ChipsEmptyText(BranchId().empty() ? std::string() : pageFrame->GetCurrentSymbol());
}

void AnalyseBrokerUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    bgPanel = BindControl(*this, "BgPanel");
    seperatePanel = BindControl(*this, "SeperatePanel");
    filterPanel = BindControl(*this, "FilterPanel");
    captionViewer = BindControlAs<VC_HTMLViewer>(*this, "SubDescriptionViewer1");
    // The viewer stays hidden because it serves only as a stamp: StampCaption paints it into the
    // volume panel at the place each caption needs.
    ShowControl(captionViewer, false);
    // Comes before the lines below that read the chart's panels and scroll bar.
    chart.Bind(*this);
    InstallHandlers(chart.bigPanel, [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* panel) { DrawVolumePanel(panel); }; });
    context.anchor = GetLayout().FindObject("BgPanel");
    CMessageBoxUI::CreateFor(*this, context);
    AddWheelHandler(chart.chartPanel, chart.scrollBar);
    AddWheelHandler(chart.bigPanel, chart.scrollBar);
}

void AnalyseBrokerUI::OnClose()
{
    rows.Clear();
    CustomUI::OnClose();
}

void AnalyseBrokerUI::ResetChart()
{
    // Recorded first of all: Update resets the chart whenever the branch differs from this one, so
    // leaving it stale would reset on every frame and no request would ever get through.
    shownBranch = BranchId();
    chart.Reset(EmptyText());
    captions = {};
    ClearHtmlViewer(chart.descriptionViewer);
    // Only the candle step is armed. The trades need a date range, which is taken from the
    // candles, so their countdown stays at rest until that range is known.
    klineCountdown = kNextFrame;
    brokerCountdown = 0;
    askRetry.Clear();
}

void AnalyseBrokerUI::OnShow(bool shown)
{
    CustomUI::OnShow(shown);
    if (!shown)
        return;
    // The subscription moves to the current stock before the chart is reset, since the stock may
    // have changed while the tab was hidden and OnEvent was ignoring events.
    Subscriptions().ChangeSymbol(pageFrame->GetCurrentSymbol());
    ResetChart();
}

std::string AnalyseBrokerUI::RequestKey() const
{
    // Names branch, stock and date range together. The dates are filled in by BrokerRequestRange,
    // so the key fits the shown stock only after the candle step has run.
    return BrokerBuySellTables::DailyKey(BranchId(), pageFrame->GetCurrentSymbol(), startDate, endDate);
}

bool AnalyseBrokerUI::TradesHeld(GameCenter& hub) const
{
    // The key is built before entering Update, leaving only a comparison to do inside it.
    const std::string key = RequestKey();
    return hub.brokerBuySellTables.Update([&key](BrokerBuySellTables& tables) { return tables.dailyKey == key; });
}

void AnalyseBrokerUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    GameCenter* hub = CurrentHub();
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    // The page frame picked another branch with the stock still open: the branch before's trades
    // are not the new one's, while its trades are on their way or refused.
    if (BranchId() != shownBranch)
        ResetChart();
    // While the hub, the stock or the branch is missing neither countdown advances, so an armed
    // step simply waits until all three are there.
    if (hub && !symbol.empty() && !BranchId().empty()) {
        if (RunsOut(klineCountdown, seconds)) {
            // Candles already held lead straight on to the trades. Otherwise they are requested,
            // and EventKLineReady carries the sequence on.
            if (HeldFor(hub->dayKLineList, symbol, kFewestDays)) {
                BrokerRequestRange(hub->dayKLineList, startDate, endDate);
                ArmWithin(brokerCountdown, seconds);
            } else {
                hub->RequestDayKLine(symbol, kRequestCount, true, false, GetClassName());
            }
        }
        // Checked after the candle step, which may just have armed it. Trades held under the very
        // same key are shown without a new request; otherwise the rows are rebuilt when
        // EventBrokerDailyReady arrives.
        if (RunsOut(brokerCountdown, seconds)) {
            if (TradesHeld(*hub))
                RebuildRows();
            else
                hub->RequestBrokerDaily(BranchId(), symbol, startDate, endDate, true, GetClassName());
        }
    }
    chart.ConsumePendingInfo();
}

void AnalyseBrokerUI::RebuildRows()
{
    GameCenter* hub = CurrentHub();
    if (!hub)
        return;
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    // An empty list to build from when the hub's candles belong to another stock, so that those
    // are never shown under this one.
    LockedRecordList<GameCenter::CandleChartData> none;
    // Trades answer only a request for the branch, stock and range the tab shows: a late reply for
    // the stock shown before is labelled with that stock.
    std::vector<BrokerTradeRow> trades;
    if (TradesHeld(*hub))
        trades = hub->brokerBuySellTables.Update([](BrokerBuySellTables& tables) { return tables.dailyRows; });
    BuildBrokerRows(HeldFor(hub->dayKLineList, symbol, 1) ? hub->dayKLineList : none, trades, rows);
    // The live quote goes in after the rows are built and before the window is reset, so that the
    // window is placed over the finished rows.
    chart.UpdateLiveBar(TakeChipsLiveQuote(*this, symbol), ChipsChart::Day);
    // A rebuild shows the newest 60 rows again, whatever the wheel made of the window.
    chart.window.visibleCount = ChipsWindow::kInitialCount;
    chart.ResetWindow();
    std::printf("%s: %s with %d rows and %zu branch days\n", GetClassName().c_str(), symbol.c_str(), rows.Count(), trades.size());
    std::fflush(stdout);
}

void AnalyseBrokerUI::ComputeScales()
{
    // Only rows visible in the window count, so both scales change as the user scrolls or zooms.
    // The pointers lead into rows and are used only within this call.
    std::vector<const BrokerBarRow*> shown;
    for (int i = 0; i < chart.window.visibleCount; ++i) {
        const int index = chart.RowOfSlot(i);
        if (chart.SlotShown(i) && rows.Has(index))
            shown.push_back(&rows.rows[static_cast<std::size_t>(index)]);
    }
    scales = ComputeBrokerScales(shown);
}

void AnalyseBrokerUI::BuildCaptions(int row)
{
    if (!rows.Has(row))
        return;
    const BrokerBarRow& bar = rows.rows[static_cast<std::size_t>(row)];
    // The order matters: DrawVolumePanel stamps index 0 above the volume bars and index 1 above
    // the net bars.
    captions = { BrokerVolumeCaption(bar), BrokerNetCaption(bar) };
    if (!captionViewer)
        return;
    // Each caption is laid out in its own document, so that painting only swaps it in.
    for (std::size_t k = 0; k < captions.size(); ++k) {
        // The viewer's own document is remembered and put back after each caption, so the swap
        // leaves no trace on the viewer.
        HtmlDocument* own = captionViewer->GetDocument();
        captionViewer->SetDocument(m_captionDocuments[k].get(), true);
        captionViewer->documentText = { "<b>", captions[k], "</b>" };
        captionViewer->ApplyDocument(false, 0);
        captionViewer->SetDocument(own, true);
    }
}

void AnalyseBrokerUI::StampCaption(int k, int left, int top)
{
    // k is 0 or 1 and is not checked. The text must have been laid out by BuildCaptions
    // beforehand, as nothing is laid out here.
    if (!captionViewer)
        return;
    HtmlDocument* own = captionViewer->GetDocument();
    captionViewer->SetDocument(m_captionDocuments[static_cast<std::size_t>(k)].get(), true);
    chart.Painter().Stamp(*captionViewer, left, top, nullptr, nullptr);
    captionViewer->SetDocument(own, true);
}

void AnalyseBrokerUI::DrawVolumePanel(VC_Control* panel)
{
    if (!panel)
        return;
    ChartPainter& painter = chart.Painter();
    // Without rows the empty label is stretched over the panel and stamped in place of the
    // sub-charts, and neither scale is read.
    if (rows.Empty()) {
        if (VC_Label* label = chart.emptyLabel) {
            label->SetWidth(panel->GetWidth());
            label->SetHeight(panel->GetHeight());
            painter.Stamp(*label, panel->GetLeft(), panel->GetTop(), &label->GetCaption(), nullptr);
        }
        return;
    }
    painter.ClipOff();
    const float half = static_cast<float>(panel->GetHeight()) * 0.5f;
    const float caption = static_cast<float>(ControlHeight(captionViewer));
    // Half a number label is kept free at the bottom because the lowest scale label is centred on
    // its line. With a panel of 400, a caption of 20 and a label of 16, sub is 200 - 20 - 8 = 172,
    // so the lowest label ends exactly at the panel's half.
    const float sub = half - caption - static_cast<float>(ControlHeight(chart.numLabel) / 2);
    StampCaption(0, panel->GetLeft(), panel->GetTop());
    DrawVolumeSub(*panel, caption, sub);
    StampCaption(1, panel->GetLeft(), panel->GetTop() + static_cast<int>(half));
    DrawNetSub(*panel, caption + half, sub);
    // Drawn last so that the line lies over both sub-charts. crossX counts from the panel's left
    // edge, and a negative coordinate means there is no line to draw.
    if (chart.crosshairOn && chart.crossX >= 0 && chart.crossY >= 0) {
        painter.SetColor(kCrosshair);
        const float x = static_cast<float>(panel->GetLeft() + chart.crossX);
        painter.Line(x, static_cast<float>(panel->GetTop()), x, static_cast<float>(panel->GetTop() + panel->GetHeight()), 1);
    }
}

void AnalyseBrokerUI::DrawVolumeSub(VC_Control& panel, float top, float height)
{
    ChartPainter& painter = chart.Painter();
    const PanelBox box = PanelBox::Of(panel);
    const float T = box.top + top;
    // At least 1, because the bar heights are divided by it and a window without volume would give
    // 0.
    const int volumeTop = std::max(scales.volumeTop, 1);
    for (int k = 0; k < 3; ++k) {
        const float y = T + std::trunc(static_cast<float>(k) * height * 0.5f);
        painter.SetColor(kGridGrey);
        painter.Line(box.left, y, box.left + box.width, y, 1);
        if (VC_Label* label = chart.numLabel) {
            // The cast cuts off fractions: a top of 5 is labelled 5, 2 and 0.
            const std::string text = StringPrintf("%d", static_cast<int>(volumeTop - k * volumeTop * 0.5));
            painter.Stamp(*label, label->GetLeft(), static_cast<int>(y) - label->GetHeight() / 2, &text, &kEvenColour);
        }
    }
    // Half a bar's width: 0.375 on each side of the centre fills three quarters of the slot, so a
    // slot of 8 pixels holds a bar of 6 and leaves 2 free.
    const float body = 0.375f * chart.window.barWidth;
    const float dateWidth = static_cast<float>(ControlWidth(chart.dateLabel));
    // Starts at a full label width so that the first marked row gets its line. After that a marked
    // row gets one only when a label's width has passed since the last: with 60 pixels and slots
    // of 8, at the earliest 8 bars on.
    float since = dateWidth;
    std::vector<ColorVertex> bars;
    for (int i = 0; i < chart.window.visibleCount; ++i) {
        const int index = chart.RowOfSlot(i);
        if (!chart.SlotShown(i) || !rows.Has(index))
            continue;
        const BrokerBarRow& row = rows.rows[static_cast<std::size_t>(index)];
        // Compares with the preceding row of the data, not of the window, so the leftmost visible
        // bar is coloured correctly too. The very first row has nothing before it and takes the
        // even colour.
        const float before = index > 0 ? rows.rows[static_cast<std::size_t>(index - 1)].close : row.close;
        const ColorF colour = index > 0 && row.close > before ? kRiseColour : index > 0 && row.close < before ? kFallColour : kEvenColour;
        const float x = box.left + chart.window.Centre(i);
        // With a top of 1000, a volume of 250 and a height of 172, the bar starts 750 * 172 / 1000
        // = 129 below the top and is 43 high.
        const float barTop = T + static_cast<float>(volumeTop - row.volume) * height / static_cast<float>(volumeTop);
        AppendBox(bars, x - body, barTop, x + body, T + height, colour);
        since += chart.window.barWidth;
        if (!row.axisMark.empty() && since >= dateWidth) {
            painter.SetColor(kSeparatorGrey);
            painter.Line(x, T, x, T + height, 1);
            since = 0;
        }
    }
    // The bars are gathered and painted in one batch after the loop, so they lie over the
    // separator lines.
    painter.ColorVertices(bars, kTriangles);
}

void AnalyseBrokerUI::DrawNetSub(VC_Control& panel, float top, float height)
{
    ChartPainter& painter = chart.Painter();
    const PanelBox box = PanelBox::Of(panel);
    const float T = box.top + top;
    const int netTop = scales.netTop;
    // The scale is symmetric, with buying and selling sharing the larger end, so equal amounts are
    // equally long on either side.
    const int labels[2] = { netTop, -netTop };
    for (int k = 0; k < 2; ++k) {
        const float y = T + std::trunc(static_cast<float>(k) * height);
        painter.SetColor(kGridGrey);
        painter.Line(box.left, y, box.left + box.width, y, 1);
        if (VC_Label* label = chart.numLabel) {
            const std::string text = StringPrintf("%d", labels[k]);
            painter.Stamp(*label, label->GetLeft(), static_cast<int>(y) - label->GetHeight() / 2, &text, &kEvenColour);
        }
    }
    // Without any net trade both labels read 0 and the panel is finished; going on would divide by
    // zero below.
    if (netTop == 0)
        return;
    // Serves twice: as the distance of the zero line from the top and as the length in pixels of a
    // bar worth netTop.
    const float zero = height / 2;
    painter.SetColor(kGridGrey);
    painter.Line(box.left, T + zero, box.left + box.width, T + zero, 1);
    if (VC_Label* label = chart.numLabel) {
        const std::string text = "0";
        painter.Stamp(*label, label->GetLeft(), static_cast<int>(T + zero) - label->GetHeight() / 2, &text, &kEvenColour);
    }
    const float body = 0.375f * chart.window.barWidth;
    const float dateWidth = static_cast<float>(ControlWidth(chart.dateLabel));
    // The same spacing rule as in DrawVolumeSub over the same rows, so the separators of both
    // sub-charts line up.
    float since = dateWidth;
    std::vector<ColorVertex> bars;
    for (int i = 0; i < chart.window.visibleCount; ++i) {
        const int index = chart.RowOfSlot(i);
        if (!chart.SlotShown(i) || !rows.Has(index))
            continue;
        const BrokerBarRow& row = rows.rows[static_cast<std::size_t>(index)];
        const float x = box.left + chart.window.Centre(i);
        const int net = row.buyLots - row.sellLots;
        // A net of -300 on a top of 1200 with 86 pixels to a side gives 21.5, cut to 21. An amount
        // too small for a whole pixel gives 0 and no bar.
        const float h = std::trunc(static_cast<float>(std::abs(net)) * zero / static_cast<float>(netTop));
        if (h > 0) {
            // Net buying stands on the zero line, net selling hangs from it.
            const float barTop = net > 0 ? T + zero - h : T + zero;
            AppendBox(bars, x - body, barTop, x + body, barTop + h, net > 0 ? kRiseColour : kFallColour);
        }
        since += chart.window.barWidth;
        if (!row.axisMark.empty() && since >= dateWidth) {
            painter.SetColor(kSeparatorGrey);
            painter.Line(x, T, x, T + height, 1);
            since = 0;
        }
    }
    painter.ColorVertices(bars, kTriangles);
}

void AnalyseBrokerUI::OnWheel(VC_Control* region, int x, int y, float steps)
{
    chart.OnWheel(region, x, y, steps);
}

void AnalyseBrokerUI::OnEvent(const UiMessage& message, bool& handled)
{
    // A hidden tab takes no events; OnShow starts the whole sequence afresh when it comes back.
    if (!IsVisible())
        return;
    // Read for every message, but used as an error code only by the two replies and the token
    // event.
    const int error = static_cast<int>(message.param1);
    GameCenter* hub = CurrentHub();
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    switch (message.id) {
    case EventDailyReset:
        // Starts again from the candles, since a new day moves the date range the trades are asked
        // for.
        klineCountdown = kNextFrame;
        brokerCountdown = 0;
        // The day's trades are asked for again once the candles name the new range.
        if (hub)
            hub->brokerBuySellTables.Update([](BrokerBuySellTables& tables) { tables.dailyKey.clear(); });
        break;
    case EventStockOpened:
        Subscriptions().ChangeSymbol(symbol);
        ResetChart();
        break;
    case EventQuoteRefreshed:
        chart.UpdateLiveBar(TakeChipsLiveQuote(*this, symbol), ChipsChart::Day);
        chart.ShowLatestInfo();
        break;
    case EventKLineReady:
        handled = true;
        // Took receives the candle countdown along with the error. Once the reply is accepted, the
        // range is taken from the candles if they are of this stock, and the trades follow on the
        // next frame.
        if (askRetry.Took(hub, kKLineStep, error, klineCountdown)) {
            if (hub && HeldFor(hub->dayKLineList, symbol, 1))
                BrokerRequestRange(hub->dayKLineList, startDate, endDate);
            brokerCountdown = kNextFrame;
        } else if (askRetry.Tell()) {
            HideBusy(*this);
            ShowErrorCode(error);
        }
        break;
    case EventBrokerDailyReady:
        handled = true;
        // An accepted reply needs no check of its own here: RebuildRows compares the key and shows
        // the candles without trades when the reply was for something else.
        if (askRetry.Took(hub, kBranchStep, error, brokerCountdown))
            RebuildRows();
        else if (askRetry.Tell())
            ShowErrorCode(error);
        break;
    case EventAuthTokenReady:
        if (error == 0)
            HideBusy(*this);
        // Each step that was refused for want of a token is armed again on its own, so a step that
        // had already succeeded is not repeated.
        for (const int refused : askRetry.TokenCame(message))
            (refused == kKLineStep ? klineCountdown : brokerCountdown) = kNextFrame;
        break;
    default:
        break;
    }
    // The token event is not marked as handled above, so the base class can still act on it, as it
    // can on the reset, stock and quote events.
    if (!handled)
        CustomUI::OnEvent(message, handled);
}

void AnalyseBrokerUI::OnResize(int width, int height)
{
    if (!RelayoutTab(*this, bgPanel, width, height)) {
        CustomUI::OnResize(width, height);
        return;
    }
    // The filter strip (with the scroll bar) at the bottom; the price chart and the sub-charts share
    // the height above it.
    if (filterPanel) {
        // Placed first because the heights of both charts are measured up to its top edge.
        filterPanel->SetTop(ControlBottom(bgPanel) - filterPanel->GetHeight());
        if (VC_Scrollbar* bar = chart.scrollBar)
            bar->SetTop(filterPanel->GetTop() + (filterPanel->GetHeight() - bar->GetHeight()) / 2);
    }
    VC_Control* chartPanel = chart.chartPanel;
    VC_Control* volumePanel = chart.bigPanel;
    if (chartPanel && volumePanel && filterPanel) {
        // With the strip at 700, the chart at 100, a date label of 20 and a separator of 10, 570
        // remain and each chart gets 285: the price chart ends at 385, the separator spans 405 to
        // 415 and the volume panel ends at 700.
        const int available = filterPanel->GetTop() - chartPanel->GetTop() - ControlHeight(chart.dateLabel) - ControlHeight(seperatePanel);
        // Kept at 0 or more, as a very low window would otherwise give the panels a negative
        // height.
        const int h = std::max(0, available / 2);
        chartPanel->SetHeight(h);
        volumePanel->SetHeight(h);
        SetControlTop(seperatePanel, ControlBottom(chartPanel) + ControlHeight(chart.dateLabel));
        volumePanel->SetTop(seperatePanel ? ControlBottom(seperatePanel) : ControlBottom(chartPanel) + ControlHeight(chart.dateLabel));
    }
    // Last, once the panels have their final places and sizes.
    chart.Resize();
}
