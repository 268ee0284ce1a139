#pragma once
// The colours the quote panels draw with: a rise, a buy side or a price above the reference red, a
// fall, a sell side or a price below it green, no change white; grey grid lines.
#include "Plinth/display/ColorF.h"

inline constexpr ColorF kRiseColour { 225 / 255.0f, 59 / 255.0f, 59 / 255.0f, 1 };
inline constexpr ColorF kFallColour { 49 / 255.0f, 169 / 255.0f, 49 / 255.0f, 1 };
inline constexpr ColorF kEvenColour { 1, 1, 1, 1 };
// A price whose stream is away (StreamLook.h): its last figure stays, in grey, on
// the panels and in the HTML lines ("#8c8c8c").
inline constexpr ColorF kOldQuoteColour { 140 / 255.0f, 140 / 255.0f, 140 / 255.0f, 1 };
inline constexpr const char* kOldQuoteHex = "#8c8c8c";
// Lines of the flow lanes, the tick cells and the volume grid.
inline constexpr ColorF kGridGrey { 0.3f, 0.3f, 0.3f, 1 };
// Lines of the price grid, the day separators and the book's totals.
inline constexpr ColorF kSeparatorGrey { 76 / 255.0f, 76 / 255.0f, 76 / 255.0f, 1 };
