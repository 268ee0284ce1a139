// The Tav intraday chart's price chart: the index overlays, the axes, the level lines switched on,
// the price line over its fill with the average-price and minute-average lines, the EMA lines, the
// day's high and low, the strategy pictures and the cross-hair.
#include "screens/charts/AnalyseTavRealtimeChartUI.h"

#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Picture.h"
#include "screens/charts/IntradayDrawing.h"
#include "ui/ChartPainter.h"

#include <cstdlib>

using namespace intraday;

namespace {

constexpr ColorF kEmaColour { 1.0f, 142 / 255.0f, 43 / 255.0f, 1 };
constexpr ColorF kAverageColours[] = { { 1.0f, 250 / 255.0f, 0.0f, 1 }, { 117 / 255.0f, 202 / 255.0f, 253 / 255.0f, 1 },
    { 187 / 255.0f, 133 / 255.0f, 1.0f, 1 } };
constexpr ColorF kWhite { 1, 1, 1, 1 };

} // namespace

void AnalyseTavRealtimeChartUI::DrawPriceChart(VC_Control* panel)
{
    if (!panel)
        return;
    ChartPainter& painter = Painter();
    if (IsChecked(c.tseCheckBox))
        DrawTseOverlay(panel);
    if (IsChecked(c.otcCheckBox))
        DrawOtcOverlay(panel);
    painter.ClipOff();
    // The information line above the chart takes the height of its text.
    if (c.description)
        c.description->SetHeight(c.description->contentHeight);
    const ChartBox box = PriceChartBox(*panel);
    if (!DrawPriceAxes(*panel, box))
        return;

    const float left = static_cast<float>(panel->GetLeft());
    const float width = static_cast<float>(panel->GetWidth());
    const auto yOf = [&](double v) { return box.top + ValueOffset(v, valueHigh, valueLow, box.height); };
    for (const LevelLine& line : LevelLines()) {
        if (!line.on || !(line.value > 0) || line.value < valueLow || line.value > valueHigh)
            continue;
        painter.SetColor(line.colour);
        painter.Line(left, yOf(line.value), left + width, yOf(line.value), 1);
    }

    DrawPriceLine(*panel, box);
    if (switches.ema[0])
        DrawEmaLine(*panel, box, ema5Points, kEmaColour);
    if (switches.ema[1])
        DrawEmaLine(*panel, box, ema30Points, kEmaColour);
    // The minute averages at the same places as the price line's points.
    const float scale = width / static_cast<float>(config.daySeconds);
    const int count = PointCount();
    for (std::size_t k = 0; k < 3; ++k) {
        if (!switches.ma[k])
            continue;
        m_maLine.clear();
        for (int i = 0; i < count; ++i) {
            const MinutePoint& point = PointAt(i);
            const float value = k == 0 ? point.ma5 : k == 1 ? point.ma10 : point.ma20;
            // A minute without its average yet (or without a price) leaves the line.
            if (point.close <= 0 || value <= 0)
                continue;
            m_maLine.push_back({ left + (static_cast<float>(point.seconds) + kMinuteOffset) * scale, yOf(value) });
        }
        painter.SetColor(kAverageColours[k]);
        painter.LineStrip(m_maLine, 1);
    }
    painter.SetColor(kWhite);
    painter.LineStrip(AverageLine(), 1);

    DrawExtremeMarks(*panel, box);
    DrawStrategyMarks(*panel, box);
    DrawCrossHair(*panel, box);
}

void AnalyseTavRealtimeChartUI::DrawStrategyMarks(VC_Control& panel, const ChartBox& box)
{
    ChartPainter& painter = Painter();
    const float scale = static_cast<float>(panel.GetWidth()) / static_cast<float>(config.daySeconds);
    // A signal stamped after the newest minute shown has not happened on this chart.
    const int count = PointCount();
    if (count == 0)
        return;
    const int shownUpTo = PointAt(count - 1).seconds;
    for (const TavStrategyMark& mark : strategyMarks) {
        // A day's summary (no time of its own) has no place on the chart.
        if (!mark.visible || mark.time < 0 || mark.time > shownUpTo)
            continue;
        // Breakouts (901, 902) and the joker strategies (907 on) have pictures of their own; the
        // strip of a picture holds its long and short forms side by side (four jokers).
        VC_Control* sprite = t.midiumPanel;
        float offset = mark.direction != 0 ? 0.5f : 0.0f;
        float part = 0.5f;
        if (mark.code == "901" || mark.code == "902") {
            sprite = t.breakfirstPanel;
            offset = mark.direction == 0 ? 0.5f : 0.0f;
        } else if (mark.code > "906") {
            sprite = t.jokerPanel;
            offset = static_cast<float>(std::clamp(std::atoi(mark.code.c_str()) - 907, 0, 3)) * 0.25f;
            part = 0.25f;
        }
        if (!sprite)
            continue;
        const float x = static_cast<float>(panel.GetLeft()) + (static_cast<float>(mark.time) + kMinuteOffset) * scale;
        const float y = box.top + ValueOffset(mark.price, valueHigh, valueLow, box.height);
        auto* picture = dynamic_cast<VC_Picture*>(sprite);
        ImageProperty saved;
        if (picture) {
            saved = picture->GetGlyph();
            ImageProperty glyph = saved;
            glyph.u = offset;
            glyph.width = part;
            picture->SetGlyph(glyph);
        }
        painter.Stamp(*sprite, static_cast<int>(x) - sprite->GetWidth() / 2, static_cast<int>(y) - sprite->GetHeight() / 2,
            nullptr, nullptr);
        if (picture)
            picture->SetGlyph(saved);
    }
}
