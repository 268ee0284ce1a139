#pragma once
// Every screen is designed at 1920 by 1024 pixels and shown in windows of any size. The screen
// base moves and resizes its controls into the layout rectangle of the design's aspect ratio inside
// the window (bars at the sides, or above and below); these give that rectangle and the design
// rectangle scaled to cover the window.
#include "Plinth/base/Rect.h"

class TreeNode;
class VC_Control;

inline constexpr int kDesignWidth = 1920;
inline constexpr int kDesignHeight = 1024;

// The layout rectangle in a window of width by height. Without the full-width flag a wide window
// gets bars at the sides; otherwise the rectangle takes the window's width, with bars above and
// below (or, in a wide window, cut above and below: a negative top).
Rect GetLetterboxRect(int width, int height, bool fullWidth);
// The same for the current screen manager's client size.
Rect GetLetterboxRect(bool fullWidth);

// The design rectangle scaled to cover a screen of width by height, centred (it may stick out on
// one side pair).
Rect GetDesignViewport(int width, int height);
// The same for the current display's screen size.
Rect GetDesignViewport();

// A rectangle of width by height scaled to cover the viewport, keeping its aspect, centred on it.
Rect CoverFit(const Rect& viewport, int width, int height);
// The control so scaled and placed over the display's design viewport.
void CoverFitRect(VC_Control& control);

// A scaled design value rounded half away from zero: -10 at half scale is -5, not -4.
int RoundAwayFromZero(float value);

// How design values become window values: into a letter-boxed layout rectangle (positions rounded
// half away from zero, sizes rounded, type metrics in integer arithmetic), or by plain factors, one
// for both directions or one for each (everything rounded).
class DesignScale {
public:
    static DesignScale Letterbox(int layoutWidth, int layoutHeight);
    static DesignScale Uniform(float factor);
    static DesignScale Uniform(float horizontal, float vertical);

    int Position(int design, bool horizontal) const;
    int Size(int design, bool horizontal) const;
    int Metric(int value, bool horizontal) const;
    float Metric(float value, bool horizontal) const;
    bool IsUniform() const { return m_uniform; }

private:
    bool m_uniform { false };
    int m_layoutWidth { kDesignWidth };
    int m_layoutHeight { kDesignHeight };
    float m_factorX { 1.0f };
    float m_factorY { 1.0f };
};

// The paddings, item heights and scroll-bar parts of a control of the layout type, read from the
// object's design properties when they are there, else scaled from the control's current values.
void RescaleControlMetrics(VC_Control& control, int type, const TreeNode* properties, const DesignScale& scale);
