/*
 * Stamps every label with one template and gives it back its own width each time, since
 * LabelWidthFor takes the current width as the least for the next text.
 */
#include "ui/AxisDateLabels.h"

#include "Plinth/display/Canvas.h"
#include "Plinth/ui/VC_Label.h"
#include "ui/ChartGeometry.h"
#include "ui/ChartPainter.h"

#include <algorithm>

int LabelWidthFor(VC_Label& label, const std::string& text)
{
    Canvas& canvas = label.GetCanvas();
    canvas.SetTextStyle(label.GetFont());
    int width = 0, height = 0;
    canvas.MeasureText(text, width, height);
    // A height of 24 gives 3 pixels at either end: a text 50 wide needs 56, and a template of 40
    // is widened to that.
    const int room = std::max(2, label.GetHeight() / 8);
    return std::max(label.GetWidth(), width + 2 * room);
}

AxisDateLabels::AxisDateLabels(ChartPainter& painter, VC_Control* label, float left, float right, int top)
    : m_painter(painter)
    , m_label(label)
    , m_left(left)
    , m_right(right)
    , m_top(top)
{
}

bool AxisDateLabels::Place(float x, const std::string& text)
{
    if (!m_label || text.empty())
        return false;
    auto* label = dynamic_cast<VC_Label*>(m_label);
    const int width = label ? LabelWidthFor(*label, text) : m_label->GetWidth();
    const int left = AxisLabelLeft(x, width, m_left, m_right);
    // With the last right edge at 100 and a height of 20, a left of 109 is refused and 110 stands.
    // A refusal keeps the old edge for the next label.
    if (m_placed && left < m_previousRight + m_label->GetHeight() / 2)
        return false;
    const int own = m_label->GetWidth();
    m_label->SetWidth(width);
    m_label->Invalidate();
    m_painter.Stamp(*m_label, left, m_top, &text, nullptr);
    m_label->SetWidth(own);
    m_label->Invalidate();
    m_placed = true;
    m_previousRight = left + width;
    return true;
}
