// The K-line detail screen's scales and drawing: the visible price range with its labels, the
// volume axis, the volume-by-price profile and the lower-panel ranges (computed when the view
// changes, never while drawing), then the price chart with its overlays, tags, marks and crosshair,
// the volume chart, the guide overview and the net money-flow panel.
#include "screens/kline/ViewDetailUI.h"

#include "data/InstrumentTicks.h"
#include "Plinth/base/TextConvert.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "shell/AxisScale.h"
#include "shell/IndicatorPresence.h"
#include "shell/IntSplitter.h"
#include "shell/MacdFigures.h"
#include "shell/NumberFormat.h"
#include "shell/PriceFormat.h"
#include "shell/StringPreset.h"
#include "shell/TextSplitter.h"
#include "ui/AxisDateLabels.h"
#include "ui/CandleMarks.h"
#include "ui/ChartPainter.h"
#include "ui/KLineChartShapes.h"
#include "ui/PanelBox.h"
#include "ui/StockInfo.h"
#include "ui/ValueExtremes.h"
#include "ui/DrawPrimitives.h"
#include "ui/ChartGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Shared beyond the price chart: the vertical date lines of the volume chart use this grey too.
const ColorF kPriceGrid { 76.0f / 255.0f, 76.0f / 255.0f, 76.0f / 255.0f, 1.0f };
const ColorF kVolumeGrid { 0.3f, 0.3f, 0.3f, 1.0f };
// Red stands for a rise and green for a fall, the reverse of the usual Western colours. Candles,
// volume bars, the guide and the net flow share the pair.
const ColorF kRise { 225.0f / 255.0f, 59.0f / 255.0f, 59.0f / 255.0f, 1.0f };
const ColorF kFall { 49.0f / 255.0f, 169.0f / 255.0f, 49.0f / 255.0f, 1.0f };
const ColorF kWhite { 1.0f, 1.0f, 1.0f, 1.0f };
const ColorF kSarPink { 1.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1.0f };

using Range = ValueExtremes;

// Returns {upper, lower} around zero, so the zero line of such a panel sits at half its height.
// Callers pass a magnitude: 40 gives {40, -40}, while a negative argument would turn the pair
// upside down.
std::array<float, 2> Symmetric(float m)
{
    return { m, -m };
}

} // namespace

// Clearing the vectors keeps their capacity, so a repaint of the same window needs no new
// allocations. A list added to PaintLists has to be emptied here as well, or its shapes pile up
// from paint to paint. The guide list is left out because DrawGuide empties it itself.
void ViewDetailUI::PaintLists::Clear()
{
    candles.clear();
    obstacles.clear();
    tags.clear();
    profileBars.clear();
    profileLines.clear();
    sar.clear();
    ema23.clear();
    for (auto& line : ma)
        line.clear();
    for (auto& line : ema)
        line.clear();
    for (Band& band : bands) {
        band.fill.clear();
        band.upper.clear();
        band.middle.clear();
        band.lower.clear();
    }
    for (auto& line : costLines)
        line.clear();
}

// The scroll position is the index of the leftmost bar, so slot j of the window shows bar
// FirstVisibleBar() + j. The scales and the paint methods rely on this one mapping. A negative
// position, or a screen without the scroll bar, counts as bar 0.
int ViewDetailUI::FirstVisibleBar() const
{
    return m_scrollBar0 ? std::max(0, m_scrollBar0->GetPosition()) : 0;
}

bool ViewDetailUI::IsInCheckStrip(const VC_CheckBox* box) const
{
    if (!box)
        return false;
    return std::any_of(checkStrip.begin(), checkStrip.end(), [box](const CheckStripEntry& e) { return e.box == box; });
}

// A tick alone is not enough: a box that stays ticked but has no place in the current strip counts
// as off. The scales and the drawing both ask here, so an overlay that is not drawn does not
// stretch the price range either.
bool ViewDetailUI::OverlayOn(Check check) const
{
    const VC_CheckBox* box = CheckBox(check);
    return box && box->IsChecked() && IsInCheckStrip(box);
}

IndicatorCaptions::Overlays ViewDetailUI::OverlayStates() const
{
    IndicatorCaptions::Overlays on {};
    for (int i = 0; i < kCheckCount; ++i)
        on[static_cast<std::size_t>(i)] = OverlayOn(static_cast<Check>(i));
    return on;
}

// The view points into the screen's own bars and ranges instead of copying them. It is built anew
// for each paint and must not be kept past a change of the series. Without a chart panel the width
// is 0.
SubChartView ViewDetailUI::SubChartViewOf() const
{
    SubChartView view;
    view.bars = &bars;
    view.first = FirstVisibleBar();
    view.visibleBars = visibleBars;
    view.barStep = barStep;
    view.chartWidth = m_chartPanel ? static_cast<float>(m_chartPanel->GetWidth()) : 0.0f;
    view.numLabel = m_numLabel;
    view.dateLabelWidth = m_dateLabel ? m_dateLabel->GetWidth() : 0;
    view.ranges = &subChartRange;
    view.priceTop = priceTop;
    view.priceBottom = priceBottom;
    return view;
}

// Which box was clicked does not matter, since ComputeScales reads the state of the overlay boxes
// afresh. The scales have to follow a click because an overlay can reach beyond the candles and so
// move the top and bottom of the chart.
void ViewDetailUI::OnCheckBoxClick(VC_Control*)
{
    ComputeScales();
    RefreshLastBarCaptions();
}

// Makes one pass over the visible bars to collect extremes, then turns them into the axes, labels
// and profile that the paint methods read. It has to run again after the bars, the scroll
// position, the bar width or an overlay switch changes, or the drawing uses stale scales. Returns
// 0 and leaves the old results untouched when there are no bars, otherwise 1.
int ViewDetailUI::ComputeScales()
{
    if (bars.empty())
        return 0;
    const int n = static_cast<int>(bars.size());
    const int first = FirstVisibleBar();
    const float width = m_chartPanel ? static_cast<float>(m_chartPanel->GetWidth()) : 0.0f;
    // The start values are inverted, high below low, so that the first real value replaces both.
    float highest = 0, lowest = 999999;
    // Kept apart from highest and lowest, which the overlays widen: these two find the bars that
    // carry the high and low marks, and an average line must not move those marks.
    float highestHigh = 0, lowestLow = 999999;
    int highSlot = 0, lowSlot = 0;
    int volumeMax = 0;
    float profileHigh = 0, profileLow = 9999;
    std::vector<std::pair<float, float>> pairs;
    std::array<Range, 14> ranges;
    for (std::size_t i = 0; i < ranges.size(); ++i)
        ranges[i] = { -999999.0f, 999999.0f };
    // Pairs 9 and 10 start from a narrower inverted range than the others.
    ranges[9] = ranges[10] = { -100.0f, 100.0f };
    // For these two just the high side is tracked, upwards from zero.
    Range equivalentCount { 0, 0 }, equivalentShare { 0, 0 };
    Range turnover { 0, 100 };
    const bool shortMa = OverlayOn(ShortCheck), longMa = OverlayOn(LongCheck), shortEma = OverlayOn(ShortEmaCheck),
               longEma = OverlayOn(LongEmaCheck), ema23 = OverlayOn(EmaCheck), boll1 = OverlayOn(Boll1Check),
               boll2 = OverlayOn(Boll2Check), keltner = OverlayOn(KeltnerCheck), profile = OverlayOn(VolumeCheck),
               sar = OverlayOn(SarCheck);
    const bool costs[4] = { OverlayOn(MainforceCheck), OverlayOn(ForeignCheck), OverlayOn(CreditCheck),
        OverlayOn(FinancingCheck) };
    // A value of zero or less means that the line has no point at this bar, for instance an
    // average whose period reaches back before the first bar. Letting it in would drag the bottom
    // of the chart down to zero. The painting skips the same values.
    const auto widen = [&](float v) {
        if (v > 0) {
            highest = std::max(highest, v);
            lowest = std::min(lowest, v);
        }
    };
    for (int j = 0; j < visibleBars; ++j) {
        const int b = first + j;
        if (b < 0 || b >= n)
            break;
        // The centre of slot j: with a barStep of 8, slot 0 is centred on 4 and slot 2 on 20. A
        // slot that lies wholly outside the panel is passed over, so a bar nobody sees does not
        // affect the scale.
        const float x = (static_cast<float>(j) + 0.5f) * barStep;
        if (x + barStep / 2 < 0 || x - barStep / 2 > width)
            continue;
        const KBarRecord& bar = bars[static_cast<std::size_t>(b)];
        // Volumes held in shares are brought to thousands and rounded up, so the axis is not
        // shorter than the bar: 2500 shares count as 3 here, while DrawVolumeChart draws them as
        // 2.5.
        const int v = bar.volumeInShares ? bar.volume / 1000 + 1 : bar.volume;
        volumeMax = std::max(volumeMax, v);
        // The strict comparison keeps the first of equal highs: if slots 3 and 9 both reach 52.0,
        // slot 3 gets the mark. The low below works the same way.
        if (bar.high > highestHigh) {
            highestHigh = bar.high;
            highSlot = j;
        }
        if (bar.low < lowestLow) {
            lowestLow = bar.low;
            lowSlot = j;
        }
        highest = std::max(highest, bar.high);
        lowest = std::min(lowest, bar.low);
        // Entries 0 to 2 of the averages belong to the short overlay and 3 to 5 to the long one,
        // the same split PaintPriceChart uses.
        for (int k = 0; k < 3; ++k) {
            if (shortMa)
                widen(bar.ma[static_cast<std::size_t>(k)]);
            if (longMa)
                widen(bar.ma[static_cast<std::size_t>(k + 3)]);
            if (shortEma)
                widen(bar.ema[static_cast<std::size_t>(k)]);
            if (longEma)
                widen(bar.ema[static_cast<std::size_t>(k + 3)]);
        }
        if (ema23)
            widen(bar.ema23);
        // The SAR stands beyond the bars' extremes: its dots stay inside the chart.
        if (sar)
            widen(static_cast<float>(bar.sar));
        // A band's upper edge can raise the top and its lower edge can lower the bottom. An edge
        // of zero is a missing value and is ignored.
        if (boll1) {
            if (bar.bollUpper1 > 0)
                highest = std::max(highest, bar.bollUpper1);
            if (bar.bollLower1 > 0)
                lowest = std::min(lowest, bar.bollLower1);
        }
        if (boll2) {
            if (bar.bollUpper2 > 0)
                highest = std::max(highest, bar.bollUpper2);
            if (bar.bollLower2 > 0)
                lowest = std::min(lowest, bar.bollLower2);
        }
        if (keltner) {
            if (bar.bandUpper > 0)
                highest = std::max(highest, bar.bandUpper);
            if (bar.bandLower > 0)
                lowest = std::min(lowest, bar.bandLower);
        }
        // The order must match the switches in costs[] above, since both are indexed by k.
        const float costValues[4] = { bar.chipsValue, bar.cost[0], bar.cost[1], bar.cost[2] };
        for (int k = 0; k < 4; ++k) {
            if (!costs[k])
                continue;
            // One branch is enough because this bar's own high and low are already counted: a cost
            // above the highest value so far cannot also be below the lowest.
            if (costValues[k] > highest)
                highest = costValues[k];
            else if (costValues[k] > 0)
                lowest = std::min(lowest, costValues[k]);
        }
        // The averages are compared as they stand, without the division by 1000 that a volume in
        // shares gets. The cast drops the fraction, but the axis top computed below is at least 1
        // above volumeMax, so an average of 299.7 becomes 299 and still fits under 300.
        for (int k = 0; k < 6; ++k) {
            const bool on = k < 3 ? shortMa : longMa;
            const float vma = bar.volumeMa[static_cast<std::size_t>(k)];
            if (on && vma > static_cast<float>(volumeMax))
                volumeMax = static_cast<int>(vma);
        }
        ranges[0].Take(static_cast<float>(bar.chips[1]));
        ranges[1].Take(static_cast<float>(bar.chips[2]));
        ranges[2].Take(static_cast<float>(bar.chips[3]));
        ranges[3].Take(static_cast<float>(bar.chips[4]));
        // The dealers' panel draws their hedging line on the scale of their own account.
        ranges[3].Take(static_cast<float>(bar.chips[5]));
        // The MACD panel's figures share one scale, so they all widen the same pair.
        for (float figure : MacdPanelFigures(bar))
            ranges[4].Take(figure);
        TakeDirectional(bar, [&ranges](float dmi) { ranges[7].Take(dmi); });
        if (bar.spareValue2 != 0)
            ranges[8].Take(bar.spareValue2);
        ranges[9].Take(bar.bias20);
        ranges[10].Take(bar.atr14);
        ranges[11].Take(static_cast<float>(bar.screenValue3));
        equivalentCount.high = std::max(equivalentCount.high, static_cast<float>(bar.screenValue4));
        // The share is a percentage of the bar's volume, 30 out of 400 giving 7.5. A bar without
        // volume is left out, which also avoids a division by zero.
        if (bar.volume > 0)
            equivalentShare.high = std::max(equivalentShare.high,
                static_cast<float>(bar.screenValue4) * 100.0f / static_cast<float>(bar.volume));
        turnover.high = std::max(turnover.high, bar.turnoverRate);
        turnover.low = std::min(turnover.low, bar.turnoverRate);
        // Pairs are gathered just while the profile overlay is on. With the overlay off the list
        // stays empty and the ladder below is not built.
        if (profile && !bar.pairs.empty()) {
            pairs.insert(pairs.end(), bar.pairs.begin(), bar.pairs.end());
            // The bar's true highest and lowest traded price, whatever order its pairs are in.
            for (const auto& pair : bar.pairs) {
                profileHigh = std::max(profileHigh, pair.first);
                profileLow = std::min(profileLow, pair.first);
            }
        }
    }
    // Without a usable value the start values are still inverted. Collapsing them gives a span of
    // zero instead of a negative one.
    if (lowest > highest)
        lowest = highest;
    priceProfile.clear();
    // The span is centred on the middle of the extremes, leaving equal room above and below. If
    // prices run from 100 to 108 and the span comes out as 10, the middle is 104 and the chart
    // covers 99 to 109.
    const float span = NiceAxisLimit(highest - lowest);
    const float middle = (highest + lowest) / 2;
    priceTop = middle + span / 2;
    priceBottom = middle - span / 2;
    // A window without height would make the price-to-pixel conversions divide by zero, so it is
    // opened to 0.05: a single price of 50 gives 50.025 to 49.975. The negated comparison also
    // catches a NaN.
    if (!(priceTop > priceBottom)) {
        priceTop = middle + 0.025f;
        priceBottom = middle - 0.025f;
    }
    // The profile stands on the instrument's own ticks (an ETF's 0.05 from 50 on).
    const TickTable ticks = TickTableOf(quote ? quote->symbol : std::string());
    std::string format;
    // The format is chosen once from the top price and serves all six labels, so they show the
    // same style of number even where the lower ones would call for another.
    GetPriceFormat(priceTop, format, ticks);
    if (!pairs.empty()) {
        // Levels and traded prices meet in whole hundredths.
        const int64_t lo = HundredthsOf(profileLow);
        const int64_t hi = HundredthsOf(profileHigh);
        // The ladder runs from the lowest to the highest traded price. The bounds are clamped
        // before the narrowing cast so that an extreme value cannot wrap around. The step of each
        // level is kept as its tick, because it can differ from level to level and sets the height
        // of the row when drawn.
        for (const ProfileLevel& level : ProfileLadder(static_cast<int>(std::clamp<int64_t>(lo, 0, INT32_MAX)),
                 static_cast<int>(std::clamp<int64_t>(hi, 0, INT32_MAX)), ticks))
            priceProfile.push_back({ static_cast<float>(level.hundredths) / 100.0f + 0.000005f, 0, level.step, false });
        int maxVolume = 0;
        // Adds up the volume per price over the visible bars: 30 in one bar and 20 in another at
        // the same price make a level of 50. Prices are matched as whole hundredths because two
        // floats for the same price may differ in their last digits. A pair that meets no level is
        // left out.
        for (const auto& [price, volume] : pairs) {
            const int64_t traded = HundredthsOf(price);
            for (PriceProfileLevel& level : priceProfile) {
                if (HundredthsOf(level.price) == traded) {
                    level.volume += static_cast<int>(volume);
                    maxVolume = std::max(maxVolume, level.volume);
                    break;
                }
            }
        }
        // Without any pairs this keeps its former value; it is the emptied priceProfile that then
        // stops the rows from being drawn.
        priceProfileMax = maxVolume;
    }
    priceLabels.clear();
    const float d = (priceTop - priceBottom) / 5;
    const float height = m_chartPanel ? static_cast<float>(m_chartPanel->GetHeight()) : 0.0f;
    // Five equal steps need six labels. The y is counted from the chart's top and comes to height
    // * k / 5, so a chart 300 high has labels at 0, 60, 120, 180, 240 and 300. The division relies
    // on priceTop being above priceBottom, which the step above ensures.
    for (int k = 0; k <= 5; ++k) {
        char text[32];
        std::snprintf(text, sizeof text, format.c_str(), static_cast<double>(priceTop - static_cast<float>(k) * d));
        priceLabels.push_back({ text, static_cast<int>(height * static_cast<float>(k) * d / (priceTop - priceBottom)) });
    }
    const int step = volumeMax >= 1000 ? 1000 : 100;
    // Rounds up to the next full step, strictly above the maximum: 1234 gives 2000, 250 gives 300,
    // exactly 300 gives 400, and 0 gives 100. The top is therefore positive once this has run, and
    // DrawVolumeChart can divide by it.
    volumeTop = volumeMax + step - volumeMax % step;
    highBarSlot = highSlot;
    lowBarSlot = lowSlot;
    for (int k = 0; k < 4; ++k)
        subChartRange[static_cast<std::size_t>(k)] = Symmetric(std::trunc(std::fabs(ranges[static_cast<std::size_t>(k)].Largest())));
    subChartRange[4] = Symmetric(std::fabs(ranges[4].Largest()));
    // Pairs 5 and 6 are fixed and do not depend on the bars in view.
    subChartRange[5] = { 110.0f, -10.0f };
    subChartRange[6] = { 100.0f, 0.0f };
    // Without a visible bar holding a DMI value the range holds none, not the pass's start values.
    subChartRange[7] = ranges[7].high >= ranges[7].low ? std::array<float, 2> { ranges[7].high, ranges[7].low }
                                                       : std::array<float, 2> { 0.0f, 0.0f };
    {
        // The limit is the next multiple of ten above the largest flow, capped at 100: 37 gives
        // 40, 40 gives 50, and 250 gives 100. It is at least 10, so DrawNetFlow has a range to
        // divide by.
        const int u = static_cast<int>(std::fabs(ranges[8].Largest()));
        subChartRange[8] = Symmetric(static_cast<float>(std::min(100, u / 10 * 10 + 10)));
    }
    // The added 1 keeps the range from being empty and the extreme off the edge: 4.7 gives 5 and
    // -5.0 gives 6.
    subChartRange[9] = Symmetric(std::trunc(std::fabs(ranges[9].Largest())) + 1);
    {
        // Centred on the middle of its own values like the price axis, not on zero.
        const float mid = (ranges[10].high + ranges[10].low) / 2;
        const float half = NiceAxisLimit(ranges[10].high - ranges[10].low) / 2;
        subChartRange[10] = { mid + half, mid - half };
    }
    subChartRange[11] = Symmetric(std::trunc(std::fabs(ranges[11].Largest())));
    {
        // Unlike its neighbours, pair 12 is not an upper and a lower limit but the tops of two
        // separate axes, a count and a percentage. The count is made even so that its half is
        // whole, 7 becoming 8. The percentage goes to the next ten, 7.5 becoming 10 and 23
        // becoming 30.
        int count = static_cast<int>(equivalentCount.high);
        if (count > 0 && count % 2 != 0)
            ++count;
        subChartRange[12] = { static_cast<float>(count), static_cast<float>(static_cast<int>(equivalentShare.high) / 10 * 10 + 10) };
    }
    {
        // Both ends become whole numbers an even distance apart, so the middle is whole as well.
        // Turnover from 0.4 to 3.2 gives 0 to 4; from 0.4 to 2.6 it would give 0 to 3, so the top
        // moves up to 4.
        int upper = static_cast<int>(turnover.high) + 1;
        const int lower = static_cast<int>(turnover.low);
        if ((upper - lower) % 2 != 0)
            ++upper;
        subChartRange[13] = { static_cast<float>(upper), static_cast<float>(lower) };
    }
    return 1;
}

// Draws with the scales ComputeScales left behind and measures nothing itself. Grid lines, date
// lines and triangle marks are painted at once, while candles and overlays are first collected in
// lists. The lists are then drawn from back to front: profile, candles, SAR dots, lines and bands,
// tags, high and low marks, crosshair. Changing that order changes what covers what.
void ViewDetailUI::PaintPriceChart(VC_Control* panel)
{
    if (!panel || !m_numLabel)
        return;
    ChartPainter& painter = Painter();
    // Price labels, date labels and the crosshair's boxes stand outside the panel, so clipping has
    // to be off.
    painter.ClipOff();
    const auto [L, T, W, H] = PanelBox::Of(*panel);
    // Half the label's height is taken off so that each number is centred on its grid line.
    const int numTop = panel->GetTop() - m_numLabel->GetHeight() / 2;
    const ColorF white = kWhite;
    for (const PriceLabel& label : priceLabels) {
        painter.SetColor(kPriceGrid);
        painter.Line(L, T + static_cast<float>(label.y), L + W, T + static_cast<float>(label.y), 1.0f);
        painter.Stamp(*m_numLabel, m_numLabel->GetLeft(), numTop + label.y, &label.text, &white);
    }
    if (bars.empty())
        return;
    // This runs before the range check below, so an override cannot count on priceTop being above
    // priceBottom.
    PaintUnderCandles(*panel);
    const float range = priceTop - priceBottom;
    if (!(range > 0))
        return;
    // Pixels below the chart's top, so T still has to be added. With a top of 110, a range of 10
    // and a height of 200, a price of 107 lies at 60.
    const auto Y = [&](float p) { return (priceTop - p) * H / range; };
    const int n = static_cast<int>(bars.size());
    const int first = FirstVisibleBar();
    // The body takes three quarters of the slot, 6 of 8 pixels, which leaves a gap between
    // neighbours.
    const float w = 0.75f * barStep;
    // The lists keep their room from frame to frame.
    PaintLists& lists = *m_paintLists;
    lists.Clear();
    auto& candles = lists.candles;
    auto& profileBars = lists.profileBars;
    auto& profileLines = lists.profileLines;
    auto& sar = lists.sar;
    auto& ma = lists.ma;
    auto& ema = lists.ema;
    auto& ema23 = lists.ema23;
    auto& bands = lists.bands;
    auto& costLines = lists.costLines;
    using Band = PaintLists::Band;
    // The switches are read once before the loop, since OverlayOn searches the check strip on each
    // call. The six entries line up with bar.ma and with kPeriods below.
    const bool maOn[6] = { OverlayOn(ShortCheck), OverlayOn(ShortCheck), OverlayOn(ShortCheck), OverlayOn(LongCheck),
        OverlayOn(LongCheck), OverlayOn(LongCheck) };
    const bool emaOn[6] = { OverlayOn(ShortEmaCheck), OverlayOn(ShortEmaCheck), OverlayOn(ShortEmaCheck),
        OverlayOn(LongEmaCheck), OverlayOn(LongEmaCheck), OverlayOn(LongEmaCheck) };
    const bool bandOn[3] = { OverlayOn(Boll1Check), OverlayOn(Boll2Check), OverlayOn(KeltnerCheck) };
    const bool costOn[4] = { OverlayOn(MainforceCheck), OverlayOn(ForeignCheck), OverlayOn(CreditCheck),
        OverlayOn(FinancingCheck) };
    const bool sarOn = OverlayOn(SarCheck), ema23On = OverlayOn(EmaCheck), calendarOn = OverlayOn(CalendarCheck);
    const ColorF fill = BandFillColour();
    const std::vector<std::string>& tagTexts = m_tagTexts;
    const std::vector<int>& tagButtons = m_tagButtons;
    int side = 1;
    // Starting at a full label width lets the first visible bar that has a label show it at once.
    float accumulator = m_dateLabel ? static_cast<float>(m_dateLabel->GetWidth()) : 0.0f;
    AxisDateLabels dates(painter, m_dateLabel, L, L + W, DateStampTop(*panel));
    static constexpr int kPeriods[6] = { 5, 10, 20, 60, 120, 240 };
    for (int j = 0; j < visibleBars; ++j) {
        const int b = first + j;
        if (b >= n)
            break;
        const float x = (static_cast<float>(j) + 0.5f) * barStep;
        if (x + barStep / 2 < 0 || x - barStep / 2 > W + 0.5f)
            continue;
        const KBarRecord& bar = bars[static_cast<std::size_t>(b)];
        const float yH = Y(bar.high), yL = Y(bar.low);
        float yO = Y(bar.open), yC = Y(bar.close);
        // A close above the high is drawn at the high, and a bar without an open starts its body
        // at the low. The colour below still compares the recorded open and close.
        if (bar.open > 0 && bar.close > bar.high)
            yC = yH;
        if (bar.open <= 0)
            yO = yL;
        const ColorF colour = bar.close > bar.open ? kRise : (bar.close < bar.open ? kFall : kWhite);
        // Pixels grow downwards, so the upper edge is the close of a rising bar and the open of
        // any other. When both are equal the body gets a height of one pixel to stay visible.
        const float top = bar.close > bar.open ? yC : yO;
        float bodyHeight = std::fabs(yO - yC);
        if (!(bodyHeight > 0))
            bodyHeight = 1;
        AppendBox(candles, L + x - w / 2, T + top, L + x + w / 2, T + top + bodyHeight, colour);
        AppendBox(candles, L + x - 0.5f, T + yH, L + x + 0.5f, T + yL, colour);
        // These boxes must repeat the body and wick just appended, because the tags and marks are
        // moved clear of them and not of the drawn shapes.
        lists.obstacles.push_back(CandleBoxOf(L + x - w / 2, T + top, L + x + w / 2, T + top + bodyHeight));
        lists.obstacles.push_back(CandleBoxOf(L + x - 0.5f, T + yH, L + x + 0.5f, T + yL));
        // The series' first bar and a bar the quote has just opened have no SAR yet.
        if (sarOn && HasSar(bar))
            sar.push_back({ L + x, T + static_cast<float>((static_cast<double>(priceTop) - bar.sar) * H / range) });
        for (int k = 0; k < 6; ++k) {
            const float value = bar.ma[static_cast<std::size_t>(k)];
            if (!maOn[k] || !(value > 0))
                continue;
            ma[static_cast<std::size_t>(k)].push_back({ L + x, T + Y(value) });
            // Marks the oldest bar that enters the newest value of this average. With 300 bars and
            // a period of 20 that is bar 280, as bars 280 to 299 make up the 20. It appears if
            // that bar is in view and its average is switched on and has a value.
            if (b == n - kPeriods[k] && m_trianglePanel) {
                // The mark's picture takes the colour of its average's line.
                StampTinted(painter, *m_trianglePanel, static_cast<int>(L + x - static_cast<float>(m_trianglePanel->GetWidth()) / 2),
                    static_cast<int>(T + H) - m_trianglePanel->GetHeight(), ChartPalette[static_cast<std::size_t>(k)]);
            }
        }
        for (int k = 0; k < 6; ++k) {
            const float value = bar.ema[static_cast<std::size_t>(k)];
            if (emaOn[k] && value > 0)
                ema[static_cast<std::size_t>(k)].push_back({ L + x, T + Y(value) });
        }
        if (ema23On && bar.ema23 > 0)
            ema23.push_back({ L + x, T + Y(bar.ema23) });
        const float bandUpper[3] = { bar.bollUpper1, bar.bollUpper2, bar.bandUpper };
        const float bandLower[3] = { bar.bollLower1, bar.bollLower2, bar.bandLower };
        for (int k = 0; k < 3; ++k) {
            const bool present = k < 2 ? bar.bollUpper1 > 0 : bar.bandMiddle > 0;
            if (!bandOn[k] || !present)
                continue;
            Band& band = bands[static_cast<std::size_t>(k)];
            const float yU = Y(bandUpper[k]), yD = Y(bandLower[k]);
            // The upper and lower edge go in alternately at the bar's x, so that two neighbouring
            // pairs enclose the ground between two bars. The order of the two must stay the same
            // from bar to bar.
            band.fill.push_back(ColorVertex::At(L + x, T + yU, fill));
            band.fill.push_back(ColorVertex::At(L + x, T + yD, fill));
            band.upper.push_back({ L + x, T + yU });
            // The middle line is computed halfway between the drawn edges, not read from the bar.
            band.middle.push_back({ L + x, T + (yU + yD) / 2 });
            band.lower.push_back({ L + x, T + yD });
        }
        const float costValues[4] = { bar.chipsValue, bar.cost[0], bar.cost[1], bar.cost[2] };
        for (int k = 0; k < 4; ++k) {
            if (costOn[k] && costValues[k] > 0)
                costLines[static_cast<std::size_t>(k)].push_back({ L + x, T + Y(costValues[k]) });
        }
        if (calendarOn && !bar.values.empty() && m_dialogButtons[0]) {
            const int buttonHeight = m_dialogButtons[0]->GetHeight();
            // Bars with events take turns, the first having its tags above the candle and the next
            // below. Either way a gap of one button height stays free: with a height of 20 and the
            // high at 100, the first tag's top is at 60.
            const int base = side > 0 ? static_cast<int>(yH - 2.0f * static_cast<float>(buttonHeight))
                                      : static_cast<int>(static_cast<float>(buttonHeight) + yL);
            // Flipped after base was chosen, so from here on a negative side means above. That
            // makes the tags of one bar stack away from the candle: upwards from 60 to 40 when
            // above, downwards when below.
            side = -side;
            for (std::size_t i = 0; i < bar.values.size(); ++i) {
                const int kind = bar.values[i];
                // A kind without a text, a colour or a button of its own has no tag.
                if (kind < 0 || static_cast<std::size_t>(kind) >= tagTexts.size()
                    || static_cast<std::size_t>(kind) >= tagButtons.size()
                    || static_cast<std::size_t>(kind) >= palette.size())
                    continue;
                // The number selects one of the four dialog buttons as the tag's picture, hence
                // the bound of 3.
                const int number = tagButtons[static_cast<std::size_t>(kind)];
                if (number < 0 || number > 3 || !m_dialogButtons[static_cast<std::size_t>(number)])
                    continue;
                VC_Button& tag = *m_dialogButtons[static_cast<std::size_t>(number)];
                const int left = static_cast<int>(L + x - static_cast<float>(tag.GetWidth()) / 2);
                const int tagTop = tag.GetHeight() * static_cast<int>(i) * side + base + static_cast<int>(T);
                // Stamped once every candle is known, off the candles it would stand over.
                lists.tags.push_back({ { left, tagTop, tag.GetWidth(), tag.GetHeight() }, L + x, side < 0, number, kind });
            }
        }
        // Counts the width passed since the last date label, so that labels do not overlap. With a
        // label 60 wide and bars 8 wide, at least 8 bars lie between two labels. The volume and
        // net-flow panels count by the same rule to put their vertical lines under these.
        accumulator += barStep;
        if (!bar.periodLabel.empty() && m_dateLabel && accumulator >= static_cast<float>(m_dateLabel->GetWidth())) {
            painter.SetColor(kPriceGrid);
            painter.Line(L + x, T, L + x, T + H, 1.0f);
            dates.Place(L + x, bar.periodLabel);
            accumulator = 0;
        }
    }
    if (priceProfileMax > 0) {
        for (const PriceProfileLevel& level : priceProfile) {
            const float y = T + Y(level.price);
            // The row is as high as its price step: a tick of 5 is 0.05, which on a chart 300 high
            // with a range of 10 makes 1.5 pixels. The fullest level spans the whole width and the
            // others take their proportion of it.
            const float h = static_cast<float>(level.tick) * 0.01f * H / range;
            const float right = L + static_cast<float>(level.volume) / static_cast<float>(priceProfileMax) * W;
            AppendProfileRow(profileLines, profileBars, L, right, y, h, ProfileRowColour(level.highlighted));
        }
    }
    if (!profileLines.empty())
        painter.ColorVertices(profileLines, 1);
    if (!profileBars.empty())
        painter.ColorVertices(profileBars, 4);
    painter.ColorVertices(candles, 4);
    // SAR dots: small squares of three pixels.
    if (!sar.empty()) {
        painter.SetColor(kSarPink);
        for (const PointF& point : sar)
            painter.FillRect(point.x - 1.5f, point.y - 1.5f, 3.0f, 3.0f);
    }
    // Joins the collected points in one palette colour. Bars without a value added no point, so
    // the line runs straight across such a gap. Entries 0 to 5 also colour the volume averages and
    // the triangle marks, which keeps an average recognisable in both charts.
    const auto strip = [&](const std::vector<PointF>& points, int entry) {
        if (points.empty())
            return;
        painter.SetColor(ChartPalette[static_cast<std::size_t>(entry)]);
        painter.LineStrip(points, 1.0f);
    };
    for (int k = 0; k < 6; ++k)
        strip(ma[static_cast<std::size_t>(k)], k);
    for (int k = 0; k < 6; ++k)
        strip(ema[static_cast<std::size_t>(k)], 6 + k);
    strip(ema23, 30);
    for (int k = 0; k < 3; ++k) {
        const Band& band = bands[static_cast<std::size_t>(k)];
        if (band.upper.empty())
            continue;
        // The fill goes first so that the three lines of the band stay visible on top of it.
        if (!band.fill.empty())
            painter.ColorVertices(band.fill, 5);
        const int entry = k < 2 ? 12 : 13;
        strip(band.upper, entry);
        strip(band.middle, entry);
        strip(band.lower, entry);
    }
    static constexpr int kCostEntries[4] = { 31, 14, 15, 16 };
    for (int k = 0; k < 4; ++k)
        strip(costLines[static_cast<std::size_t>(k)], kCostEntries[k]);
    painter.ClipOff();
    // The calendar tags over the candles and lines, none standing over a candle or another tag.
    PlaceTagsClearOf({ L, T, W, H }, lists.tags, lists.obstacles);
    for (const CandleTag& tag : lists.tags) {
        const auto kind = static_cast<std::size_t>(tag.kind);
        painter.Stamp(*m_dialogButtons[static_cast<std::size_t>(tag.picture)], tag.box.left, tag.box.top, &tagTexts[kind],
            &palette[kind]);
    }
    // The highest high and the lowest low on their own ground over the candles, inside the chart,
    // clear of the candles and the tags.
    if (m_markLabel) {
        const ColorF ground = ChartGroundOf(panel);
        // The marked slots come from the last ComputeScales and count from the first visible bar,
        // so they fit the drawing only while the window has not moved since.
        for (int j = 0; j < visibleBars && first + j < n; ++j) {
            if (j != highBarSlot && j != lowBarSlot)
                continue;
            const KBarRecord& bar = bars[static_cast<std::size_t>(first + j)];
            const bool high = j == highBarSlot;
            std::string text;
            AppendExactFloatWithSpace(text, high ? bar.high : bar.low);
            DrawCandleMarkClearOf(painter, *m_markLabel, { L, T, W, H }, L + (static_cast<float>(j) + 0.5f) * barStep,
                T + Y(high ? bar.high : bar.low), high, text, ground, lists.obstacles);
        }
    }
    // The slot is checked against the series because the bars may have become fewer since the
    // crosshair was placed.
    if (cursorShown && first + cursorSlot < n && cursorSlot >= 0) {
        const float xc = (static_cast<float>(cursorSlot) + 0.5f) * barStep;
        if (xc + barStep / 2 >= 0 && xc - barStep / 2 <= W + 0.5f) {
            // The horizontal line sits at the close of the chosen bar, not at the pointer's
            // height. The vertical one runs on through the volume panel to its bottom.
            const float yc = Y(bars[static_cast<std::size_t>(first + cursorSlot)].close);
            const float bottom = m_volumePanel ? static_cast<float>(m_volumePanel->GetTop() + m_volumePanel->GetHeight()) : T + H;
            painter.SetColor(ChartPalette[29]);
            painter.Line(L + xc, T, L + xc, bottom, 1.0f);
            painter.Line(L, T + yc, L + W, T + yc, 1.0f);
            if (m_xPanel && m_xLabel) {
                // The date box is centred on the pointer and then kept within the chart's sides.
                // With L at 100, a box 80 wide and cursorX at 10 the box would start at 70 and is
                // moved to 100. If it is wider than the chart, the left edge wins.
                int left = cursorX - m_xPanel->GetWidth() / 2 + static_cast<int>(L);
                left = std::max(static_cast<int>(L), std::min(left, static_cast<int>(L + W) - m_xPanel->GetWidth()));
                const int top = DateStampTop(*panel);
                painter.Stamp(*m_xPanel, left, top, nullptr, nullptr);
                painter.Stamp(*m_xLabel, left + (m_xPanel->GetWidth() - m_xLabel->GetWidth()) / 2,
                    top + m_xPanel->GetHeight() - m_xLabel->GetHeight(), nullptr, nullptr);
            }
            if (m_yPanel && m_yLabel) {
                const int left = static_cast<int>(L + W);
                const int top = static_cast<int>(yc - static_cast<float>(m_yPanel->GetHeight()) / 2 + T);
                painter.Stamp(*m_yPanel, left, top, nullptr, nullptr);
                painter.Stamp(*m_yLabel, left + (m_yPanel->GetWidth() - m_yLabel->GetWidth()) / 2,
                    top + (m_yPanel->GetHeight() - m_yLabel->GetHeight()) / 2, nullptr, nullptr);
            }
        }
    }
}

// Both the date labels and the crosshair's date box take their top from here, so an override moves
// them together. Without a volume panel they hang from the chart's own bottom.
int ViewDetailUI::DateStampTop(const VC_Control& chart) const
{
    return m_volumePanel ? m_volumePanel->GetTop() + m_volumePanel->GetHeight() : chart.GetTop() + chart.GetHeight();
}

void ViewDetailUI::PaintUnderCandles(VC_Control&) { }

// Draws nothing until ComputeScales has set volumeTop, which is the divisor for the heights here.
void ViewDetailUI::DrawVolumeChart(VC_Control* panel)
{
    if (!panel || !m_numLabel || volumeTop <= 0)
        return;
    ChartPainter& painter = Painter();
    painter.ClipOff();
    const auto [L, T, W, H] = PanelBox::Of(*panel);
    // Three lines at the top, the middle and the bottom: a volumeTop of 2000 is labelled 2000,
    // 1000 and 0.
    for (int i = 0; i < 3; ++i) {
        const int yi = panel->GetHeight() * i / 2;
        painter.SetColor(kVolumeGrid);
        painter.Line(L, T + static_cast<float>(yi), L + W, T + static_cast<float>(yi), 1.0f);
        const std::string text = AxisAmountText(static_cast<double>(volumeTop) - static_cast<double>(volumeTop) * i * 0.5);
        painter.Stamp(*m_numLabel, m_numLabel->GetLeft(), panel->GetTop() + yi - m_numLabel->GetHeight() / 2, &text, nullptr);
    }
    const int n = static_cast<int>(bars.size());
    const int first = FirstVisibleBar();
    const float w = 0.75f * barStep;
    const float top = static_cast<float>(volumeTop);
    const bool vmaOn[6] = { OverlayOn(ShortCheck), OverlayOn(ShortCheck), OverlayOn(ShortCheck), OverlayOn(LongCheck),
        OverlayOn(LongCheck), OverlayOn(LongCheck) };
    std::array<float, 6> lastY {};
    std::array<bool, 6> started {};
    float lastX = 0;
    float accumulator = m_dateLabel ? static_cast<float>(m_dateLabel->GetWidth()) : 0.0f;
    for (int j = 0; j < visibleBars && first + j < n; ++j) {
        const int b = first + j;
        const float x = (static_cast<float>(j) + 0.5f) * barStep;
        if (x + barStep / 2 < 0 || x - barStep / 2 > W)
            continue;
        const KBarRecord& bar = bars[static_cast<std::size_t>(b)];
        ColorF colour = kWhite;
        // The colour compares with the close of the bar before, whereas a candle compares with its
        // own open, so the two can differ for the same bar. With j above 0 the index b - 1 is
        // valid.
        if (j > 0) {
            const float before = bars[static_cast<std::size_t>(b - 1)].close;
            if (bar.close > before)
                colour = kRise;
            else if (bar.close < before)
                colour = kFall;
        }
        const float v = bar.volumeInShares ? static_cast<float>(bar.volume) / 1000.0f : static_cast<float>(bar.volume);
        // The distance from the panel's top down to the bar: a volume of 500 under a top of 2000
        // in a panel 80 high starts at 60 and is 20 high.
        const float l = (top - v) * H / top;
        painter.SetColor(colour);
        painter.FillRect(L + x - w / 2, T + l, w, H - l);
        for (int k = 0; k < 6; ++k) {
            const float value = bar.volumeMa[static_cast<std::size_t>(k)];
            if (!vmaOn[k] || !(value > 0))
                continue;
            const float y = (top - value) * H / top;
            // A segment needs an earlier point, so a line begins at the first visible bar that has
            // this average and nothing is drawn for that bar itself.
            if (started[static_cast<std::size_t>(k)]) {
                painter.SetColor(ChartPalette[static_cast<std::size_t>(k)]);
                painter.Line(L + lastX, T + lastY[static_cast<std::size_t>(k)], L + x, T + y, 1.0f);
            }
            lastY[static_cast<std::size_t>(k)] = y;
            started[static_cast<std::size_t>(k)] = true;
        }
        lastX = x;
        accumulator += barStep;
        if (!bar.periodLabel.empty() && m_dateLabel && accumulator >= static_cast<float>(m_dateLabel->GetWidth())) {
            painter.SetColor(kPriceGrid);
            painter.Line(L + x, T, L + x, T + H, 1.0f);
            accumulator = 0;
        }
    }
}

// Kind 0 is the volume chart, drawn by a virtual method that a derived screen can replace. The
// other kinds go to the sub-chart drawer with a view built for this paint.
void ViewDetailUI::PaintSubChart(VC_Control* panel)
{
    if (!panel || bars.empty())
        return;
    if (subChartType == 0) {
        DrawVolumeChart(panel);
        return;
    }
    m_subCharts.Draw(subChartType, Painter(), SubChartViewOf(), SubChartStyle::Detail, PanelBox::Of(*panel));
}

// Squeezes the whole series into the panel's width, whatever part the main chart shows. A slot may
// be narrower than a pixel: 1200 bars on 600 pixels get 0.5 each. The scale is guideTop and
// guideBottom, which ComputeScales does not set.
void ViewDetailUI::DrawGuide(VC_Control* panel)
{
    const int n = static_cast<int>(bars.size());
    if (!panel || n == 0)
        return;
    const auto [x0, y0, w, h] = PanelBox::Of(*panel);
    float range = guideTop - guideBottom;
    // Bars of one price: a flat line across the middle.
    const bool flat = !(range > 0);
    if (flat)
        range = 1;
    const float slot = w / static_cast<float>(n);
    // Unlike the Y of the price chart, this one already includes the panel's top.
    const auto Y = [&](float p) { return flat ? y0 + h / 2 : y0 + (guideTop - p) * h / range; };
    std::vector<ColorVertex>& list = m_paintLists->guide;
    list.clear();
    for (int i = 0; i < n; ++i) {
        const KBarRecord& bar = bars[static_cast<std::size_t>(i)];
        const float cx = x0 + (static_cast<float>(i) + 0.5f) * slot;
        const ColorF colour = bar.close > bar.open ? kRise : (bar.open > bar.close ? kFall : kWhite);
        const float top = Y(std::max(bar.open, bar.close));
        float height = std::fabs(Y(bar.open) - Y(bar.close));
        if (!(height > 0))
            height = 1;
        // The body fills its slot without a gap, as there is little width to spare with the full
        // series in view.
        AppendBox(list, cx - slot / 2, top, cx + slot / 2, top + height, colour);
        AppendBox(list, cx - 0.5f, Y(bar.high), cx + 0.5f, Y(bar.low), colour);
    }
    Painter().ColorVertices(list, 4);
}

// Draws the flow as columns up and down from a zero line, on the scale in pair 8. It uses the
// price chart's bar width and first bar, so a column stands under its candle.
void ViewDetailUI::DrawNetFlow(VC_Control* panel)
{
    if (!panel || bars.empty() || !m_numLabel)
        return;
    ChartPainter& painter = Painter();
    painter.ClipOff();
    const auto [L, T, w, h] = PanelBox::Of(*panel);
    const float M = subChartRange[8][0], m = subChartRange[8][1];
    for (int i = 0; i < 2; ++i) {
        painter.SetColor(kVolumeGrid);
        painter.Line(L, T + static_cast<float>(i) * h, L + w, T + static_cast<float>(i) * h, 1.0f);
        char text[32];
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(i == 0 ? M : m));
        const std::string caption = text;
        painter.Stamp(*m_numLabel, m_numLabel->GetLeft(), panel->GetTop() + i * panel->GetHeight() - m_numLabel->GetHeight() / 2,
            &caption, nullptr);
    }
    // Both limits are 0 until ComputeScales has filled the pair. The outer lines are then all that
    // is drawn, and the divisions below are not reached.
    if (M == m)
        return;
    // y0 is the room above the zero line and y1 the room below it. Limits of 40 and -40 in a panel
    // 100 high give 50 for both.
    const float y0 = M * h / (M - m);
    const float y1 = (0 - m) * h / (M - m);
    painter.SetColor(kVolumeGrid);
    painter.Line(L, T + static_cast<float>(static_cast<int>(y0)), L + w, T + static_cast<float>(static_cast<int>(y0)), 1.0f);
    const std::string zero = "0";
    painter.Stamp(*m_numLabel, m_numLabel->GetLeft(), static_cast<int>(T + y0 - static_cast<float>(m_numLabel->GetHeight() / 2)),
        &zero, nullptr);
    const float bw = barStep * 0.75f;
    float a = m_dateLabel ? static_cast<float>(m_dateLabel->GetWidth()) : 0.0f;
    const float chartWidth = m_chartPanel ? static_cast<float>(m_chartPanel->GetWidth()) : w;
    const int n = static_cast<int>(bars.size());
    const int first = FirstVisibleBar();
    for (int k = 0; k < visibleBars && first + k < n; ++k) {
        const KBarRecord& bar = bars[static_cast<std::size_t>(first + k)];
        const float c = (static_cast<float>(k) + 0.5f) * barStep;
        if (c + barStep / 2 < 0 || c - barStep / 2 > chartWidth + 0.5f)
            continue;
        const float v = bar.spareValue2;
        // Positions and sizes are cut to whole pixels, so that the columns have the same width and
        // start on the zero line, which is cut the same way.
        const float left = static_cast<float>(static_cast<int>(c - static_cast<float>(static_cast<int>(bw * 0.5f))));
        if (v > 0 && M != 0) {
            // A flow of 10 with a limit of 40 and 50 pixels of room gives 12.5, cut to 12. A flow
            // of zero draws no column.
            const int hv = static_cast<int>(v * y0 / M);
            painter.SetColor(kRise);
            painter.FillRect(L + left, T + static_cast<float>(static_cast<int>(y0 - static_cast<float>(hv))),
                static_cast<float>(static_cast<int>(bw)), static_cast<float>(hv));
        } else if (v < 0 && m != 0) {
            // The flow and the limit are both negative here, so the height comes out positive and
            // the column hangs down from the zero line.
            const int hv = static_cast<int>(v * y1 / m);
            painter.SetColor(kFall);
            painter.FillRect(L + left, T + static_cast<float>(static_cast<int>(y0)), static_cast<float>(static_cast<int>(bw)),
                static_cast<float>(hv));
        }
        a += barStep;
        if (!bar.periodLabel.empty() && m_dateLabel && a >= static_cast<float>(m_dateLabel->GetWidth())) {
            painter.SetColor({ 76.0f / 255.0f, 76.0f / 255.0f, 76.0f / 255.0f, 1.0f });
            painter.Line(L + c, T, L + c, T + h, 1.0f);
            a = 0;
        }
    }
}
