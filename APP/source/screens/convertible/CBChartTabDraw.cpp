// The convertible-bond chart tab's drawing: the scale pass, the main chart (candles, the 20- and
// 240-bar averages, the price grid, month labels, the bond's date bands, the extreme marks and the
// crosshair) and the two stacked sub-charts under their description lines.
#include "screens/convertible/CBChartTab.h"

#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "data/ConvertibleBondPreset.h"
#include "data/ConvertibleBondRecords.h"
#include "screens/convertible/CBSubCharts.h"
#include "screens/induction/InductionPanels.h"
#include "shell/IndicatorVariant.h"
#include "shell/PriceFormat.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "ui/ChartPainter.h"
#include "ui/DrawPrimitives.h"

#include <algorithm>
#include <cmath>

namespace {

// GetString receives this number together with a price, so the text behind it has to format one
// double.
constexpr int kPriceText = 9;
constexpr int kNoMatchText = 88;
// Six labels bound five equal steps. ComputeChartScales and the grid in DrawMainChart both divide
// the range by a literal 5, so a different count here needs those divisors changed too.
constexpr int kAxisLabels = 6;
// Share of a bar's slot that the candle body fills: a barWidth of 8 gives a body of 6 with 1 free
// on either side.
constexpr float kBodyShare = 0.75f;
constexpr float kLineWidth = 1.0f;
constexpr unsigned kTriangles = 4;
// Index into ChartPalette, as are the next two constants.
constexpr int kAverage20Line = 2;
constexpr int kAverage240Line = 5;
constexpr int kCrosshairLine = 29;
// Counted in bars on each side of a date, so a single-day band covers up to 11 bars.
constexpr int kBandWidth = 5;
// The five band captions have consecutive numbers in the order of kBandColours: band 0 reads 8213
// and band 4 reads 8217.
constexpr int kFirstBandLabel = 8213;
constexpr ColorF kGrid { 76.0f / 255.0f, 76.0f / 255.0f, 76.0f / 255.0f, 1.0f };
constexpr ColorF kWhite { 1.0f, 1.0f, 1.0f, 1.0f };
constexpr ColorF kHighFrame { 1.0f, 0.0f, 0.0f, 1.0f };
constexpr ColorF kLowFrame { 0.0f, 1.0f, 0.0f, 1.0f };
// The bands of the bond's dates A, B, C, the period D and E.
constexpr ColorVertex kBandColours[] = { { 0, 0, 16, 169, 207, 96 }, { 0, 0, 118, 119, 216, 96 },
    { 0, 0, 202, 118, 216, 96 }, { 0, 0, 246, 255, 0, 96 }, { 0, 0, 97, 233, 240, 96 } };

// A band's extent in bars, counted from the window's first bar rather than from the start of the
// history. The -1 defaults mean "not found", and a band with only one end found is not drawn.
struct BandRange {
    int start { -1 };
    int end { -1 };
    // Kept apart from start and end because clamping at the window's edge moves the band's middle
    // away from the date's own bar, where the caption belongs.
    int labelBar { -1 };
    bool Set() const { return start >= 0 && end >= 0; }
};

} // namespace

// Has to run after the bars, the window or the bar width change and before the drawing methods,
// which read scales and axisTexts without recomputing them. With no bars the old values stay,
// which does no harm because both drawing methods return before reading them.
void CBChartTab::ComputeChartScales()
{
    if (bars.empty())
        return;
    VC_Control* chart = m_induction ? ShownChartPanel() : chartPanel;
    const float chartWidth = chart ? static_cast<float>(chart->GetWidth()) : 0.0f;
    scales.Compute(bars, window.Position(), window.Visible(), barWidth, chartWidth, !m_induction);
    std::string format;
    // The format is picked once, from the top price, so all six figures are written alike.
    GetPriceFormat(scales.priceTop, format);
    axisTexts.assign(kAxisLabels, std::string());
    // With a top of 120 and a bottom of 100 the step is 4 and the labels run 120, 116, 112, 108,
    // 104, 100, from the top down as the grid draws them.
    const float step = (scales.priceTop - scales.priceBottom) / 5;
    for (int k = 0; k < kAxisLabels; ++k)
        axisTexts[static_cast<std::size_t>(k)] = StringPrintf(format.c_str(),
            static_cast<double>(scales.priceTop - static_cast<float>(k) * step));
}

// The slots have fixed meanings for DrawMainChart: 0, 1, 2 and 5 are single days, 3 and 4 are the
// first and last day of the period. An empty string switches its band off.
std::array<std::string, 6> CBChartTab::BandDates() const
{
    if (m_induction && bondStrategy) {
        const GameCenter::ConvertibleBondStrategy& s = *bondStrategy;
        return { s.text7, s.text8, s.text9, s.text11, s.text12, s.text13 };
    }
    // The cast tests that the preset really is a convertible bond. Any other kind falls through to
    // the six empty strings, so no band appears.
    if (!m_induction && bondPreset) {
        if (const auto* bond = dynamic_cast<const ConvertibleBondPreset*>(bondPreset.Get()))
            return { bond->approvalDate, bond->receiveDate, bond->effectiveDate, bond->inquiryBidDateBegin,
                bond->inquiryBidDateEnd, bond->listingDate };
    }
    return {};
}

// Works in layers: the grid first, then one pass over the visible bars that collects candles,
// average points and band ranges, then bands, candles, averages, extreme marks and last the
// crosshair. Geometry is gathered before it is painted so that the bands lie under the candles
// although their ends are known only after the pass.
void CBChartTab::DrawMainChart(VC_Control* panel)
{
    if (!panel)
        return;
    ChartPainter& painter = Painter();
    if (bars.empty()) {
        if (m_induction)
            painter.StampOver(noDataLabel, *panel);
        return;
    }
    painter.ClipOff();
    const float left = static_cast<float>(panel->GetLeft());
    const float top = static_cast<float>(panel->GetTop());
    const float width = static_cast<float>(panel->GetWidth());
    const float height = static_cast<float>(panel->GetHeight());
    // The next check keeps y from dividing by zero when the scale is flat or not yet computed.
    // Written as a negation, it also turns away a NaN.
    const float range = scales.priceTop - scales.priceBottom;
    if (!(range > 0))
        return;
    // Maps a price to a distance below the panel's top edge. For a top of 120, a bottom of 100 and
    // a height of 200, a price of 110 lands at 100. Callers add top themselves.
    const auto y = [&](float price) { return (scales.priceTop - price) * height / range; };
    VC_Control* subCharts = m_induction && fullVolumePanel && fullVolumePanel->IsVisible() ? fullVolumePanel : volumePanel;
    // Bands, month labels and the crosshair's vertical line reach down to this edge, so they span
    // the sub-charts as well as the main chart.
    const float subBottom = static_cast<float>(subCharts->GetTop() + subCharts->GetHeight());

    // The price grid: six lines from the top edge to the bottom edge, labelled right of the chart;
    // the bottom edge's figure stands on its line, off the separator under the chart.
    const int labelLeft = m_induction ? static_cast<int>(left + width) : numLabel->GetLeft();
    const int labelHalf = numLabel->GetHeight() / 2;
    const int lowestLabelTop = static_cast<int>(top + height) - numLabel->GetHeight();
    for (int k = 0; k < kAxisLabels && k < static_cast<int>(axisTexts.size()); ++k) {
        // Cut to a whole pixel: at a height of 203 the second line falls at 40.6 and is drawn at
        // 40.
        const float offset = std::trunc(static_cast<float>(k) * (range / 5) * height / range);
        painter.SetColor(kGrid);
        painter.Line(left, top + offset, left + width, top + offset, kLineWidth);
        // Labels are centred on their line except the last. With top 0, height 200 and a label 16
        // high, the bottom line would put it at 192, and the limit lifts it to 184.
        const int labelTop = std::min(static_cast<int>(top + offset) - labelHalf, lowestLabelTop);
        painter.Stamp(*numLabel, labelLeft, labelTop, &axisTexts[static_cast<std::size_t>(k)], &kWhite);
    }

    const std::array<std::string, 6> dates = BandDates();
    const bool withBands = (m_induction && bondStrategy) || (!m_induction && bondPreset);
    std::array<BandRange, 5> bands;
    const int last = window.Visible() - 1;
    std::vector<ColorVertex> candles;
    std::vector<PointF> average20, average240;
    const float body = barWidth * kBodyShare;
    // Starts at a full label width so that the first bar with a month text gets its label at once.
    float labelRun = static_cast<float>(dateLabel->GetWidth());
    const int first = window.Position();
    // Guards each access to bars, since the window may reach past either end of the history.
    // Outside induction mode it also drops bars whose slot lies wholly beyond the panel; slack
    // widens the right edge by that many pixels.
    const auto takesPart = [&](int i, float slack) {
        if (first + i < 0 || first + i >= static_cast<int>(bars.size()))
            return false;
        if (m_induction)
            return true;
        const float centre = (static_cast<float>(i) + 0.5f) * barWidth;
        return centre + barWidth / 2 >= 0 && centre - barWidth / 2 <= width + slack;
    };
    for (int i = 0; i < window.Visible(); ++i) {
        if (!takesPart(i, 0.5f))
            continue;
        const CBBarRecord& bar = bars[static_cast<std::size_t>(first + i)];
        const float x = (static_cast<float>(i) + 0.5f) * barWidth;
        // An open of 0 draws the body from the low; a close above the high stops at the high.
        const float closeEnd = y(bar.close > bar.high && bar.open > 0 ? bar.high : bar.close);
        // With open 0, low 98 and close 101 the body runs from 98 to 101. The colour below still
        // compares the close with the open of 0, so such a bar counts as rising.
        const float otherEnd = bar.open > 0 ? y(bar.open) : y(bar.low);
        const ColorVertex colour = bar.close > bar.open ? induction::RiseVertex(0, 0)
            : bar.close < bar.open                      ? induction::FallVertex(0, 0)
                                                        : induction::LevelVertex(0, 0);
        // A bar that closes at its open would have no height; one pixel keeps it visible.
        const float bodyHeight = std::max(std::fabs(closeEnd - otherEnd), 1.0f);
        induction::AppendRect(candles, left + x - body / 2, top + std::min(closeEnd, otherEnd), body, bodyHeight, colour);
        induction::AppendRect(candles, left + x - 0.5f, top + y(bar.high), 1.0f, y(bar.low) - y(bar.high), colour);
        // An average of 0 or less counts as absent and adds no point. The strip then joins the
        // neighbouring points directly instead of dropping to the bottom.
        if (bar.ma[2] > 0)
            average20.push_back({ left + x, top + y(bar.ma[2]) });
        if (bar.ma[5] > 0)
            average240.push_back({ left + x, top + y(bar.ma[5]) });
        if (withBands) {
            // Days are compared as text. Equality needs both sides written in the same form, and
            // the period's >= and <= follow the calendar only if that form is fixed in width with
            // the year first.
            const std::string& day = bar.dateLabel2;
            // Band 3 is the period and is handled below, which is why band 4 takes its date from
            // slot 5.
            for (int b : { 0, 1, 2, 4 }) {
                const std::string& date = dates[static_cast<std::size_t>(b == 4 ? 5 : b)];
                if (!date.empty() && day == date) {
                    BandRange& band = bands[static_cast<std::size_t>(b)];
                    // A date on bar 2 gives bars 0 to 7. In a window of 60 bars, a date on bar 58
                    // gives bars 53 to 59.
                    band.start = std::clamp(i - kBandWidth, 0, std::max(last, 0));
                    band.end = std::clamp(i + kBandWidth, 0, std::max(last, 0));
                    band.labelBar = i;
                }
            }
            BandRange& period = bands[3];
            // The first visible bar on or after the start day opens the period, so a start on a
            // non-trading day, or one left of the window, still works.
            if (!dates[3].empty() && period.start < 0 && day >= dates[3]) {
                period.start = std::max(i - kBandWidth, 0);
                period.labelBar = i;
            }
            // Moves on with each bar until the last day is passed. If the whole period lies before
            // the window, the start is set at the first bar but the end stays -1, and the band is
            // left out.
            if (period.start >= 0 && !dates[4].empty() && day <= dates[4])
                period.end = std::min(i + kBandWidth, last);
        }
        labelRun += barWidth;
        // Keeps month labels from overlapping. With a label 60 wide and bars of 8, a new label
        // needs at least 8 bars (64) since the last one; a month text met sooner is skipped.
        if (!bar.periodLabel.empty() && labelRun >= static_cast<float>(dateLabel->GetWidth())) {
            const int labelLeftX = static_cast<int>(left + x) - dateLabel->GetWidth() / 2;
            painter.Stamp(*dateLabel, labelLeftX, static_cast<int>(subBottom), &bar.periodLabel, nullptr);
            labelRun = 0;
        }
    }
    std::array<std::vector<ColorVertex>, 5> bandRects;
    for (std::size_t b = 0; b < bands.size(); ++b) {
        const BandRange& band = bands[b];
        if (!band.Set() || band.end < band.start)
            continue;
        // The band runs from the left edge of its first body to the right edge of its last. With
        // bars of 8 and bodies of 6, bars 10 to 20 give 81 to 167, measured from left.
        const float from = left + (static_cast<float>(band.start) + 0.5f) * barWidth - body / 2;
        const float to = left + (static_cast<float>(band.end) + 0.5f) * barWidth + body / 2;
        induction::AppendRect(bandRects[b], from, top, to - from, subBottom - top, kBandColours[b]);
        const std::string caption = GetString(kFirstBandLabel + static_cast<int>(b));
        const float centre = left + (static_cast<float>(band.labelBar) + 0.5f) * barWidth;
        painter.Stamp(*nameLabel, static_cast<int>(centre) - nameLabel->GetWidth() / 2,
            subCharts->GetTop() + subCharts->GetHeight() / 2, &caption, nullptr);
    }
    for (const auto& rects : bandRects) {
        if (!rects.empty())
            painter.ColorVertices(rects, kTriangles);
    }
    if (!candles.empty())
        painter.ColorVertices(candles, kTriangles);
    if (!average20.empty()) {
        painter.SetColor(ChartPalette[kAverage20Line]);
        painter.LineStrip(average20, kLineWidth);
    }
    if (!average240.empty()) {
        painter.SetColor(ChartPalette[kAverage240Line]);
        painter.LineStrip(average240, kLineWidth);
    }
    painter.ClipOff();

    // The highest high and the lowest low of the window, kept inside the chart.
    const int half = markLabel->GetWidth() / 2;
    // The scale's indexes count from the window's first bar, hence the comparison with i and not
    // first + i.
    for (int i = 0; i < window.Visible(); ++i) {
        if (!takesPart(i, 0.0f) || (i != scales.highestBarIndex && i != scales.lowestBarIndex))
            continue;
        const CBBarRecord& bar = bars[static_cast<std::size_t>(first + i)];
        const float x = (static_cast<float>(i) + 0.5f) * barWidth;
        // With a label 60 wide in a chart of 300, a bar at 4 has its mark centred at 30, and one
        // at 296 at 270.
        const float lx = x < static_cast<float>(half) ? static_cast<float>(half) : std::min(x, width - static_cast<float>(half));
        const bool high = i == scales.highestBarIndex;
        const float value = high ? bar.high : bar.low;
        const float markTop = cbchart::MarkTop(y(value), high, static_cast<float>(markLabel->GetHeight()), 0, height);
        const std::string text = GetString(kPriceText, static_cast<double>(value));
        painter.Stamp(*markLabel, static_cast<int>(left + lx) - half, static_cast<int>(top + markTop), &text, nullptr);
        painter.SetColor(high ? kHighFrame : kLowFrame);
        painter.Outline(left + lx - static_cast<float>(markLabel->GetWidth()) / 2, top + markTop,
            static_cast<float>(markLabel->GetWidth()), static_cast<float>(markLabel->GetHeight()));
    }

    // cursorIndex counts within the window, so first is added to reach the record. The bounds
    // check matters because the window may extend past the bars.
    const int picked = first + cursorIndex;
    if (!cursorActive || picked < 0 || picked >= static_cast<int>(bars.size()))
        return;
    const float cx = (static_cast<float>(cursorIndex) + 0.5f) * barWidth;
    // The horizontal line sits at the picked bar's close, while the two boxes below follow
    // crosshairX and crosshairY.
    const float cy = y(bars[static_cast<std::size_t>(picked)].close);
    painter.SetColor(ChartPalette[kCrosshairLine]);
    painter.Line(left + cx, top, left + cx, subBottom, kLineWidth);
    painter.Line(left, top + cy, left + width, top + cy, kLineWidth);
    // Centres the box on the cursor and holds it within the chart. The inner max matters when the
    // box is wider than the chart: std::clamp is undefined if its upper limit is below its lower
    // one.
    const int boxLeft = std::clamp(crosshairX - xPanel->GetWidth() / 2 + static_cast<int>(left), static_cast<int>(left),
        std::max(static_cast<int>(left + width) - xPanel->GetWidth(), static_cast<int>(left)));
    const int boxTop = static_cast<int>(subBottom);
    painter.Stamp(*xPanel, boxLeft, boxTop, nullptr, nullptr);
    painter.Stamp(*xLabel, boxLeft, boxTop + xPanel->GetHeight() - xLabel->GetHeight(), nullptr, nullptr);
    const int yTop = crosshairY - yPanel->GetHeight() / 2 + static_cast<int>(top);
    painter.Stamp(*yPanel, static_cast<int>(left + width), yTop, nullptr, nullptr);
    painter.Stamp(*yLabel, static_cast<int>(left + width), yTop, nullptr, nullptr);
}

// Splits the panel into two equal halves, each with a description line on top and its chart
// beneath. A panel 300 high with a viewer of 30 gives halves of 150 and charts of 120.
void CBChartTab::DrawSubChartArea(VC_Control* panel)
{
    if (!panel)
        return;
    ChartPainter& painter = Painter();
    if (bars.empty()) {
        if (m_induction)
            painter.StampOver(noDataLabel, *panel);
        return;
    }
    painter.ClipOff();
    VC_HTMLViewer* viewer = descriptionViewers[1];
    const float half = static_cast<float>(panel->GetHeight()) * 0.5f;
    const int viewerHeight = viewer->GetHeight();
    const float chartHeight = half - static_cast<float>(viewerHeight);
    // One viewer draws both descriptions by swapping its document. The original is put back on the
    // last line, so an early return added in between would leave the viewer on a sub-chart's
    // document.
    HtmlDocument* saved = viewer->GetDocument();
    // An index outside the function list, or one without a document, draws no title; the chart is
    // decided separately by the callers below.
    const auto showTitle = [&](int function, int viewerTop) {
        if (function < 0 || function >= FunctionCount() || !infoDocuments[static_cast<std::size_t>(function)])
            return;
        viewer->SetLeft(panel->GetLeft());
        viewer->SetDocument(infoDocuments[static_cast<std::size_t>(function)].get(), true);
        painter.Stamp(*viewer, panel->GetLeft(), viewerTop, nullptr, nullptr);
    };
    // The bond's own functions have nothing to show while no bar carries a bond price (a stock
    // opened without a bond, or the bond's candles not yet in): the signal tab says so over the
    // half, the analysis tab leaves it empty, as both do for a chart without bars.
    const bool bondPrices = std::any_of(bars.begin(), bars.end(), [](const CBBarRecord& bar) { return bar.bondClose > 0; });
    // Returns true when the half is already dealt with, and the caller then skips both title and
    // chart. Functions that don't rest on bond prices always get false.
    const auto withoutBond = [&](int function, int halfTop) {
        const CBFunction kind = CBFunctionOf(m_induction, function);
        if (bondPrices || (kind != CBFunction::BondCandles && kind != CBFunction::BondVolume))
            return false;
        if (m_induction && noDataLabel) {
            // The same label serves the charts without bars, so its caption is kept and restored
            // around this message.
            const std::string caption = noDataLabel->GetCaption();
            const std::string text = GetString(kNoMatchText);
            noDataLabel->SetWidth(panel->GetWidth());
            noDataLabel->SetHeight(static_cast<int>(half));
            painter.Stamp(*noDataLabel, panel->GetLeft(), halfTop, &text, nullptr);
            noDataLabel->SetCaption(caption);
        }
        return true;
    };
    if (!withoutBond(upperFunction, panel->GetTop())) {
        showTitle(upperFunction, panel->GetTop());
        if (CBUpperAccepts(m_induction, upperFunction))
            DrawFunction(upperFunction, panel, viewerHeight, chartHeight);
    }
    const int lowerViewerHeight = viewer->GetHeight();
    const int lowerTop = static_cast<int>(static_cast<float>(panel->GetTop()) + half);
    if (!withoutBond(lowerFunction, lowerTop)) {
        showTitle(lowerFunction, lowerTop);
        // The offset counts from the panel's top, not from the half: a viewer of 30 and a half of
        // 150 give 180.
        if (CBLowerAccepts(m_induction, lowerFunction))
            DrawFunction(lowerFunction, panel, static_cast<int>(static_cast<float>(lowerViewerHeight) + half), chartHeight);
    }
    viewer->SetDocument(saved, true);
}

// Draws one sub-chart, top pixels below the panel's top edge. The same index can stand for
// different functions in the two modes, so it goes through CBFunctionOf first. The value ranges
// come from scales, so ComputeChartScales must have run for the current window.
void CBChartTab::DrawFunction(int index, VC_Control* panel, int top, float height)
{
    VC_Control* chart = m_induction ? ShownChartPanel() : chartPanel;
    // Takes the main chart's width rather than this panel's, along with the same position and bar
    // width, so both areas work from one window.
    ChartWindow chartWindow { window.Position(), window.Visible(), barWidth,
        chart ? static_cast<float>(chart->GetWidth()) : 0.0f };
    induction::SubPanelArea area { Painter(), BarSpan(bars), chartWindow, numLabel, dateLabel->GetWidth(),
        static_cast<float>(panel->GetLeft()), static_cast<float>(panel->GetWidth()),
        static_cast<float>(panel->GetTop() + top), height };
    // Moved only in induction mode. In the other mode DrawMainChart reads this label's left edge
    // as the column for its price figures, and moving it here would shift them.
    if (m_induction)
        numLabel->SetLeft(panel->GetLeft() + panel->GetWidth());
    numLabel->SetCaption({});
    // For values that can be negative: the range is mirrored, so a top of 500 runs from 500 to
    // -500 with zero in the middle.
    const auto signedBars = [&](int topValue, const std::function<int32_t(const KBarRecord&)>& value, bool hedging) {
        induction::HistogramStyle style;
        style.hedgingLine = hedging;
        induction::DrawHistogramPanel(area, value, { topValue, -topValue }, style);
    };
    switch (CBFunctionOf(m_induction, index)) {
    case CBFunction::BondCandles:
        // Bond candles use their own top, bottom and extreme bars, because the bond's prices are
        // scaled apart from those of the main chart.
        cbchart::DrawBondCandles(area, bars,
            { scales.bondPriceTop, scales.bondPriceBottom, scales.bondHighestIndex, scales.bondLowestIndex }, markLabel);
        break;
    case CBFunction::Volume:
        induction::DrawWholeVolumePanel(area, scales.volumeTop);
        break;
    case CBFunction::Mainforce:
        signedBars(scales.mainforceTop, [](const KBarRecord& b) { return b.chips[1]; }, false);
        break;
    case CBFunction::IndicatorValue:
        signedBars(scales.indicatorValueTop, [](const KBarRecord& b) { return b.screenValue3; }, false);
        break;
    case CBFunction::Foreign:
        signedBars(scales.foreignTop, [](const KBarRecord& b) { return b.chips[2]; }, false);
        break;
    case CBFunction::Investment:
        signedBars(scales.investmentTop, [](const KBarRecord& b) { return b.chips[3]; }, false);
        break;
    case CBFunction::Dealers:
        // The one histogram that asks for the hedging line.
        signedBars(scales.selfEmployTop, [](const KBarRecord& b) { return b.chips[4]; }, true);
        break;
    case CBFunction::DerivedChips:
        // The span's records are the tab's bars, so the record part leads back to its bar.
        signedBars(scales.derivedChipsTop,
            [](const KBarRecord& b) { return static_cast<const CBBarRecord&>(b).derivedChipsValue; }, false);
        break;
    case CBFunction::ChipsA:
        cbchart::DrawUnsignedBars(area, [](const KBarRecord& b) { return b.chips[6]; }, scales.chipsValueATop);
        break;
    case CBFunction::ChipsB:
        cbchart::DrawUnsignedBars(area, [](const KBarRecord& b) { return b.chips[7]; }, scales.chipsValueBTop);
        break;
    case CBFunction::Kdj:
        induction::DrawKdPanel(area, true);
        break;
    case CBFunction::Macd:
        induction::DrawMacdPanel(area, { scales.macdTop, -scales.macdTop });
        break;
    case CBFunction::Rsi:
        induction::DrawRsiPanel(area);
        break;
    case CBFunction::Dmi:
        induction::DrawDmiPanel(area, { scales.dmiTop, scales.dmiBottom });
        break;
    case CBFunction::Bias:
        induction::DrawBiasPanel(area, { scales.biasTop, -scales.biasTop }, IndicatorVariant::ConvertibleBond().biasPeriod);
        break;
    case CBFunction::TrendBreak:
        // Uses the main chart's price range, so a price takes the same relative height here as
        // among the candles.
        induction::DrawTrendPanel(area, scales.priceTop, scales.priceBottom);
        break;
    case CBFunction::BondVolume:
        cbchart::DrawBondVolume(area, bars, scales.bondVolumeTop);
        break;
    case CBFunction::None:
        break;
    }
}
