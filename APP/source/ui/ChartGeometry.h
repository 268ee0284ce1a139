#pragma once
// Geometry shared by the chart screens.
#include "Plinth/base/Rect.h"

#include <vector>

// Strict overlap: rectangles that only touch do not intersect.
bool RectsIntersect(const Rect& a, const Rect& b);

// A triangle fan, as x, y pairs in the unit square (y downwards), covering the part of the square
// swept clockwise from startDegrees to endDegrees (0 points up): the centre, then the square's edge
// at the start angle, at every corner passed and at the end angle.
void BuildRadialWipeFan(float startDegrees, float endDegrees, std::vector<float>& out);
