// Drawing the market gene chart: the candles with the gene line, the marks and the grid in
// "ChartPanel", the turnover bars in "VolumePanel", the crosshair with its date.
#include "screens/market/MarketGeneUI.h"

#include "Plinth/ui/VC_Control.h"
#include "screens/market/MarketGeneSeries.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "ui/ChartPainter.h"
#include "ui/PanelBox.h"
#include "ui/AxisDateLabels.h"

#include <cmath>

namespace {

constexpr int kPriceText = 9;
// Red stands for a rise and green for a fall, as is customary in East Asian markets and the
// reverse of Western charts.
const ColorF kRise { 225.0f / 255.0f, 59.0f / 255.0f, 59.0f / 255.0f, 1.0f };
const ColorF kFall { 49.0f / 255.0f, 169.0f / 255.0f, 49.0f / 255.0f, 1.0f };
const ColorF kEven { 1.0f, 1.0f, 1.0f, 1.0f };
const ColorF kGrid { 0.3f, 0.3f, 0.3f, 1.0f };
const ColorF kGene { 248.0f / 255.0f, 201.0f / 255.0f, 28.0f / 255.0f, 1.0f };

// Two triangles covering the rectangle from (x0, y0) to (x1, y1).
void AddRectangle(std::vector<ColorVertex>& vertices, float x0, float y0, float x1, float y1, const ColorF& colour)
{
    // Both triangles share the diagonal from (x0, y0) to (x1, y1) and turn the same way round.
    // Each rectangle therefore adds six vertices, the number the reserve calls below count on.
    for (const auto& [x, y] : { std::pair { x0, y0 }, { x0, y1 }, { x1, y1 }, { x0, y0 }, { x1, y1 }, { x1, y0 } })
        vertices.push_back(ColorVertex::At(x, y, colour));
}

} // namespace

// SetPainter must have been called once there are records; with none, the method returns before it
// touches the painter. Grid, axis labels, marks and year lines are issued first, then the candles
// as one batch, and last the gene line and the crosshair, so that these two come over the candles.
void MarketGeneUI::DrawChart(VC_Control& panel)
{
    if (m_records.empty())
        return;
    ChartPainter& painter = *m_painter;
    painter.ClipOff();
    const auto [left, top, width, h] = PanelBox::Of(panel);
    const int height = panel.GetHeight();
    const int mode = GetMode();
    float modeTop = 0, modeBottom = 0;
    ModeAxis(mode, modeTop, modeBottom);
    const float modeRange = modeTop - modeBottom;
    const float priceRange = m_scales.priceTop - m_scales.priceBottom;

    // Six lines bound five bands, and each line carries a value of the mode's axis and one of the
    // price axis. With priceTop 18000 and priceBottom 17000 the price labels read 18000, 17800 and
    // so on down to 17000.
    for (int i = 0; i <= 5; ++i) {
        const int y = panel.GetTop() + i * (height / 5);
        // Both axes take this one label top, derived from m_priceLabel's height, so their texts
        // stay level with each other.
        const int labelTop = y - (m_priceLabel ? m_priceLabel->GetHeight() / 2 : 0);
        if (m_priceLabel) {
            const std::string text = StringPrintf("%.0f", static_cast<double>(modeTop - static_cast<float>(i) * modeRange / 5));
            painter.Stamp(*m_priceLabel, m_priceLabel->GetLeft(), labelTop, &text, nullptr);
        }
        if (m_tseLabel) {
            const std::string text
                = StringPrintf("%.0f", static_cast<double>(m_scales.priceTop - priceRange / 5 * static_cast<float>(i)));
            painter.Stamp(*m_tseLabel, m_tseLabel->GetLeft(), labelTop, &text, nullptr);
        }
        painter.SetColor(kGrid);
        painter.Line(left, static_cast<float>(y), left + width, static_cast<float>(y), 1);
    }

    // Returns an offset from the panel's top, so callers still add top. With prices from 100 to
    // 200 on 300 pixels, 150 lands at 150. A range of zero puts every price at mid height instead
    // of dividing by zero.
    const auto priceY = [&](float value) { return priceRange > 0 ? (m_scales.priceTop - value) * h / priceRange : h / 2; };
    std::vector<ColorVertex> triangles;
    // Twelve vertices per bar: one rectangle for the body and one for the wick.
    triangles.reserve(static_cast<std::size_t>(std::max(0, m_visibleCount)) * 12);
    std::vector<PointF> gene;
    const int first = GetScrollPosition();
    const float w = m_barWidth;
    for (int i = 0; i < m_visibleCount; ++i) {
        const int index = first + i;
        if (index >= static_cast<int>(m_records.size()))
            break;
        const MarketGeneRecord& record = m_records[static_cast<std::size_t>(index)];
        // The centre of the bar's slot, relative to the panel: with w = 8 the first bars stand at
        // 4, 12 and 20, and each body is 6 wide, which leaves a gap of 2.
        const float c = (static_cast<float>(i) + 0.5f) * w;
        if (c < 0 || c > width)
            continue;
        const ColorF& colour = record.close > record.open ? kRise : (record.close < record.open ? kFall : kEven);
        const float openY = priceY(record.open);
        const float closeY = priceY(record.close);
        // Y grows downwards, so the body starts at the higher price: the close of a rising day,
        // otherwise the open. Equal open and close get a height of 1, or the candle would have no
        // body to see.
        const float bodyTop = top + (record.close > record.open ? closeY : openY);
        const float bodyHeight = openY == closeY ? 1.0f : std::fabs(openY - closeY);
        AddRectangle(triangles, left + c - 0.375f * w, bodyTop, left + c + 0.375f * w, bodyTop + bodyHeight, colour);
        AddRectangle(triangles, left + c - 0.5f, top + priceY(record.high), left + c + 0.5f, top + priceY(record.low), colour);
        // An axis without extent (every value the same) has no line to draw.
        if (modeRange > 0)
            gene.push_back({ left + c, top + (modeTop - ModeValue(record, mode)) * h / modeRange });
        if (m_markLabel) {
            VC_Control& mark = *m_markLabel;
            const int halfWidth = mark.GetWidth() / 2;
            const bool highest = index == m_scales.highestHigh;
            // The scales hold positions in m_records, not among the visible bars, so the marks
            // move with the history. A record that is both highest and lowest gets only the mark
            // of its high.
            if (highest || index == m_scales.lowestLow) {
                const float value = highest ? record.high : record.low;
                // The high's label ends where the wick begins and the low's starts where the wick
                // ends, so neither covers the candle.
                const float markY = highest ? priceY(record.high) - static_cast<float>(mark.GetHeight()) : priceY(record.low);
                const std::string text = GetString(kPriceText, static_cast<double>(value));
                painter.Stamp(mark, static_cast<int>(left + c - static_cast<float>(halfWidth)), static_cast<int>(top + markY),
                    &text, nullptr);
                painter.SetColor(highest ? kRise : kFall);
                painter.Outline(left + static_cast<float>(static_cast<int>(c - static_cast<float>(halfWidth))),
                    top + static_cast<float>(static_cast<int>(markY)), static_cast<float>(mark.GetWidth()),
                    static_cast<float>(mark.GetHeight()));
            }
        }
        if (!record.yearLabel.empty()) {
            painter.SetColor(kGrid);
            painter.Line(left + c, top, left + c, top + h, 1);
        }
    }
    painter.ColorVertices(triangles, 4);
    if (!gene.empty()) {
        painter.SetColor(kGene);
        painter.LineStrip(gene, 1);
    }
    if (m_crosshair && m_selected >= 0 && m_crosshairX >= 0) {
        painter.SetColor(kGene);
        painter.Line(left + static_cast<float>(m_crosshairX), top, left + static_cast<float>(m_crosshairX), top + h, 1);
    }
}

// Uses the same scroll position and m_barWidth as DrawChart, which keeps each turnover bar under
// its candle. The painter is needed under the same condition as there.
void MarketGeneUI::DrawVolume(VC_Control& panel)
{
    if (m_records.empty())
        return;
    ChartPainter& painter = *m_painter;
    painter.ClipOff();
    const auto [left, top, width, h] = PanelBox::Of(panel);
    const int turnoverTop = m_scales.turnoverTop;
    const float scaleTop = static_cast<float>(turnoverTop);
    for (int i = 0; i <= 2; ++i) {
        const int y = static_cast<int>(top + static_cast<float>(i) * h * 0.5f);
        painter.SetColor(kGrid);
        painter.Line(left, static_cast<float>(y), left + width, static_cast<float>(y), 1);
        if (m_tseLabel) {
            // The cast drops the fraction: a turnoverTop of 3001 gives the labels 3001, 1500 and
            // 0.
            const std::string text = StringPrintf("%d", static_cast<int>(scaleTop - scaleTop * static_cast<float>(i) * 0.5f));
            painter.Stamp(*m_tseLabel, m_tseLabel->GetLeft(), y - (m_priceLabel ? m_priceLabel->GetHeight() / 2 : 0), &text,
                nullptr);
        }
    }
    std::vector<ColorVertex> triangles;
    triangles.reserve(static_cast<std::size_t>(std::max(0, m_visibleCount)) * 6);
    // The chart panel's width, not this panel's, limits the bars and dates, so that both panels
    // end at the same column.
    const float chartWidth = m_chartPanel ? static_cast<float>(m_chartPanel->GetWidth()) : width;
    const int first = GetScrollPosition();
    const float w = m_barWidth;
    AxisDateLabels dates(painter, m_dateLabel, left, left + chartWidth, static_cast<int>(top + h));
    for (int i = 0; i < m_visibleCount; ++i) {
        const int index = first + i;
        if (index >= static_cast<int>(m_records.size()))
            break;
        const MarketGeneRecord& record = m_records[static_cast<std::size_t>(index)];
        const float c = (static_cast<float>(i) + 0.5f) * w;
        // A bar is skipped only when its whole slot lies outside, whereas DrawChart decides by the
        // centre alone.
        if (c + w / 2 < 0 || c - w / 2 > chartWidth)
            continue;
        ColorF colour = kEven;
        // The colour compares with the previous day's close, not with the day's own open as the
        // candle does. Open 100, close 102 after a close of 105 gives a red candle over a green
        // bar. The predecessor may be scrolled out of view; only the very first record has none
        // and stays white.
        if (index > 0) {
            const float previous = m_records[static_cast<std::size_t>(index - 1)].close;
            colour = record.close > previous ? kRise : (record.close < previous ? kFall : kEven);
        }
        // With scaleTop 400, a turnover of 100 on 80 pixels starts 60 below the top and is 20
        // high. A scale of zero gives a bar without height instead of a division by zero.
        const float barTop = scaleTop > 0 ? top + (scaleTop - record.turnover) * h / scaleTop : top + h;
        AddRectangle(triangles, left + c - 0.375f * w, barTop, left + c + 0.375f * w, top + h, colour);
        if (!record.yearLabel.empty()) {
            dates.Place(left + c, record.yearLabel);
            painter.SetColor(kGrid);
            painter.Line(left + c, top, left + c, top + h, 1);
        }
    }
    painter.ColorVertices(triangles, 4);
    if (!m_crosshair || m_selected < 0 || m_crosshairX < 0)
        return;
    const float x = left + static_cast<float>(m_crosshairX);
    painter.SetColor(kGene);
    painter.Line(x, top, x, top + h, 1);
    const int panelTop = static_cast<int>(top + h);
    if (m_xPanel)
        painter.Stamp(*m_xPanel, static_cast<int>(x) - m_xPanel->GetWidth() / 2, panelTop, nullptr, nullptr);
    // m_selected counts from the first visible bar, so the scroll position is added: first 200 and
    // selection 15 name record 215.
    const int index = first + m_selected;
    if (m_xLabel && index < static_cast<int>(m_records.size())) {
        // Aligns the bottoms of label and backing panel: with panelTop 500 and heights 24 and 16
        // the label starts at 508, and both end at 524.
        const int labelTop = panelTop + (m_xPanel ? m_xPanel->GetHeight() : 0) - m_xLabel->GetHeight();
        const std::string date = DisplayDate(m_records[static_cast<std::size_t>(index)].date);
        painter.Stamp(*m_xLabel, static_cast<int>(x) - m_xLabel->GetWidth() / 2, labelTop, &date, nullptr);
    }
}
