#include "ui/KLineChartShapes.h"

#include "Plinth/ui/VC_BitButton.h"
#include "Plinth/ui/VC_BitPanel.h"
#include "ui/ChartPainter.h"

#include <algorithm>
#include <cmath>

void AppendBox(std::vector<ColorVertex>& list, float left, float top, float right, float bottom, const ColorF& colour)
{
    list.push_back(ColorVertex::At(left, top, colour));
    list.push_back(ColorVertex::At(left, bottom, colour));
    list.push_back(ColorVertex::At(right, bottom, colour));
    list.push_back(ColorVertex::At(left, top, colour));
    list.push_back(ColorVertex::At(right, bottom, colour));
    list.push_back(ColorVertex::At(right, top, colour));
}

void AppendProfileRow(std::vector<ColorVertex>& lines, std::vector<ColorVertex>& boxes, float left, float right, float y,
    float height, const ColorF& colour)
{
    if (height >= 1.3f) {
        AppendBox(boxes, left, y - 0.8f * height, right, y, colour);
        return;
    }
    lines.push_back(ColorVertex::At(left, y, colour));
    lines.push_back(ColorVertex::At(right, y, colour));
}

ColorF BandFillColour()
{
    const ColorF& c = ChartPalette[12];
    return { std::floor(c.r * 255.0f) / 255.0f, std::floor(c.g * 255.0f) / 255.0f, std::floor(c.b * 255.0f) / 255.0f,
        32.0f / 255.0f };
}

ColorF ProfileRowColour(bool highlighted)
{
    return { 138.0f / 255.0f, 164.0f / 255.0f, 234.0f / 255.0f, highlighted ? 1.0f : 128.0f / 255.0f };
}

std::vector<ProfileLevel> ProfileLadder(int low, int high, TickTable table)
{
    // The ladder ends below 10000.00.
    constexpr int kLadderTop = 999899;
    std::vector<ProfileLevel> levels;
    for (const TickLevel& level : TickLadder(low, std::min(high, kLadderTop), table))
        levels.push_back({ level.hundredths, level.tick });
    return levels;
}

void StampTinted(ChartPainter& painter, VC_Control& picture, int left, int top, const ColorF& tint, const std::string* caption)
{
    // The glyph a picture panel draws, or a picture button's normal face.
    auto* panel = dynamic_cast<VC_BitPanel*>(&picture);
    auto* button = panel ? nullptr : dynamic_cast<VC_BitButton*>(&picture);
    const auto setGlyph = [&](const ImageProperty& glyph) {
        if (panel)
            panel->SetGlyph(glyph);
        else if (button)
            button->SetGlyph(glyph);
    };
    ImageProperty glyph = panel ? panel->GetGlyph() : button ? button->GetGlyph() : ImageProperty {};
    const ColorF own = glyph.color;
    glyph.color = tint;
    setGlyph(glyph);
    painter.SetColor(tint);
    painter.Stamp(picture, left, top, caption, nullptr);
    glyph.color = own;
    setGlyph(glyph);
}
