// The K-line tab's price chart: the info line, the price grid and labels, per-bar marks (SAR dots,
// average start marks, calendar marks, date separators), the price-volume profile, the candles,
// the overlay lines and bands, the highest and lowest price marks and the crosshair; and the guide
// strip, a miniature of every bar.
#include "screens/klinetab/AnalyseKUI.h"

#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "shell/AxisScale.h"
#include "shell/StringPreset.h"
#include "ui/AxisDateLabels.h"
#include "ui/CandleMarks.h"
#include "ui/ChartPainter.h"
#include "ui/KLineChartShapes.h"
#include "ui/PanelBox.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Colour channels run from 0 to 1, so the 0 to 255 shades are divided by 255 here.
const ColorF kGrid { 76.0f / 255.0f, 76.0f / 255.0f, 76.0f / 255.0f, 1.0f };
const ColorF kRise { 225.0f / 255.0f, 59.0f / 255.0f, 59.0f / 255.0f, 1.0f };
const ColorF kFall { 49.0f / 255.0f, 169.0f / 255.0f, 49.0f / 255.0f, 1.0f };
const ColorF kWhite { 1.0f, 1.0f, 1.0f, 1.0f };
// Window lengths in the same order as a bar's ma values. The first three belong to the short
// switch and the last three to the long one, which is why the drawing loop splits them at k < 3.
constexpr int kPeriods[6] = { 5, 10, 20, 60, 120, 240 };

// Equal open and close give white. A bar whose open is 0 counts as rising whenever its close is
// above 0.
ColorF CandleColour(float open, float close)
{
    return close > open ? kRise : open > close ? kFall : kWhite;
}

// The y of a candle's open and close: a bar without an open stands on its low, and a live close
// above the bar's recorded high stops at the high, so that no body reaches past its wick.
std::pair<float, float> BodyEnds(const KBarRecord& bar, float yOpen, float yClose, float yHigh, float yLow)
{
    // This test comes first, because an open of 0 would otherwise map to a point far below the
    // chart. Such a bar is drawn as a body from its low up to its close.
    if (bar.open <= 0)
        return { yLow, yClose };
    if (bar.close > bar.high)
        return { yOpen, yHigh };
    return { yOpen, yClose };
}

// Screen points of one band, gathered bar by bar. Each bar adds one point to each of the three
// lines and two vertices to the fill, so fill is always twice as long as upper.
struct Band {
    std::vector<ColorVertex> fill;
    std::vector<PointF> upper, middle, lower;
};

} // namespace

const ColorF& AnalyseKUI::PaletteEntry(int entry) const
{
    // An entry outside the palette is pulled to the nearest end instead of reading past the table:
    // -1 gives the first colour.
    return ChartPalette[static_cast<std::size_t>(std::clamp(entry, 0, kChartPaletteSize - 1))];
}

// Works in two stages. One pass over the visible bars gathers geometry into vectors, and the
// vectors are then painted in a fixed order: profile, candles, lines and bands, calendar tags,
// price marks, crosshair. What the pass paints directly (dots, start marks, date lines) is issued
// before the candles and so lies beneath them.
void AnalyseKUI::PaintChartPanel(VC_Control* panel)
{
    if (!panel)
        return;
    ChartPainter& painter = Painter();
    VC_HTMLViewer* info = subDescriptionViewers[0];
    if (info) {
        // The height must follow the content before P is worked out below, since P reads it back
        // to decide where the plot begins.
        info->SetHeight(info->contentHeight);
        painter.Stamp(*info, info->GetLeft(), info->GetTop(), nullptr, nullptr);
    }
    painter.ClipOff();
    const auto [L, top, W, height] = PanelBox::Of(*panel);
    const int numHeight = numLabel ? numLabel->GetHeight() : 0;
    // Room kept above the plot: the info line plus half a price label. The top label is centred on
    // the line at T, so its upper half ends exactly where the info line does.
    const float P = static_cast<float>(numHeight / 2 + (info ? info->GetHeight() : 0));
    const float T = top + P;
    const float H = height - P;
    const float R = priceTop - priceBottom;
    // Price grid: the labels sit on lines at fifths of the chart height.
    if (numLabel) {
        const float step = R / 5.0f;
        for (std::size_t i = 0; i < priceAxisLabels.size(); ++i) {
            const int o = R > 0 ? static_cast<int>(static_cast<float>(i) * step * H / R) : 0;
            painter.SetColor(kGrid);
            painter.Line(L, T + static_cast<float>(o), L + W, T + static_cast<float>(o), 1.0f);
            painter.Stamp(*numLabel, numLabel->GetLeft(), static_cast<int>(T) - numHeight / 2 + o,
                &priceAxisLabels[i].text, &kWhite);
        }
    }
    // The grid and its labels are already painted, so an empty series shows them with the no-data
    // label on top.
    if (bars.empty()) {
        painter.StampOver(noDataLabel, *panel);
        return;
    }
    // Y divides by R, so nothing that depends on a price can be placed without a positive range.
    // Written as a negation, the test also stops on NaN.
    if (!(R > 0))
        return;
    // Gives a pixel offset down from T, not a screen position, so callers add T. With priceTop
    // 110, a range of 10 and H = 200, a price of 105 gives 100.
    const auto Y = [&](float v) { return (priceTop - v) * H / R; };
    const int n = static_cast<int>(bars.size());
    const int first = FirstVisibleBar();
    const float S = slotWidth;
    // The body takes three quarters of its slot and leaves the rest as a gap: a slot of 8 pixels
    // has a body of 6.
    const float B = 0.75f * S;
    const float b = B / 2;
    const float chartWidth = chartPanel ? static_cast<float>(chartPanel->GetWidth()) : W;
    // Date labels and the crosshair's vertical line reach down to the bottom of the volume panel;
    // without that panel they stop at the bottom of the price chart.
    const float volumeBottom = volumePanel ? static_cast<float>(volumePanel->GetTop() + volumePanel->GetHeight()) : T + H;

    std::vector<ColorVertex> candles, profileLines, profileBoxes;
    std::vector<PointF> closeLine, ema23;
    std::array<std::vector<PointF>, 6> averages, emas;
    std::array<Band, 3> bands;
    std::array<std::vector<PointF>, 4> costLines;
    // The candles' bodies and wicks, then the calendar tags: what the tags and the marks keep off.
    std::vector<CandleMarkBox> obstacles;
    std::vector<CandleTag> tags;
    const bool shortOn = IsSwitchOn(ShortCheck), longOn = IsSwitchOn(LongCheck), shortEmaOn = IsSwitchOn(ShortEmaCheck),
               longEmaOn = IsSwitchOn(LongEmaCheck), ema23On = IsSwitchOn(EmaCheck), sarOn = IsSwitchOn(SarCheck),
               closeOn = IsSwitchOn(CloseCheck), calendarOn = IsSwitchOn(CalendarCheck);
    const bool bandOn[3] = { IsSwitchOn(Boll1Check), IsSwitchOn(Boll2Check), IsSwitchOn(KeltnerCheck) };
    const bool costOn[4] = { IsSwitchOn(MainforceCheck), IsSwitchOn(ForeignCheck), IsSwitchOn(CreditCheck),
        IsSwitchOn(FinancingCheck) };
    const ColorF fill = BandFillColour();
    const float dateWidth = dateLabel ? static_cast<float>(dateLabel->GetWidth()) : 0.0f;
    // Starts at a full label width so that the first visible bar with a period label gets its date
    // at once.
    float accumulated = dateWidth;
    AxisDateLabels dates(painter, dateLabel, L, L + W, static_cast<int>(volumeBottom));
    int side = 1;
    // Takes a centre relative to the chart's left edge and accepts a slot that shows only in part.
    // The half pixel absorbs rounding at the right edge.
    const auto visible = [&](float xc) { return !(xc + S / 2 < 0 || xc - S / 2 > chartWidth + 0.5f); };

    for (int i = 0; i < visibleCount && first + i < n; ++i) {
        const float xc = (static_cast<float>(i) + 0.5f) * S;
        if (!visible(xc))
            continue;
        const int index = first + i;
        const AnalyseKBarRecord& bar = bars[static_cast<std::size_t>(index)];
        const float yh = Y(bar.high), yl = Y(bar.low);
        const auto [yo, yc] = BodyEnds(bar, Y(bar.open), Y(bar.close), yh, yl);
        const ColorF colour = CandleColour(bar.open, bar.close);
        // Screen y grows downwards, so a rising bar's body starts at its close and any other at
        // its open.
        const float bodyTop = bar.close > bar.open ? yc : yo;
        float bodyHeight = std::fabs(yo - yc);
        // Equal open and close would leave a box of no height, so it becomes a one-pixel dash.
        if (!(bodyHeight > 0))
            bodyHeight = 1.0f;
        AppendBox(candles, L + xc - b, T + bodyTop, L + xc + b, T + bodyTop + bodyHeight, colour);
        AppendBox(candles, L + xc - 0.5f, T + yh, L + xc + 0.5f, T + yl, colour);
        // Body and wick are recorded separately, in screen coordinates, so that tags and marks may
        // use the space beside a thin wick.
        obstacles.push_back(CandleBoxOf(L + xc - b, T + bodyTop, L + xc + b, T + bodyTop + bodyHeight));
        obstacles.push_back(CandleBoxOf(L + xc - 0.5f, T + yh, L + xc + 0.5f, T + yl));
        if (sarOn && bar.sar > 0 && dotPanel) {
            const double ySar = (static_cast<double>(priceTop) - bar.sar) * H / R;
            // One shared dot panel serves all bars; it is resized to the body width before each
            // stamp because the slot width can change.
            dotPanel->SetWidth(static_cast<int>(B));
            dotPanel->SetHeight(static_cast<int>(B));
            painter.Stamp(*dotPanel, static_cast<int>(L + xc - b), static_cast<int>(T + ySar - b), nullptr, nullptr);
        }
        if (closeOn)
            closeLine.push_back({ L + xc, T + yc });
        for (std::size_t k = 0; k < 6; ++k) {
            const float value = bar.ma[k];
            // A value not above 0 means no average for this bar. It adds no point, so the line
            // joins its neighbours directly.
            if (!(k < 3 ? shortOn : longOn) || !(value > 0))
                continue;
            averages[k].push_back({ L + xc, T + Y(value) });
            // The start mark under the oldest bar of the newest bar's average window.
            if (index == n - kPeriods[k] && trianglePanel) {
                // With 100 bars and a period of 20 the mark goes under index 80, as bars 80 to 99
                // are the 20 in the window. A series shorter than the period has a negative index
                // and gets no mark.
                StampTinted(painter, *trianglePanel, static_cast<int>(L + xc - static_cast<float>(trianglePanel->GetWidth()) / 2),
                    static_cast<int>(top + height) - trianglePanel->GetHeight(), PaletteEntry(static_cast<int>(k)));
            }
        }
        for (std::size_t k = 0; k < 6; ++k) {
            if ((k < 3 ? shortEmaOn : longEmaOn) && bar.ema[k] > 0)
                emas[k].push_back({ L + xc, T + Y(bar.ema[k]) });
        }
        if (ema23On && bar.ema23 > 0)
            ema23.push_back({ L + xc, T + Y(bar.ema23) });
        const float bandValues[3][3] = { { bar.bollUpper1, bar.bollLower1, bar.bollUpper1 },
            { bar.bollUpper2, bar.bollLower2, bar.bollUpper1 }, { bar.bandUpper, bar.bandLower, bar.bandMiddle } };
        for (std::size_t k = 0; k < 3; ++k) {
            // The third value only decides whether the bar has a point; the middle line is drawn
            // halfway between the two edges.
            if (!bandOn[k] || !(bandValues[k][2] > 0))
                continue;
            const float u = Y(bandValues[k][0]), l = Y(bandValues[k][1]);
            Band& band = bands[k];
            // The upper vertex goes before the lower one for every bar. The fill depends on this
            // alternation, so keep the two pushes together and in order.
            band.fill.push_back(ColorVertex::At(L + xc, T + u, fill));
            band.fill.push_back(ColorVertex::At(L + xc, T + l, fill));
            band.upper.push_back({ L + xc, T + u });
            band.middle.push_back({ L + xc, T + (u + l) / 2 });
            band.lower.push_back({ L + xc, T + l });
        }
        // The order must match costOn above and kCostEntries below, since the same k indexes all
        // three.
        const float costValues[4] = { bar.chipsValue, bar.cost[0], bar.cost[1], bar.cost[2] };
        for (std::size_t k = 0; k < 4; ++k) {
            if (costOn[k] && costValues[k] > 0)
                costLines[k].push_back({ L + xc, T + Y(costValues[k]) });
        }
        if (calendarOn && !bar.values.empty() && dialogButtons[0]) {
            const int h0 = dialogButtons[0]->GetHeight();
            // Bars with calendar marks alternate between above the high and below the low, which
            // spreads neighbours apart. With marks 16 high and yh = 100, the first mark above
            // starts at 68.
            const int base = side > 0 ? static_cast<int>(yh - 2.0f * static_cast<float>(h0)) : static_cast<int>(static_cast<float>(h0) + yl);
            side = -side;
            for (std::size_t j = 0; j < bar.values.size(); ++j) {
                // Kinds come from the server: one without a name, a colour or a mark is skipped.
                const int kind = bar.values[j];
                if (kind < 0 || kind >= static_cast<int>(m_calendarNames.size()) || kind >= static_cast<int>(m_calendarMarks.size())
                    || kind >= static_cast<int>(calendarColours.size()))
                    continue;
                const int markIndex = m_calendarMarks[static_cast<std::size_t>(kind)];
                if (markIndex < 0 || markIndex >= static_cast<int>(dialogButtons.size()) || !dialogButtons[static_cast<std::size_t>(markIndex)])
                    continue;
                VC_Button& mark = *dialogButtons[static_cast<std::size_t>(markIndex)];
                // side has already been flipped, so it is -1 for a stack above the candle and +1
                // for one below, and j steps away from the candle. Continuing the example, the
                // second mark starts at 52.
                const int markTop = mark.GetHeight() * side * static_cast<int>(j) + base + static_cast<int>(T);
                // Stamped once every candle is known, off the candles it would stand over.
                tags.push_back({ { static_cast<int>(L + xc - static_cast<float>(mark.GetWidth()) / 2), markTop, mark.GetWidth(),
                                     mark.GetHeight() },
                    L + xc, side < 0, markIndex, kind });
            }
        }
        accumulated += S;
        // A date needs a full label width since the last one. With slots of 8 and a label 60 wide,
        // the eighth bar after a date is the first that can carry another (64 pixels).
        if (!bar.periodLabel.empty() && accumulated >= dateWidth) {
            painter.SetColor(kGrid);
            painter.Line(L + xc, T, L + xc, T + H, 1.0f);
            dates.Place(L + xc, bar.periodLabel);
            accumulated = 0;
        }
    }
    // The profile; nothing when no row has volume.
    if (profileMaxVolume > 0) {
        for (const KProfileRow& row : profileRows) {
            const float y = T + Y(row.price);
            // Row heights are in hundredths of a price unit: a height of 5 is 0.05, which is 1
            // pixel when H = 200 and the range is 10.
            const float h = static_cast<float>(row.height) * 0.01f * H / R;
            // The busiest row spans the full chart width and the others are in proportion: 300
            // against a maximum of 1200 takes a quarter.
            const float right = L + static_cast<float>(row.volume) / static_cast<float>(profileMaxVolume) * W;
            AppendProfileRow(profileLines, profileBoxes, L, right, y, h, ProfileRowColour(row.highlighted));
        }
    }
    if (!profileLines.empty())
        painter.ColorVertices(profileLines, 1);
    if (!profileBoxes.empty())
        painter.ColorVertices(profileBoxes, 4);
    painter.ColorVertices(candles, 4);
    const auto strip = [&](const std::vector<PointF>& points, const ColorF& colour) {
        if (points.empty())
            return;
        painter.SetColor(colour);
        painter.LineStrip(points, 1.0f);
    };
    strip(closeLine, kWhite);
    for (std::size_t k = 0; k < 6; ++k) {
        strip(averages[k], PaletteEntry(static_cast<int>(k)));
        // Averages use palette entries 0 to 5 and their exponential counterparts 6 to 11. The
        // start marks use the averages' entries, so each matches its line.
        strip(emas[k], PaletteEntry(static_cast<int>(k) + 6));
    }
    strip(ema23, PaletteEntry(30));
    for (std::size_t k = 0; k < 3; ++k) {
        const Band& band = bands[k];
        if (band.upper.empty())
            continue;
        // A single bar supplies only two vertices, too few for an area, so its fill is left out.
        if (band.fill.size() >= 3)
            painter.ColorVertices(band.fill, 5);
        const ColorF& line = PaletteEntry(k < 2 ? 12 : 13);
        strip(band.upper, line);
        strip(band.middle, line);
        strip(band.lower, line);
    }
    static constexpr int kCostEntries[4] = { 31, 14, 15, 16 };
    for (std::size_t k = 0; k < 4; ++k)
        strip(costLines[k], PaletteEntry(kCostEntries[k]));
    painter.ClipOff();
    // The calendar tags over the candles and lines, none standing over a candle or another tag; the
    // kind's colour tints the tag's picture, which covers the whole button.
    PlaceTagsClearOf({ L, T, W, H }, tags, obstacles);
    for (const CandleTag& tag : tags) {
        // Both the picture index and the kind were range-checked when the tag was built, so they
        // are used here without another test.
        const auto kind = static_cast<std::size_t>(tag.kind);
        StampTinted(painter, *dialogButtons[static_cast<std::size_t>(tag.picture)], tag.box.left, tag.box.top,
            calendarColours[kind], &m_calendarNames[kind]);
    }

    // The highest and lowest price marks on their own ground over the candles, kept inside the
    // price chart (never down over the volume under it), clear of the candles and the tags.
    if (markLabel) {
        const ColorF ground = ChartGroundOf(panel);
        // A second pass is needed because the marks must avoid every candle, and those boxes are
        // complete only after the first.
        for (int i = 0; i < visibleCount && first + i < n; ++i) {
            const float xc = (static_cast<float>(i) + 0.5f) * S;
            if (xc + S / 2 < 0 || xc - S / 2 > chartWidth)
                continue;
            // maxHighSlot and minLowSlot count from the first visible bar, not from the start of
            // the series. A slot that is both is marked as the high.
            const bool high = i == maxHighSlot;
            if (!high && i != minLowSlot)
                continue;
            const AnalyseKBarRecord& bar = bars[static_cast<std::size_t>(first + i)];
            const float value = high ? bar.high : bar.low;
            DrawCandleMarkClearOf(painter, *markLabel, { L, T, W, H }, L + xc, T + Y(value), high,
                GetString(9, static_cast<double>(value)), ground, obstacles);
        }
    }
    // The crosshair.
    if (crosshairShown && cursorSlot >= 0 && cursorSlot < visibleCount && first + cursorSlot < n) {
        const float xc = (static_cast<float>(cursorSlot) + 0.5f) * S;
        if (visible(xc)) {
            // The horizontal line follows the close of the bar under the cursor, not the cursor's
            // own height.
            const float yc = Y(bars[static_cast<std::size_t>(first + cursorSlot)].close);
            painter.SetColor(PaletteEntry(29));
            painter.Line(L + xc, T, L + xc, volumeBottom, 1.0f);
            painter.Line(L, T + yc, L + W, T + yc, 1.0f);
            if (xPanel && xLabel) {
                // Centred on the cursor but held inside the chart: with L = 0, W = 400 and a panel
                // 80 wide, a cursor at 390 gives 320 instead of 350. The max keeps the upper bound
                // from dropping below the lower one when the panel is wider than the chart, which
                // std::clamp does not allow.
                const int left = std::clamp(crosshairX - xPanel->GetWidth() / 2 + static_cast<int>(L), static_cast<int>(L),
                    std::max(static_cast<int>(L), static_cast<int>(L + W) - xPanel->GetWidth()));
                const int xTop = static_cast<int>(volumeBottom);
                painter.Stamp(*xPanel, left, xTop, nullptr, nullptr);
                painter.Stamp(*xLabel, left, xTop + xPanel->GetHeight() - xLabel->GetHeight(), nullptr, nullptr);
            }
            if (yPanel && yLabel) {
                // Centred on the horizontal line and placed just outside the chart's right edge.
                const int yTop = static_cast<int>(yc - static_cast<float>(yPanel->GetHeight()) / 2 + T);
                painter.Stamp(*yPanel, static_cast<int>(L + W), yTop, nullptr, nullptr);
                painter.Stamp(*yLabel, static_cast<int>(L + W), yTop, nullptr, nullptr);
            }
        }
    }
}

// Uses the same body and colour rules as the chart, but scales to the whole series instead of the
// visible range, so scrolling does not change the picture.
void AnalyseKUI::PaintGuideScrollBar(VC_Control* panel)
{
    if (!panel || bars.empty())
        return;
    const auto [L, T, W, H] = PanelBox::Of(*panel);
    // A series at one price (a thinly traded stock's few bars) stands in the middle of a span around
    // it, as on the chart.
    float range = allBarsHigh - allBarsLow;
    float stripTop = allBarsHigh;
    if (!(range > 0)) {
        range = NiceAxisLimit(0.0f);
        // Half the span goes above the single price, so Y maps that price to H / 2.
        stripTop = allBarsHigh + range / 2;
    }
    if (!(range > 0))
        return;
    // Every bar gets an equal share of the width, often under a pixel or two: 500 bars on 1000
    // pixels get 2 each. Bodies fill the whole share, without the chart's gaps.
    const float s = W / static_cast<float>(bars.size());
    const auto Y = [&](float v) { return (stripTop - v) * H / range; };
    std::vector<ColorVertex> candles;
    candles.reserve(bars.size() * 12);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const AnalyseKBarRecord& bar = bars[i];
        const float xc = (static_cast<float>(i) + 0.5f) * s;
        // The strip's range is that of the highs and lows: a body stays inside it as on the chart.
        const auto [yo, yc] = BodyEnds(bar, Y(bar.open), Y(bar.close), Y(bar.high), Y(bar.low));
        const ColorF colour = CandleColour(bar.open, bar.close);
        const float bodyTop = bar.close > bar.open ? yc : yo;
        // Unlike on the chart, any body under one pixel is raised to one, since most would
        // otherwise vanish at this scale.
        const float bodyHeight = std::max(1.0f, std::fabs(yo - yc));
        AppendBox(candles, L + xc - s / 2, T + bodyTop, L + xc + s / 2, T + bodyTop + bodyHeight, colour);
        AppendBox(candles, L + xc - 0.5f, T + Y(bar.high), L + xc + 0.5f, T + Y(bar.low), colour);
    }
    Painter().ColorVertices(candles, 4);
}
