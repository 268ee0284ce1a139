#pragma once
// A chart painter that records what the chart code draws instead of drawing it: coloured lines and
// strips, filled rectangles, vertex lists and the template stamps with their place and caption.
#include "Plinth/ui/VC_BitButton.h"
#include "Plinth/ui/VC_BitPanel.h"
#include "Plinth/ui/VC_Control.h"
#include "Plinth/ui/VC_Label.h"
#include "ui/ChartPainter.h"

#include <optional>
#include <string>
#include <vector>

class RecordingChartPainter : public ChartPainter {
public:
    struct Clip {
        int left, top, width, height;
        bool operator==(const Clip&) const = default;
    };
    struct DrawnLine {
        float x1, y1, x2, y2;
        ColorF colour;
    };
    struct DrawnStrip {
        std::vector<PointF> points;
        ColorF colour;
        // The clip the strip was drawn under (ClipTo until ClipOff), none when drawn unclipped.
        std::optional<Clip> clip {};
    };
    struct DrawnFill {
        float x, y, width, height;
        ColorF colour;
    };
    struct DrawnVertices {
        std::vector<ColorVertex> vertices;
        unsigned mode;
    };
    struct DrawnFan {
        const VC_Control* picture;
        float left, top;
        std::vector<float> fan;
        ColorF tint;
    };
    struct DrawnStamp {
        const VC_Control* control;
        int left, top;
        std::string caption; // the caption given, else empty
        bool captioned;
        ColorF textColor;
        bool coloured;
        // A label's truncation when it was stamped; -1 for other controls.
        int truncation;
        // The colour the control's picture was drawn in (a picture panel's glyph, a picture
        // button's normal face); white for other controls.
        ColorF pictureColor;
    };

    void SetColor(const ColorF& colour) override { current = colour; }
    void Line(float x1, float y1, float x2, float y2, float) override { lines.push_back({ x1, y1, x2, y2, current }); }
    void LineStrip(const std::vector<PointF>& points, float) override { strips.push_back({ points, current, activeClip }); }
    void FillRect(float x, float y, float width, float height) override { fills.push_back({ x, y, width, height, current }); }
    void ColorVertices(const std::vector<ColorVertex>& list, unsigned mode) override { vertices.push_back({ list, mode }); }
    void Stamp(VC_Control& control, int left, int top, const std::string* caption, const ColorF* textColor) override
    {
        const auto* label = dynamic_cast<const VC_Label*>(&control);
        ColorF picture { 1.0f, 1.0f, 1.0f, 1.0f };
        if (const auto* panel = dynamic_cast<const VC_BitPanel*>(&control))
            picture = panel->GetGlyph().color;
        else if (const auto* button = dynamic_cast<const VC_BitButton*>(&control))
            picture = button->GetGlyph().color;
        stamps.push_back({ &control, left, top, caption ? *caption : std::string(), caption != nullptr,
            textColor ? *textColor : ColorF {}, textColor != nullptr, label ? label->GetTruncateType() : -1, picture });
    }
    void ClipOff() override
    {
        ++clipOffs;
        activeClip.reset();
    }
    void ImageFan(VC_BitPanel& picture, float left, float top, const std::vector<float>& fan, const ColorF& tint) override
    {
        fans.push_back({ &picture, left, top, fan, tint });
    }
    void Lines(const std::vector<PointF>& points, float) override { segmentLists.push_back({ points, current }); }
    void ClipTo(int left, int top, int width, int height) override
    {
        clips.push_back({ left, top, width, height });
        activeClip = clips.back();
    }

    std::vector<const DrawnStamp*> StampsOf(const VC_Control* control) const
    {
        std::vector<const DrawnStamp*> found;
        for (const auto& stamp : stamps) {
            if (stamp.control == control)
                found.push_back(&stamp);
        }
        return found;
    }
    void Clear() { *this = RecordingChartPainter(); }

    ColorF current;
    std::vector<DrawnLine> lines;
    std::vector<DrawnStrip> strips;
    std::vector<DrawnFill> fills;
    std::vector<DrawnVertices> vertices;
    std::vector<DrawnStamp> stamps;
    std::vector<DrawnFan> fans;
    // Lines calls: the points in pairs, one list a call.
    std::vector<DrawnStrip> segmentLists;
    std::vector<Clip> clips;
    std::optional<Clip> activeClip;
    int clipOffs { 0 };
};
