#pragma once
// The font rasteriser for the display (FreeType through fontconfig): every window's display gets a
// new one whenever its fonts are rebuilt.
#include "Plinth/display/ShapeFont.h"

#include <memory>

std::unique_ptr<ShapeFont> CreateMyFont();
