#pragma once
// The date or month labels under a chart's time axis, stamped from left to right with the layout's
// template: each centred under its bar and kept over the chart at both ends (AxisLabelLeft), as wide
// as its text needs (the template's width at least, so that a larger window's font never runs the
// text past its box), and left out where it would come within half a line of the one before it, so
// that two dates never read as one ("12/0812/09").
#include <string>

class ChartPainter;
class VC_Control;
class VC_Label;

class AxisDateLabels {
public:
    // The chart spans [left, right) in display pixels; the labels' tops stand at top. A template
    // that is no label keeps its own width.
    AxisDateLabels(ChartPainter& painter, VC_Control* label, float left, float right, int top);

    // Stamps the text under x unless it would run into the label before it; true when it stood.
    // Without a template nothing is drawn and nothing stands.
    bool Place(float x, const std::string& text);

private:
    ChartPainter& m_painter;
    VC_Control* m_label;
    float m_left;
    float m_right;
    int m_top;
    bool m_placed { false };
    // The right edge of the last label stamped.
    int m_previousRight { 0 };
};

// The width a label template needs for the text: its own, or the text's with a little room at
// either end when that is wider.
int LabelWidthFor(VC_Label& label, const std::string& text);
