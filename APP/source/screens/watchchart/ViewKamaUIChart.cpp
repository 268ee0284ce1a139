// The watch-list chart view's chart: bars loaded by period, indicators, scales and information
// lines; the price chart, net-flow panel and lower sub-chart; the sub-chart tabs; scrolling, the
// wheel zoom, the crosshair and the date range.
#include "screens/watchchart/ViewKamaUI.h"

#include "data/GameCenter.h"
#include "data/QuoteRecords.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/dialogs/TimePickUI.h"
#include "screens/watchchart/KamaBarInfo.h"
#include "screens/watchchart/KamaBarLoading.h"
#include "screens/watchchart/KamaWindowMoves.h"
#include "shell/ChartIndicators.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "shell/TradingTime.h"
#include "stream/DravelStock.h"
#include "stream/SubscriptionHub.h"
#include "ui/ChartPainter.h"
#include "ui/GameContext.h"
#include "ui/KLineChartShapes.h"
#include "ui/PanelBox.h"
#include "ui/ScreenHubs.h"
#include "ui/StockInfo.h"
#include "ui/AxisDateLabels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Periods of the six averages, in the order of KBarRecord::ma and of the first six ChartPalette
// entries: one index picks the value, its colour and its switch. The first three follow the
// short-averages switch, the last three the long one.
constexpr int kAveragePeriods[6] = { 5, 10, 20, 60, 120, 240 };
const ColorF kPriceGrid { 0.298f, 0.298f, 0.298f, 1.0f };
const ColorF kFlowGrid { 0.3f, 0.3f, 0.3f, 1.0f };
const ColorF kFlowUp { 0.882f, 0.231f, 0.231f, 1.0f };
const ColorF kFlowDown { 0.192f, 0.663f, 0.192f, 1.0f };
const ColorF kRise { 225.0f / 255.0f, 59.0f / 255.0f, 59.0f / 255.0f, 1.0f };
const ColorF kFall { 49.0f / 255.0f, 169.0f / 255.0f, 49.0f / 255.0f, 1.0f };
const ColorF kWhite { 1, 1, 1, 1 };
const ColorF kMarkHigh { 1, 0, 0, 1 };
const ColorF kMarkLow { 0, 1, 0, 1 };
// Chart palette entries of the overlays.
constexpr int kBollingerColour = 12;
constexpr int kKeltnerColour = 13;
// Same order as the costs and costsOn arrays in DrawPriceChart: chipsValue first, then cost[0] to
// cost[2]. A change of order has to be made in the three places together.
constexpr int kCostColours[4] = { 31, 14, 15, 16 };

void StripOf(ChartPainter& painter, const std::vector<PointF>& points, const ColorF& colour)
{
    // One point makes no segment, so a line with a single usable bar in the window is left out.
    if (points.size() < 2)
        return;
    painter.SetColor(colour);
    painter.LineStrip(points, 1);
}

} // namespace

// ---- Bars and indicators ----

bool ViewKamaUI::LoadMinuteBars()
{
    GameCenter* hub = CurrentHub();
    if (!hub || !currentStock)
        return false;
    auto& list = hub->minuteKLineLists[static_cast<std::size_t>(kama::MinuteListOfMode(chartMode))];
    if (!kama::LoadMinuteBars(list, chartMode, currentStock->symbol, bars))
        return false;
    // The net-flow request takes its date range from the first and last bar, so its countdown is
    // armed after the bars are loaded. The tiny value lets it run out almost at once in
    // RunChartTimers.
    if (chartMode == 0)
        netFlowCountdown = 0.001f;
    return true;
}

// Unlike the minute loader this one reports true even with no hub or no stock: bars is then left
// empty and RefreshChart stops at its own empty test. Day bars also take the first corporate list;
// week and month bars pass null for it.
bool ViewKamaUI::LoadDayBars()
{
    GameCenter* hub = CurrentHub();
    bars.clear();
    if (hub && currentStock)
        kama::LoadPeriodBars(hub->dayKLineList, &hub->corporateLists[0], kama::kDayMode, currentStock->symbol, bars);
    // Loading starts from cleared bars, so what an earlier live quote had put into them is gone
    // and has to be merged again here, before the indicators are computed.
    MergeLiveQuote();
    return true;
}

bool ViewKamaUI::LoadWeekBars()
{
    GameCenter* hub = CurrentHub();
    bars.clear();
    if (hub && currentStock)
        kama::LoadPeriodBars(hub->weekKLineList, nullptr, kama::kWeekMode, currentStock->symbol, bars);
    MergeLiveQuote();
    return true;
}

bool ViewKamaUI::LoadMonthBars()
{
    GameCenter* hub = CurrentHub();
    bars.clear();
    if (hub && currentStock)
        kama::LoadPeriodBars(hub->monthKLineList, nullptr, kama::kMonthMode, currentStock->symbol, bars);
    MergeLiveQuote();
    return true;
}

// Puts the current stock's live quote into the bars of the shown period. It returns false and
// leaves the bars alone before 9:00 Taiwan time, without a match today, or while the match is a
// pre-open one. Indicators and scales are not touched: the caller recomputes them, over the whole
// list in RefreshChart and for the last bar in the stream event.
bool ViewKamaUI::MergeLiveQuote()
{
    if (bars.empty() || !currentStock || !IsTaiwanTimeAtOrAfter(9, 0))
        return false;
    DravelStock* stock = Subscriptions().Stock(currentStock->symbol);
    if (!stock)
        stock = &SubscriptionHub::Instance().GetOrCreateStock(currentStock->symbol);
    if (stock->IsEmpty() || !stock->todayMatch || stock->preOpenMatch)
        return false;
    kama::LiveQuote quote;
    int volume = 0;
    double reference = 0, bid = 0, ask = 0;
    std::string time;
    stock->GetLastTick(quote.price, volume, quote.totalVolume, reference, time, bid, ask);
    stock->GetDayHighLow(quote.dayHigh, quote.dayLow);
    // The day's first trade: the trade's fourth value is the reference, not the open.
    quote.open = stock->GetDayOpen();
    int hour = 0, minute = 0, second = 0;
    // Three fields are enough because only year, month and day go into the quote; a text that ends
    // after the date passes, one without a full date ends the merge.
    if (std::sscanf(time.c_str(), "%04d/%02d/%02d %02d:%02d:%02d", &quote.year, &quote.month, &quote.day, &hour, &minute,
            &second) < 3)
        return false;
    kama::MergeLiveQuote(bars, chartMode, quote);
    return true;
}

void ViewKamaUI::ComputeIndicators()
{
    ComputeChartIndicators(bars, IndicatorVariant::WatchListChart());
}

void ViewKamaUI::RecomputeLastBar()
{
    // The variant has to be the one ComputeIndicators uses, or the last bar's values would follow
    // other rules than the bars before it.
    RecomputeLastChartBar(bars, IndicatorVariant::WatchListChart());
}

// Rebuilds the chart in a fixed order: bars, indicators, information lines, then window and
// scales, each step reading what the one before left. When the minute loader returns false the
// indicators and lines stay as they are, but the window is still fitted. With no bars the scroll
// bar and scales keep their last state.
void ViewKamaUI::RefreshChart()
{
    bool rebuilt = false;
    switch (chartMode) {
    case kama::kDayMode:
        rebuilt = LoadDayBars();
        break;
    case kama::kWeekMode:
        rebuilt = LoadWeekBars();
        break;
    case kama::kMonthMode:
        rebuilt = LoadMonthBars();
        break;
    default:
        rebuilt = LoadMinuteBars();
        break;
    }
    if (bars.empty())
        return;
    if (rebuilt) {
        ComputeIndicators();
        if (!crosshairOn)
            ShowLastBarInfo();
    }
    FitWindowToBars();
}

// Brings the window in line with the number of bars. With 300 bars and 60 visible the scroll
// maximum is 240; with 40 bars the 60 shrink to 40, the bars widen to fill the chart and the
// maximum becomes 0. The lower limit of 1 keeps the division for barWidth valid.
void ViewKamaUI::FitWindowToBars()
{
    if (bars.empty())
        return;
    const int count = static_cast<int>(bars.size());
    visibleBars = std::max(1, std::min(visibleBars, count));
    barWidth = ChartWidth() / static_cast<float>(visibleBars);
    if (scrollBar0) {
        const int maximum = std::max(0, count - visibleBars);
        scrollBar0->SetMax(maximum);
        // Until the user scrolls, the window follows the newest bar. After that its position is
        // kept, unless the list has become shorter and the position lies beyond the new maximum.
        if (!userScrolled || scrollBar0->GetPosition() > maximum)
            scrollBar0->SetPosition(maximum);
    }
    ComputeScales();
}

void ViewKamaUI::ComputeScales()
{
    kama::ComputeScales(bars, Window(), ShownOverlays(), scales);
}

void ViewKamaUI::ShowBarInfo(const KBarRecord* bar, const KBarRecord* previous)
{
    if (!bar)
        return;
    const kama::BarInfoLines lines = kama::DescribeBar(*bar, previous, ShownOverlays(), subChartType);
    // The order matches subDescriptionViewers: price chart, net-flow panel, lower sub-chart. A
    // viewer that is missing is skipped without shifting the others.
    const std::string* texts[3] = { &lines.price, &lines.netFlow, &lines.subChart };
    for (int i = 0; i < 3; ++i) {
        VC_HTMLViewer* viewer = subDescriptionViewers[static_cast<std::size_t>(i)];
        if (!viewer)
            continue;
        viewer->documentText.clear();
        viewer->documentText.push_back(*texts[i]);
        viewer->ApplyDocument(false, 0);
    }
}

void ViewKamaUI::ShowLastBarInfo()
{
    // While the crosshair is on, the lines belong to the bar under it. Code that switches the
    // crosshair off must clear the flag before it calls this.
    if (crosshairOn || bars.empty())
        return;
    ShowBarInfo(&bars.back(), bars.size() > 1 ? &bars[bars.size() - 2] : nullptr);
}

// ---- Drawing ----

void ViewKamaUI::DrawPriceChart(VC_Control* panel)
{
    if (!panel)
        return;
    ChartPainter& painter = Painter();
    const auto [L, T, W, H] = PanelBox::Of(*panel);
    painter.ClipOff();
    if (numLabel) {
        // Shifts the label up by half its height, so that its text is centred on the grid line.
        // The axis is drawn ahead of the test for empty bars and so appears without them too.
        const int labelTop = static_cast<int>(T) - numLabel->GetHeight() / 2;
        for (const AxisLabel& label : scales.priceAxisLabels) {
            painter.SetColor(kPriceGrid);
            painter.Line(L, T + static_cast<float>(label.position), L + W, T + static_cast<float>(label.position), 1);
            painter.Stamp(*numLabel, numLabel->GetLeft(), labelTop + label.position, &label.text, &kWhite);
        }
    }
    if (bars.empty()) {
        // A chart with no bars says so.
        if (chartEmptyLabel)
            painter.Stamp(*chartEmptyLabel, chartEmptyLabel->GetLeft(), chartEmptyLabel->GetTop(), nullptr, nullptr);
        return;
    }
    const float range = scales.priceTop - scales.priceBottom;
    // Written as a negated comparison so that a range that is not a number is turned away along
    // with zero and negative ones; Y divides by it.
    if (!(range > 0) || visibleBars <= 0)
        return;
    // Price to pixels below the panel's top edge. With a scale from 100 to 110 and a height of
    // 200, a price of 104 gives (110 - 104) * 200 / 10 = 120.
    const auto Y = [&](float value) { return (scales.priceTop - value) * H / range; };
    const int n = static_cast<int>(bars.size());
    const int first = GetFirstBar();
    const float bodyWidth = 0.75f * barWidth;
    const kama::Overlays overlays = ShownOverlays();
    const kama::ChartWindow window = Window();
    const ColorF fill = BandFillColour();
    // These lists are members that outlive the call; without clearing, the shapes of the previous
    // drawing would be drawn again.
    m_candles.clear();
    m_bollingerFill.clear();
    m_keltnerFill.clear();
    for (auto* lists : { &m_averageLines })
        for (auto& line : *lists)
            line.clear();
    for (auto& line : m_bollingerLines)
        line.clear();
    for (auto& line : m_keltnerLines)
        line.clear();
    for (auto& line : m_costLines)
        line.clear();
    const bool averagesOn[6] = { overlays.shortAverages, overlays.shortAverages, overlays.shortAverages,
        overlays.longAverages, overlays.longAverages, overlays.longAverages };
    const bool costsOn[4] = { overlays.mainForceCost, overlays.foreignCost, overlays.creditCost, overlays.financingCost };
    // The date labels and the crosshair's vertical line reach down to the bottom of the volume
    // panel, or to this panel's own bottom when there is none.
    const float volumeBottom = volumePanel ? static_cast<float>(volumePanel->GetTop() + volumePanel->GetHeight()) : T + H;
    // Starts at a full label width, so the first drawn bar that has a period label gets its date.
    // From then on the width must build up again: with labels of 60 pixels and bars of 8, the next
    // date can come 8 bars later, at 64.
    float spacing = dateLabel ? static_cast<float>(dateLabel->GetWidth()) : 0.0f;
    AxisDateLabels dates(painter, dateLabel, L, L + W, static_cast<int>(volumeBottom));
    for (int slot = 0; slot < visibleBars; ++slot) {
        const int index = first + slot;
        if (index >= n)
            break;
        if (!window.Drawn(slot))
            continue;
        const KBarRecord& b = bars[static_cast<std::size_t>(index)];
        // Centre of the slot: with bars 8 pixels wide, slot 2 spans 16 to 24 and its centre is 20.
        // HitTestBar uses the same formula, so the two must change together.
        const float x = (static_cast<float>(slot) + 0.5f) * barWidth;
        const ColorF colour = b.close > b.open ? kRise : (b.close < b.open ? kFall : kWhite);
        const float yO = Y(b.open), yC = Y(b.close);
        const float top = std::min(yO, yC);
        // A bar that closes where it opened has no height; the minimum of one pixel keeps it
        // visible as a short white line.
        const float body = std::max(1.0f, std::fabs(yO - yC));
        AppendBox(m_candles, L + x - bodyWidth / 2, T + top, L + x + bodyWidth / 2, T + top + body, colour);
        AppendBox(m_candles, L + x - 0.5f, T + Y(b.high), L + x + 0.5f, T + Y(b.low), colour);
        for (int k = 0; k < 6; ++k) {
            const float value = b.ma[static_cast<std::size_t>(k)];
            if (!averagesOn[k])
                continue;
            if (value > 0)
                m_averageLines[static_cast<std::size_t>(k)].push_back({ L + x, T + Y(value) });
            // With 100 bars and a period of 20 this is bar 80, the oldest of bars 80 to 99 that
            // make up the newest average. With fewer bars than the period the result is negative
            // and no bar matches.
            if (index == n - kAveragePeriods[k] && trianglePanel) {
                // The bar that leaves the average next: the mark in the colour of its line.
                StampTinted(painter, *trianglePanel, static_cast<int>(L + x - static_cast<float>(trianglePanel->GetWidth()) / 2),
                    static_cast<int>(T + H) - trianglePanel->GetHeight(), ChartPalette[static_cast<std::size_t>(k)]);
            }
        }
        // A value of zero or less counts as not available. Such a bar adds neither fill nor line
        // points, so the strips join its neighbours directly.
        if (overlays.bollinger && b.bollUpper2 > 0) {
            const float yU = Y(b.bollUpper2), yL = Y(b.bollLower2);
            // The fill takes its vertices in pairs, upper edge then lower edge, one pair per bar.
            // Pushing one without the other would twist the band from there on.
            m_bollingerFill.push_back(ColorVertex::At(L + x, T + yU, fill));
            m_bollingerFill.push_back(ColorVertex::At(L + x, T + yL, fill));
            m_bollingerLines[0].push_back({ L + x, T + yU });
            // The middle line is the pixel midpoint of the two edges: edges at 40 and 80 give 60.
            // As Y is linear, this is also the mean of the two prices.
            m_bollingerLines[1].push_back({ L + x, T + (yU + yL) / 2 });
            m_bollingerLines[2].push_back({ L + x, T + yL });
        }
        if (overlays.keltner && b.bandMiddle > 0) {
            const float yU = Y(b.bandUpper), yL = Y(b.bandLower);
            m_keltnerFill.push_back(ColorVertex::At(L + x, T + yU, fill));
            m_keltnerFill.push_back(ColorVertex::At(L + x, T + yL, fill));
            // The channel is drawn on whole pixels.
            const float px = std::trunc(L + x);
            m_keltnerLines[0].push_back({ px, std::trunc(T + yU) });
            m_keltnerLines[1].push_back({ px, std::trunc(T + (yU + yL) / 2) });
            m_keltnerLines[2].push_back({ px, std::trunc(T + yL) });
        }
        const float costs[4] = { b.chipsValue, b.cost[0], b.cost[1], b.cost[2] };
        for (int k = 0; k < 4; ++k) {
            // A cost that is not positive is left out rather than drawn at zero, which would pull
            // the line off the price scale.
            if (costsOn[k] && costs[k] > 0)
                m_costLines[static_cast<std::size_t>(k)].push_back({ L + x, T + Y(costs[k]) });
        }
        spacing += barWidth;
        if (dateLabel && !b.periodLabel.empty() && spacing >= static_cast<float>(dateLabel->GetWidth())) {
            dates.Place(L + x, b.periodLabel);
            spacing = 0;
        }
    }
    // The order of these calls sets what covers what: candles first, then the band fills, then the
    // lines, and after them the marks and the crosshair.
    painter.ColorVertices(m_candles, 4);
    if (!m_bollingerFill.empty())
        painter.ColorVertices(m_bollingerFill, 5);
    if (!m_keltnerFill.empty())
        painter.ColorVertices(m_keltnerFill, 5);
    for (int k = 0; k < 6; ++k)
        StripOf(painter, m_averageLines[static_cast<std::size_t>(k)], ChartPalette[static_cast<std::size_t>(k)]);
    for (const auto& line : m_bollingerLines)
        StripOf(painter, line, ChartPalette[kBollingerColour]);
    for (const auto& line : m_keltnerLines)
        StripOf(painter, line, ChartPalette[kKeltnerColour]);
    for (int k = 0; k < 4; ++k)
        StripOf(painter, m_costLines[static_cast<std::size_t>(k)], ChartPalette[static_cast<std::size_t>(kCostColours[k])]);

    // The marks of the highest and lowest bar, kept inside the panel.
    painter.ClipOff();
    if (markLabel) {
        const float w = static_cast<float>(markLabel->GetWidth());
        const float h = static_cast<float>(markLabel->GetHeight());
        for (int which = 0; which < 2; ++which) {
            const bool high = which == 0;
            const int slot = high ? scales.highestSlot : scales.lowestSlot;
            const int index = first + slot;
            // The slots come from the last ComputeScales call, so they are checked against the
            // present window and bar count before a bar is read. A negative slot means there is no
            // mark.
            if (slot < 0 || slot >= visibleBars || index >= n || !window.Drawn(slot))
                continue;
            const KBarRecord& b = bars[static_cast<std::size_t>(index)];
            const float x = (static_cast<float>(slot) + 0.5f) * barWidth;
            const float value = high ? b.high : b.low;
            const kama::MarkPlace place = kama::PlaceExtremeMark(high, x, Y(value), bodyWidth, w, h, W, H);
            const std::string text = GetString(9, static_cast<double>(value));
            painter.Stamp(*markLabel, static_cast<int>(L + place.left), static_cast<int>(T + place.top), &text, nullptr);
            painter.SetColor(high ? kMarkHigh : kMarkLow);
            painter.Outline(L + place.left, T + place.top, w, h);
        }
    }
    // hoverIndex is a slot of the window, not an index into bars: with the first bar at 100 and
    // slot 5, the bar is 105. The horizontal line lies at that bar's close, not at the pointer's
    // height.
    if (crosshairOn && hoverIndex >= 0 && hoverIndex < visibleBars && first + hoverIndex < n && window.Drawn(hoverIndex)) {
        const float x = L + (static_cast<float>(hoverIndex) + 0.5f) * barWidth;
        painter.SetColor(kWhite);
        painter.Line(x, T, x, volumeBottom, 1);
        const float y = T + Y(bars[static_cast<std::size_t>(first + hoverIndex)].close);
        painter.Line(L, y, L + W, y, 1);
    }
}

void ViewKamaUI::DrawNetFlowPanel(VC_Control* panel)
{
    if (!panel || bars.empty())
        return;
    ChartPainter& painter = Painter();
    const auto [L, T, W, H] = PanelBox::Of(*panel);
    const float top = scales.netFlowRange.top;
    const float bottom = scales.netFlowRange.bottom;
    painter.ClipOff();
    const auto grid = [&](float y, const std::string& text) {
        painter.SetColor(kFlowGrid);
        painter.Line(L, T + y, L + W, T + y, 1);
        if (numLabel)
            painter.Stamp(*numLabel, numLabel->GetLeft(), static_cast<int>(T + y) - numLabel->GetHeight() / 2, &text, &kWhite);
    };
    grid(0, StringPrintf("%.0f", static_cast<double>(top)));
    grid(H, StringPrintf("%.0f", static_cast<double>(bottom)));
    // Both values divide further down: top - bottom places the zero line and top scales the
    // positive bars. The two edge lines with their numbers are drawn by then.
    if (top == bottom || top == 0)
        return;
    // Height of the zero line below the panel's top. With a top of 300, a bottom of -100 and a
    // height of 200 it is 300 * 200 / 400 = 150, which leaves 50 pixels for negative values.
    const float z = top * H / (top - bottom);
    grid(z, "0");
    const kama::ChartWindow window = Window();
    const int n = static_cast<int>(bars.size());
    const float w = 0.75f * barWidth;
    for (int slot = 0; slot < visibleBars; ++slot) {
        const int index = window.first + slot;
        if (index >= n)
            break;
        if (!window.Drawn(slot))
            continue;
        const float v = bars[static_cast<std::size_t>(index)].spareValue2;
        const float x = L + (static_cast<float>(slot) + 0.5f) * barWidth;
        if (v > 0) {
            // Positive values share the part above the zero line: with z at 150 and a top of 300,
            // a flow of 150 is 75 pixels high and grows upwards from z.
            const float h = std::trunc(v * z / top);
            painter.SetColor(kFlowUp);
            painter.FillRect(x - w / 2, T + std::trunc(z - h), w, h);
        } else if (v < 0) {
            // Value and bottom are both negative here, so the height comes out positive: -50 * 50
            // / -100 = 25 pixels, drawn downwards from the zero line.
            const float h = std::trunc(v * (H - z) / bottom);
            painter.SetColor(kFlowDown);
            painter.FillRect(x - w / 2, T + std::trunc(z), w, h);
        }
    }
}

void ViewKamaUI::DrawSubChart(VC_Control* panel)
{
    if (!panel || bars.empty())
        return;
    kama::SubChartView view;
    // Bars and scales are handed over as pointers to this view's own members, not as copies, and
    // the view object itself lives only for this call.
    view.bars = &bars;
    view.window = Window();
    view.scales = &scales;
    view.overlays = ShownOverlays();
    view.numLabel = numLabel;
    m_subChartDrawer.Draw(subChartType, Painter(), view, PanelBox::Of(*panel));
}

// ---- Check boxes, tabs and the chart window ----

void ViewKamaUI::OnOverlayCheckBoxClick(VC_Control*)
{
    // The scales take the shown overlays into account, so switching one on or off can move the
    // price axis. The chart itself picks up the new switches when it is next drawn.
    ComputeScales();
    ShowLastBarInfo();
}

void ViewKamaUI::LayoutSubChartTabs()
{
    int x = 0;
    for (const auto& tab : subChartTabs) {
        tab->x = x;
        tab->width = tab->button ? tab->button->GetWidth() : 0;
        x += tab->width;
    }
    if (!scrollBar3)
        return;
    const int panelWidth = bottomPanel ? bottomPanel->GetWidth() : 0;
    // How far the strip can scroll: tabs 60, 80 and 70 wide start at 0, 60 and 140 and end at 210,
    // so a panel of 150 gives 60. A strip narrower than the panel gives 0.
    const int maximum = std::max(0, std::max(x, panelWidth) - panelWidth);
    scrollBar3->SetMax(maximum);
    scrollBar3->SetPosition(0);
    GetSubChartTabScroller()->Attach(scrollBar3, false);
}

// Presses the given button, releases the others and takes its index as the sub-chart type. A null
// button, or one that is not among typeButtons, releases them all but leaves subChartType
// unchanged.
void ViewKamaUI::SelectSubChartType(VC_Control* button)
{
    int picked = -1;
    for (int i = 0; i < kTypeCount; ++i) {
        VC_Button* type = typeButtons[static_cast<std::size_t>(i)];
        if (!type)
            continue;
        const bool on = button && type == button;
        type->SetDown(on);
        if (on)
            picked = i;
    }
    if (picked < 0)
        return;
    subChartType = picked;
    ShowLastBarInfo();
}

void ViewKamaUI::DrawSubChartTabs(VC_Control* panel)
{
    if (!panel)
        return;
    const int s = scrollBar3 ? scrollBar3->GetPosition() : 0;
    for (const auto& tab : subChartTabs) {
        const int offset = tab->x - s;
        if (!tab->button || offset >= panel->GetWidth() || offset + tab->width <= 0)
            continue;
        VC_Button& button = *tab->button;
        // The button is painted at the scrolled place without being moved; its own position stays
        // as laid out. This is why OnSubChartStripRelease finds the tab by arithmetic on x.
        Painter().Stamp(button, panel->GetLeft() + offset, button.GetTop(), nullptr, nullptr);
    }
}

void ViewKamaUI::OnSubChartStripRelease(int x, int y)
{
    UI_ScrollCtrl* scroller = GetSubChartTabScroller();
    scroller->OnPointerUp(x, y);
    // A drag scrolls the strip; only a tap picks a tab.
    if (scroller->GetMoved() > DragThresholdY)
        return;
    const int s = scrollBar3 ? scrollBar3->GetPosition() : 0;
    for (const auto& tab : subChartTabs) {
        // The tab's span is shifted by the scroll position: a tab at 60 that is 80 wide, with the
        // strip scrolled by 20, answers to x between 40 and 120.
        if (tab->x - s < x && x < tab->x + tab->width - s) {
            SelectSubChartType(tab->button);
            return;
        }
    }
}

void ViewKamaUI::OnChartScroll()
{
    if (!scrollBar0)
        return;
    // Scrolling back to the right end clears the flag, and the next FitWindowToBars follows the
    // newest bar again.
    userScrolled = scrollBar0->GetPosition() < scrollBar0->GetMax();
    ComputeScales();
}

// Returns whether the wheel belongs to the chart. A point inside the mouse panel counts as taken
// even when there are no bars to zoom.
bool ViewKamaUI::ZoomChart(int x, int y, float delta)
{
    if (!mousePanel || !mousePanel->IsVisible())
        return false;
    const int left = mousePanel->GetLeft(), top = mousePanel->GetTop();
    if (x < left || x >= left + mousePanel->GetWidth() || y < top || y >= top + mousePanel->GetHeight())
        return false;
    const int n = static_cast<int>(bars.size());
    if (n == 0)
        return true;
    const kama::WindowMove move = kama::ZoomWindow(n, GetFirstBar(), visibleBars, delta);
    visibleBars = std::max(1, move.visibleBars);
    barWidth = ChartWidth() / static_cast<float>(visibleBars);
    if (scrollBar0) {
        // The maximum is set before the position because zooming in raises it: with 300 bars,
        // going from 60 to 40 visible moves it from 240 to 260, and the new first bar may lie past
        // the old limit.
        scrollBar0->SetMax(std::max(0, n - visibleBars));
        scrollBar0->SetPosition(move.first);
    }
    userScrolled = true;
    ComputeScales();
    // With the crosshair on, another bar may now lie under the resting pointer, so the hit test is
    // run again. The handler expects coordinates relative to the panel.
    OnChartPointerMove(x - left, y - top);
    return true;
}

void ViewKamaUI::OnChartDoubleClick(int, int x, int)
{
    if (crosshairOn) {
        crosshairOn = false;
        // Lets the next FitWindowToBars return to the newest bar; the window does not move at this
        // point.
        userScrolled = false;
        ShowLastBarInfo();
        return;
    }
    pointerX = x;
    HitTestBar();
}

void ViewKamaUI::OnChartPointerMove(int x, int)
{
    if (!crosshairOn)
        return;
    pointerX = x;
    HitTestBar();
}

// Finds the slot under pointerX and records it; it draws no text itself. Update turns
// pendingInfoBar into information lines once per frame, however many pointer moves came in
// between.
void ViewKamaUI::HitTestBar()
{
    if (bars.empty() || visibleBars <= 0)
        return;
    const kama::ChartWindow window = Window();
    const int n = static_cast<int>(bars.size());
    const float half = barWidth / 2;
    const float px = static_cast<float>(pointerX);
    int hit = -1;
    int lastDrawn = -1;
    for (int slot = 0; slot < visibleBars && window.first + slot < n; ++slot) {
        const float x = (static_cast<float>(slot) + 0.5f) * barWidth;
        if (x + half < 0 || x - half > window.chartWidth)
            continue;
        // Both comparisons are strict, so a pointer exactly on a border matches neither neighbour.
        // With bars 8 wide and the pointer at 16, slots 1 and 2 are passed, slot 3 starts beyond
        // it, and the fallback below picks slot 2.
        if (x - half < px && px < x + half) {
            hit = slot;
            break;
        }
        if (x - half > px) {
            // The pointer lies in no slot: the slot before this one (the first when there is none).
            hit = lastDrawn >= 0 ? lastDrawn : slot;
            break;
        }
        lastDrawn = slot;
    }
    // A pointer to the right of the last bar ends up here: crosshair and hovered bar stay as they
    // were.
    if (hit < 0)
        return;
    hoverIndex = hit;
    pendingInfoBar = window.first + hit;
    crosshairOn = true;
    // Keeps a refresh from moving the window to the newest bar while a slot is being looked at.
    userScrolled = true;
}

void ViewKamaUI::OnDateEditPointerDown()
{
    if (bars.empty())
        return;
    if (TimePickUI* picker = timePickDialog.Get()) {
        picker->SetDates(bars);
        picker->DoModal(true);
    }
}

void ViewKamaUI::OnChildClosed(UI* child, int result)
{
    ViewGroupUI::OnChildClosed(child, result);
    if (!timePickDialog.Is(child) || result != UI::ResultOk)
        return;
    TimePickUI* picker = timePickDialog.Peek();
    if (!picker)
        return;
    if (startEdit)
        startEdit->SetText(picker->GetStartDate());
    if (endEdit)
        endEdit->SetText(picker->GetEndDate());
    // The result is not used: if the dates give no window, the chart stays as it is while the
    // edits already show the picked dates.
    ApplyDateRange(picker->GetStartDate(), picker->GetEndDate());
}

bool ViewKamaUI::ApplyDateRange(const std::string& start, const std::string& end)
{
    const std::optional<kama::WindowMove> move = kama::DateRangeWindow(bars, start, end);
    if (!move)
        return false;
    visibleBars = move->visibleBars;
    // Divides by the count without limiting it first, so DateRangeWindow has to deliver at least
    // one visible bar.
    barWidth = ChartWidth() / static_cast<float>(visibleBars);
    if (scrollBar0) {
        scrollBar0->SetMax(std::max(0, static_cast<int>(bars.size()) - visibleBars));
        scrollBar0->SetPosition(move->first);
    }
    userScrolled = true;
    ComputeScales();
    return true;
}

void ViewKamaUI::ApplyNetFlowMinutes()
{
    GameCenter* hub = CurrentHub();
    if (chartMode != 0 || !hub || !currentStock)
        return;
    {
        // A reply for the stock shown before changes nothing.
        CS_AutoLock guard(hub->sellBuyMinuteList.lock);
        if (!hub->sellBuyMinuteList.key.empty() && hub->sellBuyMinuteList.key != currentStock->symbol)
            return;
    }
    // Records are matched by the bar's date key. A bar without a record keeps the value it had,
    // and the scales are recomputed afterwards because the net-flow range depends on these values.
    for (KBarRecord& bar : bars) {
        if (RefPtr<GameCenter::FundsNetFlowData> record = hub->sellBuyMinuteList.FindByKey(bar.date))
            bar.spareValue2 = record->value2;
    }
    ComputeScales();
}
