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
#include "screens/stock/ViewPageframeUI.h"
#include "shell/NumberFormat.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "shell/TextRoutines.h"
#include "ui/ChartPainter.h"

#include <algorithm>
#include <cmath>

using namespace intraday;

namespace {

constexpr ColorF kWhite { 1, 1, 1, 1 };
constexpr ColorF kGrey { 0.3f, 0.3f, 0.3f, 1 };
constexpr ColorF kSeparator { 0.29803923f, 0.29803923f, 0.29803923f, 1 };
constexpr ColorF kFlowLine { 0.3882353f, 0.8039216f, 1, 1 };
constexpr ColorF kCursor { 0.972549f, 0.7882353f, 0.10980392f, 1 };
constexpr int kNumber = 10;
constexpr unsigned kLines = 1;
constexpr double kLimitTolerance = 0.0001;

} // namespace

std::string AnalyseRealtimeChartUI::BookVolumeText(int32_t volume) const
{
    if (volume < 1)
        return "- -";
    if (config.volumesInShares)
        return VolumeText(volume);
    char buffer[32];
    FormatThousandsToBuffer(volume, buffer, sizeof buffer);
    return buffer;
}

void AnalyseRealtimeChartUI::DrawFivePrice(VC_Control* panel)
{
    if (!panel)
        return;
    ChartPainter& painter = Painter();
    if (buyDepth.empty() && sellDepth.empty()) {
        if (VC_Label* noData = c.noDataLabels[1])
            painter.Stamp(*noData, noData->GetLeft(), noData->GetTop(), nullptr, nullptr);
        return;
    }
    // The share of the day's volume traded at the ask (red) against the bid (green).
    if (c.greenPanel && c.redPanel) {
        const float s = std::clamp(pageFrame->sellPercent, 0.0f, 100.0f) / 100;
        const int t = c.greenPanel->GetWidth();
        const int redWidth = static_cast<int>(std::trunc(static_cast<float>(t) * (1 - s)));
        const int savedRed = c.redPanel->GetWidth();
        c.greenPanel->SetWidth(t - redWidth);
        c.redPanel->SetWidth(redWidth);
        painter.Stamp(*c.greenPanel, c.greenPanel->GetLeft(), c.greenPanel->GetTop(), nullptr, nullptr);
        painter.Stamp(*c.redPanel, c.greenPanel->GetLeft() + t - redWidth, c.greenPanel->GetTop(), nullptr, nullptr);
        c.greenPanel->SetWidth(t);
        c.redPanel->SetWidth(savedRed);
        const std::string buyRate = StringPrintf("%.01f%%", static_cast<double>((1 - s) * 100));
        const std::string sellRate = StringPrintf("%.01f%%", static_cast<double>(s * 100));
        if (c.buyRateLabel)
            painter.Stamp(*c.buyRateLabel, c.buyRateLabel->GetLeft(), c.buyRateLabel->GetTop(), &buyRate, nullptr);
        if (c.sellRateLabel)
            painter.Stamp(*c.sellRateLabel, c.sellRateLabel->GetLeft(), c.sellRateLabel->GetTop(), &sellRate, nullptr);
    }
    // Column headers framed red on the buy side and green on the sell side.
    if (c.buyVTitleLabel && c.buyTitleLabel && c.sellTitleLabel && c.sellVTitleLabel) {
        painter.SetColor(kUp);
        painter.Outline(static_cast<float>(c.buyVTitleLabel->GetLeft()), static_cast<float>(c.buyVTitleLabel->GetTop()),
            static_cast<float>(c.buyTitleLabel->GetLeft() + c.buyTitleLabel->GetWidth() - c.buyVTitleLabel->GetLeft()),
            static_cast<float>(c.buyVTitleLabel->GetHeight()));
        painter.Stamp(*c.buyVTitleLabel, c.buyVTitleLabel->GetLeft(), c.buyVTitleLabel->GetTop(), nullptr, nullptr);
        painter.Stamp(*c.sellVTitleLabel, c.sellVTitleLabel->GetLeft(), c.sellVTitleLabel->GetTop(), nullptr, nullptr);
        painter.SetColor(kDown);
        painter.Outline(static_cast<float>(c.sellTitleLabel->GetLeft()), static_cast<float>(c.sellTitleLabel->GetTop()),
            static_cast<float>(c.sellVTitleLabel->GetLeft() + c.sellVTitleLabel->GetWidth() - c.sellTitleLabel->GetLeft()),
            static_cast<float>(c.sellTitleLabel->GetHeight()));
        painter.Stamp(*c.buyTitleLabel, c.buyTitleLabel->GetLeft(), c.buyTitleLabel->GetTop(), nullptr, nullptr);
        painter.Stamp(*c.sellTitleLabel, c.sellTitleLabel->GetLeft(), c.sellTitleLabel->GetTop(), nullptr, nullptr);
    }
    if (!c.buyVLabel || !c.sellVLabel || !c.buyLabel || !c.sellLabel)
        return;
    const int rowHeight = c.buyVLabel->GetHeight();
    const auto levels = [&](const DepthLevels& depth, VC_Control* bar, bool growLeft, VC_Label& volumeLabel, VC_Label& priceLabel) {
        for (std::size_t i = 0; i < depth.size(); ++i) {
            const int row = static_cast<int>(i);
            const auto [price, volume] = depth[i];
            const int vol = static_cast<int>(std::trunc(std::min(volume, 2.0e9f) + 0.5f));
            if (bar && maxDepthVolume > 0 && vol >= 1) {
                const int full = bar->GetWidth();
                const int barWidth = static_cast<int>(static_cast<int64_t>(vol) * full / maxDepthVolume);
                bar->SetWidth(barWidth);
                painter.Stamp(*bar, growLeft ? bar->GetLeft() + full - barWidth : bar->GetLeft(), bar->GetTop() + row * rowHeight,
                    nullptr, nullptr);
                bar->SetWidth(full);
            }
            const std::string volumeText = BookVolumeText(vol);
            painter.Stamp(volumeLabel, volumeLabel.GetLeft(), volumeLabel.GetTop() + row * volumeLabel.GetHeight(), &volumeText, nullptr);
            std::string priceText = "- -";
            ColorF colour = kWhite;
            bool boxed = false;
            if (price > 0) {
                priceText = StringPrintf("%.02f", static_cast<double>(price));
                const double p = price;
                if (p > referencePrice) {
                    colour = kUp;
                    boxed = config.bookHighlightsBand ? p >= limitUp : std::fabs(p - pageFrame->limitUpPrice) <= kLimitTolerance;
                } else if (p < referencePrice) {
                    colour = kDown;
                    boxed = config.bookHighlightsBand ? p <= limitDown : std::fabs(p - pageFrame->limitDownPrice) <= kLimitTolerance;
                }
            }
            const int top = priceLabel.GetTop() + row * priceLabel.GetHeight();
            if (boxed) {
                painter.SetColor(colour);
                painter.FillRect(static_cast<float>(priceLabel.GetLeft()), static_cast<float>(top),
                    static_cast<float>(priceLabel.GetWidth()), static_cast<float>(priceLabel.GetHeight()));
                colour = kWhite;
            }
            painter.Stamp(priceLabel, priceLabel.GetLeft(), top, &priceText, &colour);
        }
    };
    levels(buyDepth, c.buyPanel, true, *c.buyVLabel, *c.buyLabel);
    levels(sellDepth, c.sellPanel, false, *c.sellVLabel, *c.sellLabel);

    // The totals under the levels.
    const int n = static_cast<int>(buyDepth.size());
    const int h = c.sellVLabel->GetHeight();
    const float lineY = static_cast<float>(c.sellVLabel->GetTop() + n * h);
    painter.SetColor(kSeparator);
    painter.Line(static_cast<float>(panel->GetLeft()), lineY, static_cast<float>(panel->GetLeft() + panel->GetWidth()), lineY, 1);
    const std::string sellTotal = BookVolumeText(sellVolumeSum);
    const std::string buyTotal = BookVolumeText(buyVolumeSum);
    painter.Stamp(*c.sellVLabel, c.sellVLabel->GetLeft(), c.sellVLabel->GetTop() + n * h, &sellTotal, nullptr);
    painter.Stamp(*c.buyVLabel, c.buyVLabel->GetLeft(), c.buyVLabel->GetTop() + n * h, &buyTotal, nullptr);
}

bool AnalyseRealtimeChartUI::ParseTickCell(const std::string& text, bool& highlight, ColorF& colour, std::string& shown)
{
    if (text.size() < 2)
        return false;
    highlight = text[0] == '1';
    colour = text[1] == 'r' ? kUp : text[1] == 'g' ? kDown : kWhite;
    shown = text.substr(2);
    return true;
}

void AnalyseRealtimeChartUI::DrawDetailCell(VC_Control* control, int cell, const Rect& rect)
{
    auto* list = dynamic_cast<VC_Listbox*>(control);
    if (!list || cell < 0 || cell >= static_cast<int>(list->GetItems().size()))
        return;
    Canvas& canvas = list->GetCanvas();
    const std::string& text = list->GetItems()[static_cast<std::size_t>(cell)];
    const int columns = config.bigTradeColumn ? 6 : 5;
    const int penX = canvas.penX;
    const int penY = canvas.penY;
    bool highlight = false;
    ColorF colour = kWhite;
    std::string shown;
    if (cell % columns == 0 || !ParseTickCell(text, highlight, colour, shown)) {
        canvas.TextOut(cell % columns == 0 ? text : std::string());
    } else {
        if (highlight) {
            canvas.penColor = colour;
            canvas.MoveTo(rect.left, rect.top);
            canvas.FillRect(rect.right - rect.left, rect.bottom - rect.top);
            canvas.MoveTo(penX, penY);
            colour = kWhite;
        }
        TextStyle style = list->GetFont();
        style.textColor = colour;
        canvas.SetTextStyle(style);
        canvas.TextOut(shown);
    }
    canvas.penColor = kGrey;
    canvas.MoveTo(rect.left, rect.bottom - 1);
    canvas.LineTo(rect.right, rect.bottom - 1);
    canvas.MoveTo(penX, penY);
}

void AnalyseRealtimeChartUI::OnDetailScrollTop()
{
    if (c.detailListBox)
        c.detailListBox->GetVScrollBar().SetPosition(0);
}

void AnalyseRealtimeChartUI::OnDetailScrollBottom()
{
    if (c.detailListBox) {
        AttachedVScrollBar& bar = c.detailListBox->GetVScrollBar();
        bar.SetPosition(bar.GetMax());
    }
}

void AnalyseRealtimeChartUI::DrawBand(VC_Control& panel, int band, int bands, const std::string& positive,
    const std::string& negative, HtmlDocument* title, float& zeroLine, float& half)
{
    ChartPainter& painter = Painter();
    // The scale labels stand beside the panel.
    painter.ClipOff();
    const float a = c.largeNameLabel ? static_cast<float>(c.largeNameLabel->GetHeight()) : 0;
    const float labelHeight = c.numLabel ? static_cast<float>(c.numLabel->GetHeight()) : 0;
    const float bandH = (static_cast<float>(panel.GetHeight()) - labelHeight) / static_cast<float>(bands);
    const float top = static_cast<float>(panel.GetTop()) + a + static_cast<float>(band) * bandH;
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
        painter.Stamp(*c.numLabel, c.numLabel->GetLeft(), static_cast<int>(bottom) - labelTop, &negative, &kWhite);
    }
    if (VC_HTMLViewer* viewer = c.largeNameLabel; viewer && title && titlesReady) {
        HtmlDocument* saved = viewer->GetDocument();
        viewer->SetDocument(title, true);
        painter.Stamp(*viewer, viewer->GetLeft(), static_cast<int>(top) - viewer->GetHeight(), nullptr, nullptr);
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

void AnalyseRealtimeChartUI::DrawBigPanel(VC_Control* panel)
{
    if (!panel)
        return;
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
        if (VC_Label* noData = c.noDataLabels[2])
            painter.Stamp(*noData, noData->GetLeft(), noData->GetTop(), nullptr, nullptr);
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
        if (VC_Label* noData = c.noDataLabels[2])
            painter.Stamp(*noData, noData->GetLeft(), noData->GetTop(), nullptr, nullptr);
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
