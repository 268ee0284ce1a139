#pragma once
// The platform's font rasteriser for the display: every window's display gets a new one whenever
// its fonts are rebuilt.
#include "ShapeFont.h"

#include <memory>

std::unique_ptr<ShapeFont> CreateMyFont();
