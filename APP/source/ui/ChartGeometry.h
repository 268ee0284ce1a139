#pragma once
// Geometry shared by the chart screens.
#include "Plinth/base/Rect.h"

#include <optional>
#include <vector>

// Strict overlap: rectangles that only touch do not intersect.
bool RectsIntersect(const Rect& a, const Rect& b);

// The left edge of a date or time label of the width under the point x of a chart's axis: centred
// on x, but kept over the chart from left to right at both ends, where the first or the last
// label would stand past the chart's edge (cut by the window or on the price axis' labels). A
// chart narrower than the label keeps it centred.
int AxisLabelLeft(float x, int width, float left, float right);

// The top of a value axis' figure of the height for the grid line at y: centred on the line, but
// kept within the chart's height [top, top + height) at its first and last lines, where it would
// stand half over what lies above or below the chart (its check boxes, the date row).
int AxisFigureTop(float y, int figureHeight, float top, float height);

// AxisLabelLeft for the next label of an axis drawn from left to right, or nothing when that label,
// pushed inward at the chart's ends, would run into the one before it. previousRight holds the right
// edge of the last label placed (INT_MIN before the first) and moves on when this one stands.
std::optional<int> NextAxisLabelLeft(float x, int width, float left, float right, int& previousRight);

// A triangle fan, as x, y pairs in the unit square (y downwards), covering the part of the square
// swept clockwise from startDegrees to endDegrees (0 points up): the centre, then the square's edge
// at the start angle, at every corner passed and at the end angle.
void BuildRadialWipeFan(float startDegrees, float endDegrees, std::vector<float>& out);
