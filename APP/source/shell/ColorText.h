#pragma once
// Colours written as texts in layouts, string-table entries and replies: "#rrggbb" or "#aarrggbb".
#include "Plinth/display/ColorF.h"

#include <string_view>

// "#rrggbb" gives that opaque colour and "#aarrggbb" the colour with its alpha; reading stops at the
// first pair that is not hexadecimal, leaving the components after it at 1. Any other length after
// "#" gives opaque white, and a text that is empty or does not start with "#" opaque black.
ColorF ParseColorText(std::string_view text);
