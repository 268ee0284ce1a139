// The intraday chart tab's side panels: the best-five book, the tick list's cells and the two
// lower panels on the chart's time axis, the per-minute category bars and the running money flow.
#include "screens/charts/AnalyseRealtimeChartUI.h"

#include "Plinth/display/Canvas.h"
#include "Plinth/html/HtmlDocument.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/charts/IntradayDrawing.h"
#include "shell/NumberFormat.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "shell/TextRoutines.h"
#include "ui/BestFiveLadder.h"
#include "ui/ChartPainter.h"
#include "ui/StockPageHost.h"
#include "ui/TickListCells.h"

#include <algorithm>
#include <cmath>

using namespace intraday;

namespace {

constexpr ColorF kWhite { 1, 1, 1, 1 };
constexpr ColorF kGrey { 0.3f, 0.3f, 0.3f, 1 };
constexpr ColorF kFlowLine { 0.3882353f, 0.8039216f, 1, 1 };
constexpr ColorF kCursor { 0.972549f, 0.7882353f, 0.10980392f, 1 };
constexpr int kNumber = 10;
constexpr unsigned kLines = 1;

} // namespace

void AnalyseRealtimeChartUI::DrawFivePrice(VC_Control* panel)
{
    if (!panel)
        return;
    // The emerging board's own limits box every price beyond them.
    const bool band = config.bookHighlightsBand;
    BestFiveLook look { .reference = referencePrice, .limitUp = band ? limitUp : pageFrame->limitUpPrice,
        .limitDown = band ? limitDown : pageFrame->limitDownPrice, .beyondLimits = band, .sellPercent = pageFrame->sellPercent,
        .shareKnown = pageFrame->sellPercentKnown };
    if (config.volumesInShares)
        look.volumeText = BestFiveBook::VolumeInLots;
    DrawBestFiveLadder(Painter(), c.bookStamps, book, look);
}

void AnalyseRealtimeChartUI::DrawDetailCell(VC_Control* control, int cell, const Rect& rect)
{
    if (auto* list = dynamic_cast<VC_Listbox*>(control))
        DrawTickCell(*list, cell, rect, TickRules().Columns());
}

void AnalyseRealtimeChartUI::OnDetailScrollTop()
{
    JumpTickList(c.detailListBox, true);
}

void AnalyseRealtimeChartUI::OnDetailScrollBottom()
{
    JumpTickList(c.detailListBox, false);
}

void AnalyseRealtimeChartUI::DrawBand(VC_Control& panel, int band, int bands, const std::string& positive,
    const std::string& negative, HtmlDocument* title, float& zeroLine, float& half)
{
    ChartPainter& painter = Painter();
    // The scale labels stand beside the panel.
    painter.ClipOff();
    const float labelHeight = c.numLabel ? static_cast<float>(c.numLabel->GetHeight()) : 0;
    const float bandH = (static_cast<float>(panel.GetHeight()) - labelHeight) / static_cast<float>(bands);
    // The title's strip above the bars gives way so that the bars keep at least half their band:
    // the layout's title (28 of a 45-pixel band) would leave them 17 pixels, flat lines.
    const float titleHeight = c.largeNameLabel ? static_cast<float>(c.largeNameLabel->GetHeight()) : 0;
    const float a = std::min(titleHeight, bandH / 2);
    const float bandTop = static_cast<float>(panel.GetTop()) + static_cast<float>(band) * bandH;
    const float top = bandTop + a;
    const float bottom = static_cast<float>(panel.GetTop()) + static_cast<float>(band + 1) * bandH;
    half = std::max(0.0f, (bandH - a) / 2);
    zeroLine = top + half;
    const float from = c.realTimePanel ? static_cast<float>(c.realTimePanel->GetLeft()) : static_cast<float>(panel.GetLeft());
    const float to = static_cast<float>(panel.GetLeft() + panel.GetWidth());
    painter.SetColor(kWhite);
    painter.Line(from, zeroLine, to, zeroLine, 1);
    painter.SetColor(kGrey);
    painter.Line(from, top, to, top, 1);
    painter.Line(from, bottom, to, bottom, 1);
    if (c.numLabel) {
        const int labelTop = static_cast<int>(labelHeight) / 2;
        painter.Stamp(*c.numLabel, c.numLabel->GetLeft(), static_cast<int>(top) - labelTop, &positive, &kWhite);
        // A band lower than a label (a host that shortened the panel) names its top alone: both
        // would be drawn over each other.
        if (bottom - top >= labelHeight)
            painter.Stamp(*c.numLabel, c.numLabel->GetLeft(), static_cast<int>(bottom) - labelTop, &negative, &kWhite);
    }
    if (VC_HTMLViewer* viewer = c.largeNameLabel; viewer && title && titlesReady) {
        HtmlDocument* saved = viewer->GetDocument();
        viewer->SetDocument(title, true);
        painter.Stamp(*viewer, viewer->GetLeft(), static_cast<int>(bandTop), nullptr, nullptr);
        viewer->SetDocument(saved, true);
    }
}

void AnalyseRealtimeChartUI::DrawDetailCursor(VC_Control& panel)
{
    if (!cursorOn || cursorDetailRow < 0 || cursorDetailX < 0)
        return;
    const float from = c.realTimePanel ? static_cast<float>(c.realTimePanel->GetLeft()) : static_cast<float>(panel.GetLeft());
    ChartPainter& painter = Painter();
    painter.SetColor(kCursor);
    const float x = from + static_cast<float>(cursorDetailX);
    painter.Line(x, static_cast<float>(panel.GetTop()), x, static_cast<float>(panel.GetTop() + panel.GetHeight()), 1);
}

void AnalyseRealtimeChartUI::DrawLowerPanelNotice(VC_Control& panel)
{
    // Bands without rows would be empty grids with scales of 0; the text says why instead. The
    // label keeps its layout size and is centred on the panel, which the host may have shortened.
    VC_Label* noData = c.noDataLabels[2];
    if (!noData)
        return;
    const int left = panel.GetLeft() + (panel.GetWidth() - noData->GetWidth()) / 2;
    const int top = panel.GetTop() + (panel.GetHeight() - noData->GetHeight()) / 2;
    Painter().Stamp(*noData, left, top, nullptr, nullptr);
}

void AnalyseRealtimeChartUI::DrawBigPanel(VC_Control* panel)
{
    if (!panel)
        return;
    if (detailRows.empty() && !config.lowerBandsWithoutRows) {
        DrawLowerPanelNotice(*panel);
        return;
    }
    ChartPainter& painter = Painter();
    const float from = c.realTimePanel ? static_cast<float>(c.realTimePanel->GetLeft()) : static_cast<float>(panel->GetLeft());
    painter.SetColor(kGrey);
    painter.Line(from, static_cast<float>(panel->GetTop()), from, static_cast<float>(panel->GetTop() + panel->GetHeight()), 1);
    // The four bands: the three categories and the first one's companion.
    constexpr std::size_t kBandCells[] = { 0, 1, 2, 4 };
    float zero[4] {};
    float half[4] {};
    for (int band = 0; band < 4; ++band) {
        const std::size_t cell = kBandCells[band];
        const int32_t m = cellMaxima[cell];
        DrawBand(*panel, band, 4, GetString(kNumber, m), GetString(kNumber, -m), cellDocuments[cell].get(), zero[band], half[band]);
    }
    if (detailRows.empty()) {
        DrawLowerPanelNotice(*panel);
        return;
    }
    const float scale = static_cast<float>(panel->GetWidth()) / static_cast<float>(config.daySeconds);
    m_fill.clear();
    for (std::size_t i = 0; i < detailRows.size(); ++i) {
        const std::array<int32_t, kCellCount> cells = CellValues(i);
        const float x = static_cast<float>(panel->GetLeft()) + (static_cast<float>(detailRows[i].seconds) + kMinuteOffset) * scale;
        for (int band = 0; band < 4; ++band) {
            const std::size_t cell = kBandCells[band];
            const int32_t v = cells[cell];
            // A band without a scale has nothing to measure its bars by.
            if (v == 0 || cellMaxima[cell] <= 0)
                continue;
            if (band == 1 && config.changeBarNeedsCategory && cells[0] == 0)
                continue;
            const float length = std::min(std::fabs(static_cast<float>(v)) * half[band] / static_cast<float>(cellMaxima[cell]), half[band]);
            if (length <= 0)
                continue;
            const ColorF& colour = v > 0 ? kUp : kDown;
            m_fill.push_back(Vertex(x, zero[band], colour));
            m_fill.push_back(Vertex(x, v > 0 ? zero[band] - length : zero[band] + length, colour));
        }
    }
    if (!m_fill.empty())
        painter.ColorVertices(m_fill, kLines);
    DrawDetailCursor(*panel);
}

void AnalyseRealtimeChartUI::DrawNetFundsPanel(VC_Control* panel)
{
    if (!panel)
        return;
    if (detailRows.empty() && !config.lowerBandsWithoutRows) {
        DrawLowerPanelNotice(*panel);
        return;
    }
    ChartPainter& painter = Painter();
    const float from = c.realTimePanel ? static_cast<float>(c.realTimePanel->GetLeft()) : static_cast<float>(panel->GetLeft());
    painter.SetColor(kGrey);
    painter.Line(from, static_cast<float>(panel->GetTop()), from, static_cast<float>(panel->GetTop() + panel->GetHeight()), 1);
    float zero[2] {};
    float half[2] {};
    // A scale of 0 has no negative side to name.
    const auto scaleTexts = [](double scale, std::string& top, std::string& bottom) {
        FormatAmountWithUnit(scale, top, 2, false);
        bottom = scale > 0 ? "-" + top : top;
    };
    std::string top, bottom;
    scaleTexts(netFundsMax, top, bottom);
    DrawBand(*panel, 0, 2, top, bottom, netFundsDocuments[0].get(), zero[0], half[0]);
    scaleTexts(netFlowPercentScale, top, bottom);
    DrawBand(*panel, 1, 2, top, bottom, netFundsDocuments[1].get(), zero[1], half[1]);
    if (detailRows.empty()) {
        DrawLowerPanelNotice(*panel);
        return;
    }
    const float scale = static_cast<float>(panel->GetWidth()) / static_cast<float>(config.daySeconds);
    const float barWidth = 60 * 0.75f * scale;
    // The running sum as a line from the zero line at 09:00; a day without flow stays on it.
    m_line.clear();
    m_line.push_back({ from, zero[0] });
    for (const DetailRow& row : detailRows) {
        const float x = from + (static_cast<float>(row.seconds) + kMinuteOffset) * scale;
        float offset = 0;
        if (netFundsMax > 0)
            offset = static_cast<float>(std::min(std::fabs(row.flowAmountSum) / netFundsMax, 1.0)) * half[0];
        m_line.push_back({ x, row.flowAmountSum > 0 ? zero[0] - offset : zero[0] + offset });
    }
    painter.SetColor(kFlowLine);
    painter.LineStrip(m_line, 1);
    // The minute's money-flow rate as bars.
    for (const DetailRow& row : detailRows) {
        const float x = from + (static_cast<float>(row.seconds) + kMinuteOffset) * scale;
        const float r = std::isfinite(row.flowRate) ? row.flowRate : 0;
        const float height = std::min(std::fabs(r) * half[1] / netFlowPercentScale, half[1]);
        if (r > 0) {
            const float top = std::trunc(zero[1] - height);
            painter.SetColor(kUp);
            painter.FillRect(x, top, barWidth, zero[1] - top);
        } else if (r < 0) {
            painter.SetColor(kDown);
            painter.FillRect(x, zero[1], barWidth, height);
        }
    }
    DrawDetailCursor(*panel);
}
