#pragma once
// Every screen is designed at 1920 by 1024 pixels and shown in windows of any size. The screen
// base moves and resizes its controls into the layout rectangle of the design's aspect ratio inside
// the window (bars at the sides, or above and below); these give that rectangle and the design
// rectangle scaled to cover the window.
#include "Rect.h"

inline constexpr int kDesignWidth = 1920;
inline constexpr int kDesignHeight = 1024;

// The layout rectangle in a window of width by height. Without the full-width flag a wide window
// gets bars at the sides; otherwise the rectangle takes the window's width, with bars above and
// below (or, in a wide window, cut above and below: a negative top).
Rect GetLetterboxRect(int width, int height, bool fullWidth);

// The design rectangle scaled to cover a screen of width by height, centred (it may stick out on
// one side pair).
Rect GetDesignViewport(int width, int height);
// The same for the current display's screen size.
Rect GetDesignViewport();

// A rectangle of width by height scaled to cover the viewport, keeping its aspect, centred on it.
Rect CoverFit(const Rect& viewport, int width, int height);

// A scaled design value rounded half away from zero: -10 at half scale is -5, not -4.
int RoundAwayFromZero(float value);
