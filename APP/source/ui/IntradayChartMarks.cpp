#include "ui/IntradayChartMarks.h"

#include "Plinth/ui/VC_Label.h"
#include "shell/StringPrintf.h"
#include "ui/ChartPainter.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr ColorF kUp { 0.88235295f, 0.23137255f, 0.23137255f, 1 };
constexpr ColorF kDown { 0.19215687f, 0.6627451f, 0.19215687f, 1 };
constexpr ColorF kWhite { 1, 1, 1, 1 };
constexpr ColorF kPriceGrid { 0.5f, 0.5f, 0.5f, 0.25f };
constexpr ColorF kReferenceBox { 0.18039216f, 0.654902f, 0.8745098f, 1 };
constexpr ColorF kCrossHair { 0.972549f, 0.7882353f, 0.10980392f, 1 };

} // namespace

void DrawPriceGridLabels(ChartPainter& painter, const ChartArea& area, VC_Label& numLabel, const std::vector<AxisLabel>& labels,
    bool limitBoxes, const std::vector<std::pair<int, int>>& keepClear)
{
    const int n = static_cast<int>(labels.size());
    if (n < 2)
        return;
    const int half = n / 2;
    const float step = area.height / static_cast<float>(n - 1);
    const int labelLeft = numLabel.GetLeft();
    const int labelTop = static_cast<int>(area.top) - numLabel.GetHeight() / 2;
    for (int i = 0; i < n; ++i) {
        const int yi = static_cast<int>(std::trunc(static_cast<float>(i) * step));
        painter.SetColor(kPriceGrid);
        painter.Line(area.left, area.top + static_cast<float>(yi), area.left + area.width, area.top + static_cast<float>(yi), 1);
        const int boxTop = labelTop + yi;
        const auto meets = [&](const std::pair<int, int>& rows) { return rows.first < boxTop + numLabel.GetHeight() && boxTop < rows.second; };
        if (std::any_of(keepClear.begin(), keepClear.end(), meets))
            continue;
        ColorF text = i < half ? kUp : i > half ? kDown : kWhite;
        const ColorF* box = nullptr;
        if (i == half)
            box = &kReferenceBox;
        else if (limitBoxes && i == 0)
            box = &kUp;
        else if (limitBoxes && i == n - 1)
            box = &kDown;
        if (box) {
            text = kWhite;
            painter.SetColor(*box);
            painter.FillRect(static_cast<float>(labelLeft), static_cast<float>(labelTop + yi), static_cast<float>(numLabel.GetWidth()),
                static_cast<float>(numLabel.GetHeight()));
        }
        painter.Stamp(numLabel, labelLeft, labelTop + yi, &labels[static_cast<std::size_t>(i)].text, &text);
    }
}

void DrawExtremeMark(ChartPainter& painter, const ChartArea& area, VC_Label& mark, bool high, float x, float extreme,
    float yExtreme, float yClose, const ColorF& stemColour)
{
    const int markWidth = mark.GetWidth();
    const int markHeight = mark.GetHeight();
    const int labelX = std::clamp(static_cast<int>(std::trunc(x - static_cast<float>(markWidth) / 2)), 0,
        std::max(0, static_cast<int>(area.width) - markWidth));
    // Above the high, under the low; an extreme at the chart's edge keeps its label inside the
    // chart, off the time axis and the texts above the chart.
    const int offset = static_cast<int>(high ? std::trunc(yExtreme - static_cast<float>(markHeight)) : std::trunc(yExtreme));
    const int labelY = static_cast<int>(area.top)
        + std::clamp(offset, 0, std::max(0, static_cast<int>(area.height) - markHeight));
    const std::string text = StringPrintf("%.02f", static_cast<double>(extreme));
    painter.Stamp(mark, static_cast<int>(area.left) + labelX, labelY, &text, nullptr);
    painter.SetColor(high ? kUp : kDown);
    painter.Outline(area.left + static_cast<float>(labelX), static_cast<float>(labelY), static_cast<float>(markWidth),
        static_cast<float>(markHeight));
    painter.SetColor(stemColour);
    painter.Line(area.left + x, area.top + yClose, area.left + x, area.top + yExtreme, 1);
}

void DrawCrossHair(ChartPainter& painter, const ChartArea& area, float cx, float cy, float lineTop, float lineBottom,
    VC_Control* xPanel, VC_Control* xLabel, VC_Control* yPanel, VC_Control* yLabel)
{
    const float x = area.left + cx;
    const float y = area.top + cy;
    painter.SetColor(kCrossHair);
    painter.Line(x, lineTop, x, lineBottom, 1);
    painter.Line(area.left, y, area.left + area.width, y, 1);
    painter.ClipOff();
    const int left = static_cast<int>(area.left);
    const int bottom = static_cast<int>(area.top + area.height);
    if (xPanel) {
        const int stripWidth = xPanel->GetWidth();
        const int stripLeft = std::clamp(static_cast<int>(x) - stripWidth / 2, left, std::max(left, left + static_cast<int>(area.width) - stripWidth));
        painter.Stamp(*xPanel, stripLeft, bottom, nullptr, nullptr);
        if (xLabel)
            painter.Stamp(*xLabel, stripLeft, bottom + xPanel->GetHeight() - xLabel->GetHeight(), nullptr, nullptr);
    }
    if (yPanel) {
        const int boxTop = static_cast<int>(y) - yPanel->GetHeight() / 2;
        painter.Stamp(*yPanel, yPanel->GetLeft(), boxTop, nullptr, nullptr);
        if (yLabel)
            painter.Stamp(*yLabel, yLabel->GetLeft(), boxTop, nullptr, nullptr);
    }
}
