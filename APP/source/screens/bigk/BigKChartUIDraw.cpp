// The price chart (grid, date lines, candles, overlays, high and low marks, cross-hair) and the
// real-time panels (price line with its fill about the previous close, average line, marks, labels,
// cross-hair; one volume column a minute). Every pass builds its lists from the screen's fields and
// draws each with one call; the labels and marks are stamps of hidden controls.
#include "screens/bigk/BigKChartUI.h"
#include "screens/bigk/BigKColours.h"
#include "screens/bigk/BigKPaintLists.h"

#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Label.h"
#include "shell/IndicatorPresence.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "ui/CandleMarks.h"
#include "ui/ChartPainter.h"
#include "ui/ControlGeometry.h"
#include "ui/KLineChartShapes.h"
#include "ui/PanelBox.h"
#include "ui/ChartGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace bigk;

constexpr int kNoTradesText = 14502;
const ColorF kHighFrame { 1.0f, 0.0f, 0.0f, 1.0f };
const ColorF kLowFrame { 0.0f, 1.0f, 0.0f, 1.0f };
const ColorF kChartCrosshair { 248.0f / 255.0f, 201.0f / 255.0f, 28.0f / 255.0f, 1.0f };
const ColorF kCentreBox { 46.0f / 255.0f, 167.0f / 255.0f, 223.0f / 255.0f, 1.0f };
const ColorF kAverageLine { 99.0f / 255.0f, 205.0f / 255.0f, 1.0f, 1.0f };
const ColorF kVolumeColumn { 119.0f / 255.0f, 122.0f / 255.0f, 1.0f, 1.0f };
// The charts' ground, under a real-time mark so that it reads over the line and its fill.
const ColorF kMarkGround { 24.0f / 255.0f, 27.0f / 255.0f, 35.0f / 255.0f, 1.0f };
constexpr int kPeriods[6] = { 5, 10, 20, 60, 120, 240 };

std::string PriceText(float price)
{
    return GetString(kPriceText, static_cast<double>(price));
}

// A line of points with its colour; drawn only when it has points.
void Strip(ChartPainter& painter, const std::vector<PointF>& points, const ColorF& colour)
{
    if (points.empty())
        return;
    painter.SetColor(colour);
    painter.LineStrip(points, 1);
}

// The side of the centre price a price lies on: red above, green below, white on it, and white
// while there is no centre price (the reference has not come).
const ColorF& SideColour(float price, float centre)
{
    if (centre <= 0)
        return kWhite;
    return price > centre ? kRise : (price < centre ? kFall : kWhite);
}

ColorVertex Faded(float x, float y, const ColorF& colour, int alpha)
{
    ColorVertex vertex = ColorVertex::At(x, y, colour);
    vertex.a = static_cast<std::uint8_t>(std::clamp(alpha, 0, 255));
    return vertex;
}

} // namespace

void BigKBandLists::Clear()
{
    fill.clear();
    upper.clear();
    middle.clear();
    lower.clear();
}

void BigKBandLists::Add(float x, float upperY, float lowerY, const ColorF& fillColour)
{
    fill.push_back(ColorVertex::At(x, upperY, fillColour));
    fill.push_back(ColorVertex::At(x, lowerY, fillColour));
    upper.push_back({ x, upperY });
    middle.push_back({ x, (upperY + lowerY) / 2 });
    lower.push_back({ x, lowerY });
}

void BigKBandLists::Draw(ChartPainter& painter, const ColorF& colour) const
{
    if (upper.empty())
        return;
    painter.SetColor(colour);
    if (!fill.empty())
        painter.ColorVertices(fill, kTriangleStrip);
    for (const auto* line : { &upper, &middle, &lower })
        painter.LineStrip(*line, 1);
}

void BigKPaintLists::Clear()
{
    candles.clear();
    for (auto& average : averages)
        average.clear();
    ema.clear();
    boll1.Clear();
    boll2.Clear();
    keltner.Clear();
    fill.clear();
    columns.clear();
    candleBoxes.clear();
}

void BigKChartUI::StampCrosshair(const PanelBox& box, int x, int y, float lineBottom, const ColorF& colour,
    const std::string& text, float price)
{
    ChartPainter& painter = *painter_;
    const auto [L, T, W, H] = box;
    painter.SetColor(colour);
    painter.Line(L + static_cast<float>(x), T, L + static_cast<float>(x), lineBottom, 1);
    painter.Line(L, T + static_cast<float>(y), L + W, T + static_cast<float>(y), 1);
    if (c.XPanel && c.XLabel) {
        const int left = std::clamp(x + static_cast<int>(L) - c.XPanel->GetWidth() / 2, static_cast<int>(L),
            std::max(static_cast<int>(L), static_cast<int>(L + W) - c.XPanel->GetWidth()));
        const int top = static_cast<int>(T + H);
        painter.Stamp(*c.XPanel, left, top, nullptr, nullptr);
        painter.Stamp(*c.XLabel, left, top + c.XPanel->GetHeight() - c.XLabel->GetHeight(), &text, nullptr);
    }
    if (c.YPanel && c.YLabel) {
        const int left = static_cast<int>(L + W);
        const int top = y + static_cast<int>(T) - c.YPanel->GetHeight() / 2;
        const std::string priceText = PriceText(price);
        painter.Stamp(*c.YPanel, left, top, nullptr, nullptr);
        painter.Stamp(*c.YLabel, left + c.YPanel->GetWidth() - c.YLabel->GetWidth(), top, &priceText, nullptr);
    }
}

void BigKChartUI::PaintPriceChart(VC_Control& panel)
{
    if (bars.empty())
        return;
    ChartPainter& painter = *painter_;
    painter.ClipOff();
    const PanelBox box = PanelBox::Of(panel);
    const auto [L, T, W, H] = box;
    const int height = panel.GetHeight();
    const float range = priceAxisTop - priceAxisBottom;
    // The price grid: the edges and the quarters, their prices right of the panel.
    if (c.NumLabel) {
        const int labelTop = static_cast<int>(T) - c.NumLabel->GetHeight() / 2;
        for (int k = 0; k <= 4; ++k) {
            const int d = height * k / 4;
            painter.SetColor(kGrid);
            painter.Line(L, T + static_cast<float>(d), L + W, T + static_cast<float>(d), 1);
            const std::string text = PriceText(priceAxisTop - range * static_cast<float>(k) * 0.25f);
            painter.Stamp(*c.NumLabel, static_cast<int>(L + W), labelTop + d, &text, &kWhite);
        }
    }
    if (range <= 0 || barSpacing <= 0)
        return;
    const auto y = [&](float value) { return (priceAxisTop - value) * H / range; };
    const std::array<bool, 7> on = OverlaysOn();
    enum { Short, Long, Ema, Boll1, Boll2, Keltner, Sar };
    const float bw = barSpacing * 0.75f;
    const float dateWidth = static_cast<float>(ControlWidth(c.DateLabel));
    float spacing = dateWidth;
    const ColorF fillColour = BandFillColour();
    const int first = FirstVisibleBar();
    const int count = static_cast<int>(bars.size());
    BigKPaintLists& lists = *paintLists_;
    lists.Clear();
    std::vector<ColorVertex>& candles = lists.candles;
    std::vector<PointF>& ema = lists.ema;
    auto& averages = lists.averages;
    BigKBandLists &boll1 = lists.boll1, &boll2 = lists.boll2, &keltner = lists.keltner;
    for (int i = 0; i < visibleBarCount && first + i < count; ++i) {
        const float cx = (static_cast<float>(i) + 0.5f) * barSpacing;
        if (cx - barSpacing / 2 > W)
            break;
        const int index = first + i;
        const KBarRecord& bar = bars[static_cast<std::size_t>(index)];
        const float x = L + cx;
        const float yo = bar.open > 0 ? y(bar.open) : y(bar.low);
        const float yc = bar.open > 0 && bar.close > bar.high ? y(bar.high) : y(bar.close);
        const ColorF& colour = bar.close > bar.open ? kRise : (bar.close < bar.open ? kFall : kWhite);
        const float bodyTop = T + (bar.close > bar.open ? yc : yo);
        const float bodyHeight = yo == yc ? 1.0f : std::fabs(yo - yc);
        AppendBox(candles, x - bw / 2, bodyTop, x + bw / 2, bodyTop + bodyHeight, colour);
        AppendBox(candles, x - 0.5f, T + y(bar.high), x + 0.5f, T + y(bar.low), colour);
        lists.candleBoxes.push_back(CandleBoxOf(x - bw / 2, bodyTop, x + bw / 2, bodyTop + bodyHeight));
        lists.candleBoxes.push_back(CandleBoxOf(x - 0.5f, T + y(bar.high), x + 0.5f, T + y(bar.low)));

        spacing += barSpacing;
        const std::string& mark = IsFutureFamily() && !bar.dateLabel2.empty() ? bar.dateLabel2 : bar.periodLabel;
        if (!mark.empty() && spacing >= dateWidth && c.DateLabel) {
            painter.SetColor(kDateLine);
            painter.Line(x, T, x, T + H, 1);
            painter.Stamp(*c.DateLabel, AxisLabelLeft(x, c.DateLabel->GetWidth(), L, L + W), static_cast<int>(T + H), &mark,
                nullptr);
            spacing = 0;
        }
        // The series' first bar and a bar the quote has just opened have no SAR yet.
        if (on[Sar] && c.DotPanel && HasSar(bar)) {
            c.DotPanel->SetWidth(static_cast<int>(bw));
            c.DotPanel->SetHeight(static_cast<int>(bw));
            painter.Stamp(*c.DotPanel, static_cast<int>(x - bw / 2),
                static_cast<int>(T + static_cast<float>((priceAxisTop - bar.sar) * H / range) - bw / 2), nullptr, nullptr);
        }
        for (std::size_t k = 0; k < 6; ++k) {
            const float value = bar.ma[k];
            if (!on[k < 3 ? Short : Long] || value <= 0)
                continue;
            averages[k].push_back({ x, T + y(value) });
            // The triangle under the oldest bar of the newest average.
            if (index == count - kPeriods[k] && c.TrianglePanel) {
                const ColorF& tint = ChartPalette[k];
                painter.Stamp(*c.TrianglePanel, static_cast<int>(x) - c.TrianglePanel->GetWidth() / 2,
                    static_cast<int>(T + H) - c.TrianglePanel->GetHeight(), nullptr, &tint);
            }
        }
        if (on[Ema] && bar.ema23 > 0)
            ema.push_back({ x, T + y(bar.ema23) });
        if (on[Boll1] && bar.bollUpper1 > 0)
            boll1.Add(x, T + y(bar.bollUpper1), T + y(bar.bollLower1), fillColour);
        if (on[Boll2] && bar.bollUpper1 > 0)
            boll2.Add(x, T + y(bar.bollUpper2), T + y(bar.bollLower2), fillColour);
        if (on[Keltner] && bar.bandMiddle > 0)
            keltner.Add(x, T + y(bar.bandUpper), T + y(bar.bandLower), fillColour);
    }
    painter.ColorVertices(candles, kTriangles);
    for (std::size_t k = 0; k < 6; ++k)
        Strip(painter, averages[k], ChartPalette[k]);
    Strip(painter, ema, ChartPalette[30]);
    boll1.Draw(painter, ChartPalette[12]);
    boll2.Draw(painter, ChartPalette[12]);
    keltner.Draw(painter, ChartPalette[13]);
    painter.ClipOff();

    // The marks of the highest and the lowest visible bar, inside the panel on their own ground, moved
    // off any candle they would cover; when both name one slot, the high mark only.
    const auto stampMark = [&](int offset, bool high) {
        const int index = first + offset;
        const float cx = (static_cast<float>(offset) + 0.5f) * barSpacing;
        if (!c.MarkLabel || offset < 0 || offset >= visibleBarCount || index >= count || cx - barSpacing / 2 > W)
            return;
        const KBarRecord& bar = bars[static_cast<std::size_t>(index)];
        const float price = high ? bar.high : bar.low;
        DrawCandleMarkClearOf(painter, *c.MarkLabel, box, L + cx, T + y(price), high, PriceText(price), kMarkGround,
            lists.candleBoxes);
    };
    stampMark(highestBarOffset, true);
    if (lowestBarOffset != highestBarOffset)
        stampMark(lowestBarOffset, false);
    if (crosshairActive && crosshairX >= 0 && crosshairY >= 0) {
        const float bottom = c.BgPanel ? static_cast<float>(c.BgPanel->GetTop() + c.BgPanel->GetHeight()) : T + H;
        StampCrosshair(box, crosshairX, crosshairY, bottom, kChartCrosshair, pointedDateText, crosshairPrice);
    }
}

std::string BigKChartUI::EmptyRealtimeText() const
{
    return GetString(kNoTradesText);
}

void BigKChartUI::PaintRealtimeChart(VC_Control& panel)
{
    ChartPainter& painter = *painter_;
    painter.ClipOff();
    const PanelBox box = PanelBox::Of(panel);
    const auto [L, T, W, H] = box;
    const int referenceHeight = std::max(1, ControlHeight(c.RealTimePanel));
    const int referenceWidth = std::max(1, ControlWidth(c.RealTimePanel));
    // Until the reference (the previous close) comes the panel has no centre line: its middle label
    // is no reference, the prices are on no side of it and nothing is shaded towards it.
    const bool referenced = realtimeCenterPrice > 0;
    if (c.NumLabel) {
        const int labelHeight = c.NumLabel->GetHeight();
        const std::size_t centre = realtimePriceLabels.size() / 2;
        for (std::size_t j = 0; j < realtimePriceLabels.size(); ++j) {
            const AxisLabel& label = realtimePriceLabels[j];
            const int d = label.position * panel.GetHeight() / referenceHeight;
            // The reference's own line and box only once there is a reference to show in it.
            const bool reference = j == centre && !label.text.empty() && referenced;
            painter.SetColor(reference ? kWhite : kGrid);
            painter.Line(L, T + static_cast<float>(d), L + W, T + static_cast<float>(d), 1);
            const ColorF& text = !referenced ? kWhite : j < centre ? kRise : (j > centre ? kFall : kWhite);
            // Centred on its line; the lowest stands on the panel's bottom, above the hours.
            const int top = std::min(static_cast<int>(T) + d - labelHeight / 2, static_cast<int>(T + H) - labelHeight);
            if (reference) {
                painter.SetColor(kCentreBox);
                painter.FillRect(L + W, static_cast<float>(top), static_cast<float>(c.NumLabel->GetWidth()),
                    static_cast<float>(labelHeight));
            }
            painter.Stamp(*c.NumLabel, static_cast<int>(L + W), top, &label.text, &text);
        }
    }
    if (c.DateLabel) {
        const int labelLeft = static_cast<int>(L) - c.DateLabel->GetWidth() / 2;
        for (const AxisLabel& label : realtimeTimeLabels) {
            const int e = label.position * panel.GetWidth() / referenceWidth;
            painter.SetColor(kGrid);
            painter.Line(L + static_cast<float>(e), T, L + static_cast<float>(e), T + H, 1);
            painter.Stamp(*c.DateLabel, labelLeft + e, static_cast<int>(T + H), &label.text, nullptr);
        }
    }
    if (realtimeBars.empty()) {
        if (c.EmptyLabel) {
            // Between the grid lines above the middle one, so that no line runs through the words.
            const std::string text = EmptyRealtimeText();
            painter.Stamp(*c.EmptyLabel, static_cast<int>(L + (W - static_cast<float>(c.EmptyLabel->GetWidth())) / 2),
                static_cast<int>(T + H * 3 / 8 - static_cast<float>(c.EmptyLabel->GetHeight()) / 2), &text, nullptr);
        }
        return;
    }
    const float s = W / static_cast<float>(std::max(1, SessionLengthSeconds()));
    const float range = realtimeAxisTop - realtimeAxisBottom;
    // A flat axis (one price all day) keeps the line in the middle.
    const auto y = [&](float value) { return range > 0 ? (realtimeAxisTop - value) * H / range : H / 2; };
    const float centre = realtimeCenterPrice;
    const float yc = y(centre);
    const auto xOf = [s](const KBarRecord& bar) { return (static_cast<float>(bar.timeKey) + 0.005f) * s; };
    std::vector<ColorVertex>& fill = paintLists_->fill;
    fill.clear();
    bool started = false;
    float xp = 0, yp = 0;
    for (const KBarRecord& bar : realtimeBars) {
        // The index future's minutes without a price are left out: the line joins their neighbours.
        if (IsFutureFamily() && bar.close <= 0)
            continue;
        const float x = xOf(bar);
        const float yv = y(bar.close);
        if (started && x >= 0) {
            const ColorF& previousSide = yp > yc ? kFall : (yp < yc ? kRise : kWhite);
            if ((yv - yc) * (yp - yc) >= 0) {
                painter.SetColor(bar.close == centre ? previousSide : SideColour(bar.close, centre));
                painter.Line(L + xp, T + yp, L + x, T + yv, 1);
            } else {
                const float xq = xp + (x - xp) * (yc - yp) / (yv - yp);
                const ColorF& before = bar.close > centre ? kFall : kRise;
                const ColorF& after = bar.close > centre ? kRise : kFall;
                painter.SetColor(before);
                painter.Line(L + xp, T + yp, L + xq, T + yc, 1);
                painter.SetColor(after);
                painter.Line(L + xq, T + yc, L + x, T + yv, 1);
                fill.push_back(Faded(L + xq, T + yc, before, 0));
                fill.push_back(Faded(L + xq, T + yc, after, 0));
            }
        }
        if (referenced) {
            const ColorF& side = bar.close > centre ? kRise : kFall;
            fill.push_back(Faded(L + x, T + yv, side, H > 0 ? static_cast<int>(std::fabs(yv - yc) * 511 / H) : 0));
            fill.push_back(Faded(L + x, T + yc, side, 0));
        }
        started = true;
        xp = x;
        yp = yv;
    }
    if (!fill.empty())
        painter.ColorVertices(fill, kTriangleStrip);

    // The average line and the day's high and low marks, never across the centre line nor down into
    // the minute columns at the panel's foot (a mark that would is lifted to stand on them), nor up
    // out of the panel.
    const int w = ControlWidth(c.MarkLabel), h = ControlHeight(c.MarkLabel);
    const VC_Control* columns = &panel == c.FullRealPanel ? c.FullRealVolumePanel : c.RealVolumePanel;
    const int markFloor = ControlShown(columns) && !realtimeBars.empty() && realtimeMaxVolume > 0
        ? std::clamp(columns->GetTop() - static_cast<int>(T), h, static_cast<int>(H))
        : static_cast<int>(H);
    float xa = 0, ya = 0;
    bool averaged = false;
    for (const KBarRecord& bar : realtimeBars) {
        // Before the first trade of the index future's session a minute has no average.
        if (bar.averagePrice <= 0)
            continue;
        const float x = xOf(bar);
        const float yaNow = y(bar.averagePrice);
        if (averaged && x >= 0) {
            painter.SetColor(kAverageLine);
            painter.Line(L + xa, T + ya, L + x, T + yaNow, 1);
        }
        averaged = true;
        xa = x;
        ya = yaNow;
    }
    // The marks on their own ground, over the lines; when both name one minute, the high mark only.
    for (const bool high : { true, false }) {
        const int index = high ? realtimeHighIndex : realtimeLowIndex;
        if (!c.MarkLabel || index < 0 || index >= static_cast<int>(realtimeBars.size()) || (!high && index == realtimeHighIndex))
            continue;
        const KBarRecord& bar = realtimeBars[static_cast<std::size_t>(index)];
        const float x = xOf(bar);
        const int n = std::clamp(static_cast<int>(x - static_cast<float>(w / 2)), 0, std::max(0, static_cast<int>(W) - w));
        const float price = high ? bar.high : bar.low;
        const float yPrice = y(price);
        // Never above the panel's top either, over the info line that stands on it.
        const int p = std::max(0, std::min(markFloor - h,
            high ? static_cast<int>(referenced && yPrice > yc ? yc - static_cast<float>(h) : yPrice - static_cast<float>(h))
                 : static_cast<int>(referenced && yPrice < yc ? yc : yPrice)));
        const std::string text = StringPrintf("%.02f", static_cast<double>(price));
        painter.SetColor(kMarkGround);
        painter.FillRect(L + static_cast<float>(n), T + static_cast<float>(p), static_cast<float>(w), static_cast<float>(h));
        painter.Stamp(*c.MarkLabel, static_cast<int>(L) + n, static_cast<int>(T) + p, &text, nullptr);
        painter.SetColor(high ? kHighFrame : kLowFrame);
        painter.Outline(L + static_cast<float>(n), T + static_cast<float>(p), static_cast<float>(w), static_cast<float>(h));
        painter.SetColor(SideColour(price, centre));
        painter.Line(L + x, T + y(bar.close), L + x, T + yPrice, 1);
    }
    painter.ClipOff();
    if (realtimeCrosshairActive && realtimeCrosshairX >= 0 && realtimeCrosshairY >= 0)
        StampCrosshair(box, realtimeCrosshairX, realtimeCrosshairY, T + H, kWhite, pointedRealtimeText, realtimeCrosshairPrice);
}

void BigKChartUI::PaintRealtimeVolume(VC_Control& panel)
{
    // Without a volume there is no scale to draw columns on.
    if (realtimeBars.empty() || realtimeMaxVolume <= 0)
        return;
    ChartPainter& painter = *painter_;
    painter.ClipOff();
    const auto [L, T, W, H] = PanelBox::Of(panel);
    const float s = W / static_cast<float>(std::max(1, SessionLengthSeconds()));
    const float cw = s * 60 * 0.75f;
    std::vector<ColorVertex>& columns = paintLists_->columns;
    columns.clear();
    for (const KBarRecord& bar : realtimeBars) {
        const float x = (static_cast<float>(bar.timeKey) + 0.005f) * s;
        if (x < 0)
            continue;
        const float top = IsFutureFamily()
            ? T + static_cast<float>(realtimeMaxVolume - bar.volume) * H / static_cast<float>(realtimeMaxVolume)
            : T + static_cast<float>((realtimeMaxVolume - bar.amount) * H / realtimeMaxVolume);
        // The session's last minute stands on the right edge: its column keeps to the panel.
        AppendBox(columns, std::max(L, L + x - cw / 2), top, std::min(L + W, L + x + cw / 2), T + H, kVolumeColumn);
    }
    if (!columns.empty())
        painter.ColorVertices(columns, kTriangles);
}
