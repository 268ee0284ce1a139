// The visible window of the bar series and what is measured on it: the price axis, the volume axis,
// the high and low marks and the range of every sub-panel function; the wheel zoom about the
// window's right edge; the cross-hair that picks a bar; the info texts of the newest bar.
#include "screens/bigk/BigKChartUI.h"
#include "screens/bigk/BigKColours.h"

#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/bigk/BigKBarLoading.h"
#include "shell/IndicatorPresence.h"
#include "shell/AxisScale.h"
#include "shell/BarWindow.h"
#include "shell/MacdFigures.h"
#include "ui/ControlGeometry.h"
#include "ui/ValueExtremes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using namespace bigk;

// What one walk over the window finds. Each extreme starts at its own bound, so that a window of
// small values still gets a usable axis (the ATR range reaches down to 100, the bias range up and
// down to the largest magnitude found).
struct WindowMeasure {
    ValueExtremes price { 0, 1000000000.0f };
    int volume { 0 };
    int highestOffset { -1 };
    int lowestOffset { -1 };
    ValueExtremes macd { -999999, 999999 };
    ValueExtremes foreign { -1000000000.0f, 1000000000.0f };
    ValueExtremes investment { -1000000000.0f, 1000000000.0f };
    ValueExtremes selfEmploy { -999999, 999999 };
    ValueExtremes dmi { -999999, 999999 };
    bool dmiSeen { false };
    ValueExtremes bias { -100, 100 };
    ValueExtremes atr { -100, 100 };
};

BigKChartUI::ValueRange Centred(const ValueExtremes& e)
{
    const float centre = (e.high + e.low) / 2;
    const float half = NiceAxisLimit(e.high - e.low) / 2;
    return { centre + half, centre - half };
}

BigKChartUI::ValueRange Symmetric(float magnitude)
{
    return { magnitude, -magnitude };
}

int RoundUpToFour(int value)
{
    return (value + 3) / 4 * 4;
}

} // namespace

VC_Control* BigKChartUI::ShownChartPanel() const
{
    for (VC_Control* panel : { c.FullChartPanel, c.HalfChartPanel })
        if (panel && panel->IsVisible())
            return panel;
    return c.ChartPanel;
}

// One walk over the visible window. Minute bars of an index take the whole amount without the
// added 1 and never mark the first visible bar.
static WindowMeasure MeasureWindow(const BarSeries& bars, int first, int visible, bool future, bool minute,
    const std::array<bool, 7>& on)
{
    enum { Short, Long, Ema, Boll1, Boll2, Keltner, Sar };
    WindowMeasure m;
    float runningHigh = 0, runningLow = minute ? 10000000000.0f : 1000000000.0f;
    const int count = static_cast<int>(bars.size());
    const auto take = [&m](float high, float low) {
        if (high > 0)
            m.price.high = std::max(m.price.high, high);
        if (low > 0)
            m.price.low = std::min(m.price.low, low);
    };
    for (int i = 0; i < visible && first + i < count; ++i) {
        const KBarRecord& bar = bars[static_cast<std::size_t>(first + i)];
        m.price.Take(bar.high);
        m.price.Take(bar.low);
        for (std::size_t k = 0; k < 6; ++k) {
            if (on[k < 3 ? Short : Long])
                take(bar.ma[k], bar.ma[k]);
        }
        if (on[Ema])
            take(bar.ema23, bar.ema23);
        if (on[Boll1])
            take(bar.bollUpper1, bar.bollLower1);
        if (on[Boll2])
            take(bar.bollUpper2, bar.bollLower2);
        if (on[Keltner])
            take(bar.bandUpper, bar.bandLower);
        if (on[Sar])
            take(static_cast<float>(bar.sar), static_cast<float>(bar.sar));
        if (future)
            m.volume = std::max(m.volume, bar.volume);
        else if (bar.amount > static_cast<double>(m.volume))
            // Amounts are fractions of 100 millions: the axis holds the whole of the largest.
            m.volume = static_cast<int>(minute ? std::ceil(bar.amount) : bar.amount + 1);
        for (std::size_t k = 0; k < 6; ++k) {
            if (on[k < 3 ? Short : Long] && bar.volumeMa[k] > static_cast<float>(m.volume))
                m.volume = static_cast<int>(std::ceil(bar.volumeMa[k]));
        }
        if (!minute || i >= 1) {
            if (bar.high > runningHigh) {
                runningHigh = bar.high;
                m.highestOffset = i;
            }
            if (bar.low < runningLow) {
                runningLow = bar.low;
                m.lowestOffset = i;
            }
        }
        for (float figure : MacdPanelFigures(bar))
            m.macd.Take(figure);
        m.foreign.Take(static_cast<float>(bar.foreignNet));
        m.investment.Take(static_cast<float>(bar.investmentNet));
        m.selfEmploy.Take(static_cast<float>(bar.selfEmployNet));
        TakeDirectional(bar, [&m](float v) {
            m.dmi.Take(v);
            m.dmiSeen = true;
        });
        m.bias.Take(bar.bias20);
        m.atr.Take(bar.atr14);
    }
    return m;
}

void BigKChartUI::ComputeVisibleRanges()
{
    if (bars.empty())
        return;
    if (!IsFutureFamily() && periodType == BigKMinute) {
        ComputeVisibleRangesMinute();
        return;
    }
    const WindowMeasure m = MeasureWindow(bars, FirstVisibleBar(), visibleBarCount, IsFutureFamily(), false, OverlaysOn());
    StorePriceAndOscillatorRanges(m.price, m.macd, m.dmiSeen, m.dmi);
    // A window without volume keeps the volume axis and the marks it had.
    if (m.volume > 0) {
        volumeAxisMax = RoundUpToFour(m.volume);
        highestBarOffset = m.highestOffset;
        lowestBarOffset = m.lowestOffset;
    }
    functionRanges[0] = { static_cast<float>(volumeAxisMax), 0 };
    if (!IsFutureFamily()) {
        functionRanges[5] = Symmetric(std::fabs(m.foreign.Largest()));
        functionRanges[6] = Symmetric(std::fabs(m.investment.Largest()));
        functionRanges[7] = Symmetric(std::fabs(m.selfEmploy.Largest()));
    }
    functionRanges[8] = Centred(m.atr);
    functionRanges[9] = Symmetric(std::trunc(std::fabs(m.bias.Largest())) + 1);
}

void BigKChartUI::ComputeVisibleRangesMinute()
{
    if (bars.empty())
        return;
    const WindowMeasure m = MeasureWindow(bars, FirstVisibleBar(), visibleBarCount, false, true, OverlaysOn());
    StorePriceAndOscillatorRanges(m.price, m.macd, m.dmiSeen, m.dmi);
    highestBarOffset = m.highestOffset;
    lowestBarOffset = m.lowestOffset;
    volumeAxisMax = RoundUpToFour(m.volume);
    functionRanges[0] = { static_cast<float>(volumeAxisMax), 0 };
}

std::array<bool, 7> BigKChartUI::OverlaysOn() const
{
    return { Counts(c.ShortCheckBox), Counts(c.LongCheckBox), Counts(c.EmaCheckBox), Counts(c.Boll1CheckBox),
        Counts(c.Boll2CheckBox), Counts(c.KeltnerCheckBox), Counts(c.SarCheckBox) };
}

void BigKChartUI::StorePriceAndOscillatorRanges(const ValueExtremes& price, const ValueExtremes& macd, bool dmiSeen,
    const ValueExtremes& dmi)
{
    const ValueRange range = Centred(price);
    priceAxisTop = range.top;
    priceAxisBottom = range.bottom;
    functionRanges[1] = { 110, -10 };
    functionRanges[2] = Symmetric(std::fabs(macd.Largest()));
    functionRanges[3] = { 100, 0 };
    // A window without any directional value has no range (its start bounds are no values).
    functionRanges[4] = dmiSeen ? ValueRange { dmi.high, dmi.low } : ValueRange {};
    functionRanges[10] = { priceAxisTop, priceAxisBottom };
}

void BigKChartUI::OnWheel(VC_Control* region, int x, int y, float steps)
{
    if (bars.empty() || !region || !c.ScrollBar)
        return;
    const int n = static_cast<int>(bars.size());
    const int right = std::max(0, n - FirstVisibleBar() - visibleBarCount);
    // Between 10 bars and all bars; a series shorter than the window keeps its bars' width or
    // widens them, never stretches them over the chart.
    windowSlots = ZoomedSlots(windowSlots, n, steps, 10);
    const int next = BarsInWindow(windowSlots, n);
    if (next <= 0)
        return;
    visibleBarCount = next;
    barSpacing = BarSlotWidth(static_cast<float>(region->GetWidth()), windowSlots, next);
    const int maximum = std::max(0, n - next);
    c.ScrollBar->SetMax(maximum);
    c.ScrollBar->SetPageSize(next);
    c.ScrollBar->SetPosition(std::clamp(n - right - next, 0, maximum));
    followLatestOff = true;
    ComputeVisibleRanges();
    OnChartPointerMove(region, x, y);
}

void BigKChartUI::OnChartDoubleClick(VC_Control*, int, int x, int y)
{
    if (crosshairActive) {
        crosshairActive = false;
        followLatestOff = false;
        if (!IsFutureFamily())
            pointedBar = -1;
        ShowLatestInfo();
        return;
    }
    pointerX = x;
    pointerY = y;
    HitTestChart();
}

void BigKChartUI::OnChartPointerMove(VC_Control*, int x, int y)
{
    if (!crosshairActive)
        return;
    pointerX = x;
    pointerY = y;
    HitTestChart();
}

void BigKChartUI::HitTestChart()
{
    if (bars.empty()) {
        Show(c.LockButton, false);
        return;
    }
    const float half = barSpacing / 2;
    const float pointer = static_cast<float>(pointerX);
    int slot = -1;
    for (int i = 0; i < visibleBarCount; ++i) {
        const float centre = (static_cast<float>(i) + 0.5f) * barSpacing;
        // A pointer exactly on the border of two slots hits neither.
        if (centre - half < pointer && pointer < centre + half) {
            slot = i;
            break;
        }
    }
    const int index = FirstVisibleBar() + slot;
    if (slot < 0 || index >= static_cast<int>(bars.size()))
        return;
    const KBarRecord& bar = bars[static_cast<std::size_t>(index)];
    pointedBarOffset = slot;
    crosshairActive = true;
    pointedBar = index;
    crosshairX = static_cast<int>((static_cast<float>(slot) + 0.5f) * barSpacing);
    const VC_Control* chart = ShownChartPanel();
    const float range = priceAxisTop - priceAxisBottom;
    const float height = chart ? static_cast<float>(chart->GetHeight()) : 0;
    crosshairY = range > 0 ? static_cast<int>((priceAxisTop - bar.close) * height / range) : static_cast<int>(height / 2);
    crosshairPrice = bar.close;
    // A minute bar's date and time lose the year; a day's date stays whole.
    pointedDateText = bar.dateLabel.size() > 10 ? bar.dateLabel.substr(5) : bar.dateLabel;
}

void BigKChartUI::ShowLatestInfo()
{
    if (bars.empty())
        return;
    const int last = static_cast<int>(bars.size()) - 1;
    if (crosshairActive && FirstVisibleBar() + pointedBarOffset != last)
        return;
    RebuildInfoTexts(last);
}

void BigKChartUI::TakeLegendRoom()
{
    if (!c.Description0 || !c.ChartPanel)
        return;
    legendRoom_ = c.Description0->GetHeight();
    legendGap_ = std::max(0, c.ChartPanel->GetTop() - ControlBottom(c.Description0));
}

void BigKChartUI::FitPriceLegend()
{
    VC_HTMLViewer* legend = c.Description0;
    const VC_Control* chart = ShownChartPanel();
    if (!legend || !chart || legendRoom_ <= 0)
        return;
    // Never past the chart's right edge, under the price axis's figures.
    if (legend->GetLeft() == chart->GetLeft() && legend->GetWidth() != chart->GetWidth()) {
        legend->SetWidth(chart->GetWidth());
        legend->ApplyDocument(false, 0);
    }
    const int height = std::max(legendRoom_, legend->contentHeight);
    if (legend->GetHeight() != height)
        legend->SetHeight(height);
    const int top = legend->GetTop() + height + legendGap_;
    for (VC_Control* panel : { c.ChartPanel, c.HalfChartPanel, c.FullChartPanel }) {
        if (!panel || panel->GetTop() == top)
            continue;
        const int bottom = ControlBottom(panel);
        panel->SetTop(top);
        panel->SetHeight(std::max(1, bottom - top));
    }
}

void BigKChartUI::ServePointedBars()
{
    if (pointedBar >= 0) {
        // The pointed bar may have left the series since it was pointed at.
        if (PointedBar())
            RebuildInfoTexts(pointedBar);
        pointedBar = -1;
    }
    if (pointedRealtimeBar >= 0) {
        if (const KBarRecord* bar = PointedRealtimeBar())
            BuildRealtimeInfo(*bar);
        pointedRealtimeBar = -1;
    }
    FitPriceLegend();
}
