#pragma once
// The marks of a candle chart's highest high and lowest low, as the K-line charts draw them: the
// price in a box framed red (the high) or green (the low), above the high or under the low. The box
// is as wide as its figure needs (the template's width at least, so that a larger window's font
// never loses the figure's last digit), stays inside the chart's panel at its edges, and stands on
// the chart's own ground, so that a candle, bar or line drawn before it never runs through it:
// a chart draws its marks after its candles.
#include "Plinth/display/ColorF.h"
#include "ui/PanelBox.h"

#include <string>

class ChartPainter;
class VC_Control;
class VC_Label;

struct CandleMarkBox {
    int left { 0 };
    int top { 0 };
    int width { 0 };
    int height { 0 };
};

// The width the template needs for the text: its own, or the text's with a quarter of a line of
// room at either end when that is wider.
int CandleMarkWidth(VC_Label& label, const std::string& text);

// Where a mark of the size stands in the panel (display pixels): centred on x, gap pixels above y
// (the high) or under it (the low). A mark that would leave the panel at a side or at the top or
// the bottom moves in, over the chart, where its ground covers what it stands on.
CandleMarkBox PlaceCandleMark(const PanelBox& panel, int width, int height, float x, float y, bool high, float gap = 0);

// Places the mark as PlaceCandleMark does, fills its box with the ground, stamps the text in it and
// frames it.
CandleMarkBox DrawCandleMark(ChartPainter& painter, VC_Label& label, const PanelBox& panel, float x, float y, bool high,
    const std::string& text, const ColorF& ground, float gap = 0);

// The chart's ground a mark stands on: the panel's own colour when it is an opaque panel, else the
// K-line charts' dark ground.
ColorF ChartGroundOf(const VC_Control* panel);
