#pragma once
// The point and vertex lists the big-K painters fill on every pass, kept by the screen so that
// their room stays from frame to frame.
#include "ui/CandleMarks.h"
#include "ui/DrawPrimitives.h"

#include <array>
#include <vector>

class ChartPainter;

// A band of the price chart: its fill between the upper and the lower line, then the three lines.
struct BigKBandLists {
    std::vector<ColorVertex> fill;
    std::vector<PointF> upper, middle, lower;

    void Clear();
    void Add(float x, float upperY, float lowerY, const ColorF& fillColour);
    void Draw(ChartPainter& painter, const ColorF& colour) const;
};

struct BigKPaintLists {
    std::vector<ColorVertex> candles;
    std::array<std::vector<PointF>, 6> averages;
    std::vector<PointF> ema;
    BigKBandLists boll1, boll2, keltner;
    std::vector<ColorVertex> fill;    // the real-time panel's
    std::vector<ColorVertex> columns; // the real-time volume's
    std::vector<CandleMarkBox> candleBoxes; // the price chart's bodies and wicks, for the marks to keep off

    void Clear();
};
