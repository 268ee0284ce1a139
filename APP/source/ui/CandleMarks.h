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
#include <vector>

class ChartPainter;
class VC_Control;
class VC_Label;

struct CandleMarkBox {
    int left { 0 };
    int top { 0 };
    int width { 0 };
    int height { 0 };
};

// The whole pixels a drawn box from (left, top) to (right, bottom) touches.
CandleMarkBox CandleBoxOf(float left, float top, float right, float bottom);

// The width the template needs for the text: its own, or the text's with a quarter of a line of
// room at either end when that is wider.
int CandleMarkWidth(VC_Label& label, const std::string& text);

// Where a mark of the size stands in the panel (display pixels): centred on x, gap pixels above y
// (the high) or under it (the low). A mark that would leave the panel at a side or at the top or
// the bottom moves in, over the chart, where its ground covers what it stands on.
CandleMarkBox PlaceCandleMark(const PanelBox& panel, int width, int height, float x, float y, bool high, float gap = 0);

// True when the two boxes share more than an edge.
bool CandleMarkBoxesOverlap(const CandleMarkBox& a, const CandleMarkBox& b);

// The box of a mark moved off what it would cover (candles, tags, labels: the obstacles), inside the
// panel: first away from its price (up for the high, down for the low) past every obstacle it
// meets, then with the box beside its place (its right edge at x, then its left edge at x), then
// the other way. A box that finds no clear place anywhere stays where it was placed.
CandleMarkBox PlaceClearOf(const PanelBox& panel, const CandleMarkBox& placed, float x, bool high,
    const std::vector<CandleMarkBox>& obstacles);

// A chart's event tag over or under its bar, gathered while the candles are and placed once they are
// all known: its box as the chart first puts it, the bar's centre, its side, and what the chart
// needs to stamp it (its picture's number and its kind).
struct CandleTag {
    CandleMarkBox box;
    float x { 0 };
    bool above { true };
    int picture { 0 };
    int kind { 0 };
};

// Each tag in turn kept inside the panel and moved off the obstacles and the tags placed before it,
// as PlaceClearOf moves a mark; each placed box joins the obstacles.
void PlaceTagsClearOf(const PanelBox& panel, std::vector<CandleTag>& tags, std::vector<CandleMarkBox>& obstacles);

// Places the mark as PlaceCandleMark does, fills its box with the ground, stamps the text in it and
// frames it.
CandleMarkBox DrawCandleMark(ChartPainter& painter, VC_Label& label, const PanelBox& panel, float x, float y, bool high,
    const std::string& text, const ColorF& ground, float gap = 0);
// Fills the box with the ground, stamps the text in it and frames it.
CandleMarkBox StampCandleMark(ChartPainter& painter, VC_Label& label, const CandleMarkBox& box, bool high,
    const std::string& text, const ColorF& ground);
// As DrawCandleMark, a pixel clear of the price, moved off the obstacles as PlaceClearOf does.
CandleMarkBox DrawCandleMarkClearOf(ChartPainter& painter, VC_Label& label, const PanelBox& panel, float x, float y,
    bool high, const std::string& text, const ColorF& ground, const std::vector<CandleMarkBox>& obstacles);

// The chart's ground a mark stands on: the panel's own colour when it is an opaque panel, else the
// K-line charts' dark ground.
ColorF ChartGroundOf(const VC_Control* panel);
