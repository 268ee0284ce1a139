#include "ui/CandleMarks.h"

#include "Plinth/display/Canvas.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Panel.h"
#include "ui/ChartPainter.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr ColorF kHighFrame { 1, 0, 0, 1 };
constexpr ColorF kLowFrame { 0, 1, 0, 1 };
// The K-line charts' panels' colour.
constexpr ColorF kChartGround { 0x12 / 255.0f, 0x16 / 255.0f, 0x1c / 255.0f, 1 };

} // namespace

int CandleMarkWidth(VC_Label& label, const std::string& text)
{
    Canvas& canvas = label.GetCanvas();
    canvas.SetTextStyle(label.GetFont());
    int width = 0, height = 0;
    canvas.MeasureText(text, width, height);
    const int room = std::max(2, label.GetHeight() / 4);
    return std::max(label.GetWidth(), width + 2 * room);
}

CandleMarkBox PlaceCandleMark(const PanelBox& panel, int width, int height, float x, float y, bool high, float gap)
{
    const int left = static_cast<int>(panel.left);
    const int top = static_cast<int>(panel.top);
    const int right = static_cast<int>(panel.left + panel.width);
    const int bottom = static_cast<int>(panel.top + panel.height);
    CandleMarkBox box { 0, 0, width, height };
    box.left = std::clamp(static_cast<int>(std::floor(x - static_cast<float>(width) / 2)), left, std::max(left, right - width));
    const float wanted = high ? y - gap - static_cast<float>(height) : y + gap;
    box.top = std::clamp(static_cast<int>(std::floor(wanted)), top, std::max(top, bottom - height));
    return box;
}

CandleMarkBox DrawCandleMark(ChartPainter& painter, VC_Label& label, const PanelBox& panel, float x, float y, bool high,
    const std::string& text, const ColorF& ground, float gap)
{
    const CandleMarkBox box = PlaceCandleMark(panel, CandleMarkWidth(label, text), label.GetHeight(), x, y, high, gap);
    const float left = static_cast<float>(box.left), top = static_cast<float>(box.top);
    const float width = static_cast<float>(box.width), height = static_cast<float>(box.height);
    painter.SetColor(ground);
    painter.FillRect(left, top, width, height);
    // The template stamped at the box's width, then given its own back.
    const int own = label.GetWidth();
    label.SetWidth(box.width);
    label.Invalidate();
    painter.Stamp(label, box.left, box.top, &text, nullptr);
    label.SetWidth(own);
    label.Invalidate();
    painter.SetColor(high ? kHighFrame : kLowFrame);
    painter.Outline(left, top, width, height);
    return box;
}

ColorF ChartGroundOf(const VC_Control* panel)
{
    if (const auto* shown = dynamic_cast<const VC_Panel*>(panel); shown && shown->GetColor().a >= 1.0f)
        return shown->GetColor();
    return kChartGround;
}
