// The quote-panel tab's panels: the five-level book, the tick list and the large-trade flow chart
// with its four lanes and their captions.
#include "screens/klinetab/AnalyseKlineUI.h"

#include "Plinth/html/HtmlDocument.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "shell/StringPreset.h"
#include "ui/ChartPainter.h"
#include "ui/MarketColours.h"
#include "ui/StockPageHost.h"
#include "ui/TickListCells.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kNumber = 10;
// The trading day from 09:00 to 13:30 in seconds, spread across the chart's width.
constexpr float kDaySeconds = 16200;
constexpr float kMinuteOffset = 0.005f;
// The lanes from the top: series 1, its second value, series 2, series 3 (cells 0, 1, 2, 4).
constexpr std::size_t kLaneCells[4] = { 0, 1, 2, 4 };

} // namespace

void AnalyseKlineUI::DrawFivePricePanel(VC_Control* panel)
{
    if (!panel)
        return;
    const StockPageHost& frame = *pageFrame;
    BestFiveLook look { .reference = frame.refPrice, .limitUp = frame.limitUpPrice, .limitDown = frame.limitDownPrice,
        .beyondLimits = emerging, .sellPercent = frame.sellPercent,
        .shareKnown = frame.sellPercentKnown };
    if (emerging)
        look.volumeText = BestFiveBook::VolumeInLots;
    DrawBestFiveLadder(Painter(), bookStamps, book, look);
}

void AnalyseKlineUI::OnRealtimeItems()
{
    pageFrame->ConsumeRealtimeItems();
    if (!detailListBox)
        return;
    const StockPageHost& frame = *pageFrame;
    // The emerging board counts shares and marks no big trades.
    const TickCellRules rules { .reference = frame.refPrice, .limitUp = frame.limitUpPrice, .limitDown = frame.limitDownPrice,
        .volumesInShares = emerging, .bigTradeColumn = !emerging };
    FillTickList(*detailListBox, frame.GetCurrentSymbol(), rules, m_tickCells, true);
}

void AnalyseKlineUI::DrawTickCell(VC_Control* list, int item, const Rect& rect)
{
    if (auto* box = dynamic_cast<VC_Listbox*>(list))
        ::DrawTickCell(*box, item, rect, TickColumns());
}

void AnalyseKlineUI::OnTickListScrollTop()
{
    JumpTickList(detailListBox, true);
}

void AnalyseKlineUI::OnTickListScrollBottom()
{
    JumpTickList(detailListBox, false);
}

void AnalyseKlineUI::RefreshFlowRows()
{
    // The page frame's minutes change only with its large-trade notice: the quote and trade
    // notices, many a second, most often find the rows the tab holds, whose scales and captions
    // (six documents laid out) stand as they are.
    std::vector<DetailRow> rows;
    CopyDetailRows(pageFrame->largeTradeMinutes, rows);
    if (rows == flowRows)
        return;
    flowRows = std::move(rows);
    ComputeFlowScales();
}

void AnalyseKlineUI::ComputeFlowScales()
{
    flowScales = DetailRowCellScales(flowRows);
    BuildFlowCaptions();
}

int32_t AnalyseKlineUI::SecondValue(std::size_t index) const
{
    return DetailRowCellValues(flowRows, index)[1];
}

void AnalyseKlineUI::BuildFlowCaptions()
{
    if (flowRows.empty() || !largeNameLabel)
        return;
    const DetailRowCells cells = DetailRowCellValues(flowRows, flowRows.size() - 1);
    HtmlDocument* saved = largeNameLabel->GetDocument();
    for (std::size_t p = 0; p < captionDocs.size(); ++p) {
        largeNameLabel->SetDocument(captionDocs[p].get(), true);
        largeNameLabel->documentText.assign(1, DetailRowCellCaption(p, cells[p], true));
        largeNameLabel->ApplyDocument(false, 0);
    }
    largeNameLabel->SetDocument(saved, true);
}

void AnalyseKlineUI::DrawFlowChart(VC_Control* panel)
{
    if (!panel)
        return;
    ChartPainter& painter = Painter();
    painter.ClipOff();
    const float left = static_cast<float>(panel->GetLeft());
    const float top = static_cast<float>(panel->GetTop());
    const float width = static_cast<float>(panel->GetWidth());
    const float c = largeNameLabel ? static_cast<float>(largeNameLabel->GetHeight()) : 0;
    const float q = static_cast<float>(panel->GetHeight()) * 0.25f;
    const float h = std::max(0.0f, q - c);
    painter.SetColor(kGridGrey);
    painter.Line(left, top, left, top + static_cast<float>(panel->GetHeight()), 1);
    std::array<float, 4> middle {};
    for (std::size_t k = 0; k < 4; ++k) {
        const float t = c + static_cast<float>(k) * q;
        const float b = t + h;
        middle[k] = t + h / 2;
        painter.SetColor(kEvenColour);
        painter.Line(left, top + middle[k], left + width, top + middle[k], 1);
        painter.SetColor(kGridGrey);
        painter.Line(left, top + t, left + width, top + t, 1);
        painter.Line(left, top + b, left + width, top + b, 1);
        const int32_t scale = flowScales[kLaneCells[k]];
        if (numLabel) {
            // The lane's scale at the panel's right edge, inside the lane at its top and its bottom,
            // so that the labels of neighbouring lanes stay apart.
            const int labelLeft = panel->GetLeft() + panel->GetWidth() - numLabel->GetWidth();
            const std::string upper = GetString(kNumber, scale);
            const std::string lower = GetString(kNumber, -scale);
            painter.Stamp(*numLabel, labelLeft, static_cast<int>(top + t), &upper, &kEvenColour);
            painter.Stamp(*numLabel, labelLeft, static_cast<int>(top + b) - numLabel->GetHeight(), &lower, &kEvenColour);
        }
        if (largeNameLabel && !flowRows.empty()) {
            HtmlDocument* saved = largeNameLabel->GetDocument();
            largeNameLabel->SetDocument(captionDocs[kLaneCells[k]].get(), true);
            painter.Stamp(*largeNameLabel, largeNameLabel->GetLeft(), static_cast<int>(top + t - c), nullptr, nullptr);
            largeNameLabel->SetDocument(saved, true);
        }
    }
    m_segments.clear();
    for (std::size_t i = 0; i < flowRows.size(); ++i) {
        const DetailRow& row = flowRows[i];
        const float x = left + (static_cast<float>(row.seconds) + kMinuteOffset) * width / kDaySeconds;
        const int32_t values[4] = { row.category1, SecondValue(i), row.category2, row.category3 };
        for (std::size_t k = 0; k < 4; ++k) {
            const int32_t v = values[k];
            const int32_t scale = flowScales[kLaneCells[k]];
            // A lane without a scale has nothing to measure its bars by; a bar stays in its lane.
            if (v == 0 || scale <= 0)
                continue;
            const float length = std::min(std::fabs(static_cast<float>(v)) * (h / 2) / static_cast<float>(scale), h / 2);
            if (length <= 0)
                continue;
            const ColorF& colour = v > 0 ? kRiseColour : kFallColour;
            m_segments.push_back(ColorVertex::At(x, top + middle[k], colour));
            m_segments.push_back(ColorVertex::At(x, v > 0 ? top + middle[k] - length : top + middle[k] + length, colour));
        }
    }
    if (!m_segments.empty())
        painter.ColorVertices(m_segments, 1);
}
