/*
 * Lets a panel draw and hit-test a list through a few template controls instead of one control per
 * row. InstallListPanel wires the pointer and paint callbacks; the painting helpers then shift a
 * template, paint it and restore its place, and InsideMoved applies the same shift to a point. The
 * measuring helpers supply text widths, which PaintTitleWithArrow uses to keep a title clear of
 * its arrow.
 */
#include "ui/ListPanelHandlers.h"

#include "Plinth/ui/VC_Control.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"

#include <algorithm>

void InstallListPanel(VC_Control* panel, ListPanelHandlers handlers)
{
    if (!panel)
        return;
    // Starting from the panel's present table keeps the handlers that are not replaced below.
    ControlHandlers table = panel->GetHandlers();
    if (handlers.down)
        table.OnMouseDown = [down = handlers.down](VC_Control*, int, int x, int y) { down(x, y); };
    if (handlers.move)
        table.OnMouseMove = [move = handlers.move](VC_Control*, int x, int y) { move(x, y); };
    if (handlers.up)
        table.OnMouseUp = [up = handlers.up](VC_Control*, int, int x, int y) { up(x, y); };
    if (handlers.doubleClick)
        table.OnDoubleClick = [dbl = handlers.doubleClick](VC_Control*, int, int x, int y) { dbl(x, y); };
    if (handlers.paint)
        table.OnPaint = [paint = handlers.paint](VC_Control*) { paint(); };
    panel->SetHandlers(table);
}

void PaintMoved(VC_Control* control, int dx, int dy)
{
    if (!control)
        return;
    const int left = control->GetLeft();
    const int top = control->GetTop();
    control->SetLeft(left + dx);
    control->SetTop(top + dy);
    control->Paint();
    control->SetLeft(left);
    control->SetTop(top);
}

void PaintTitleWithArrow(VC_Label* title, VC_Control* arrow, int dx)
{
    if (!title)
        return;
    if (!arrow) {
        PaintMoved(title, dx, 0);
        return;
    }
    const int arrowLeft = title->GetLeft() + title->GetWidth() - arrow->GetWidth();
    const int textRight = title->GetLeft() + (title->GetWidth() + MeasureTextWidth(title, title->GetCaption())) / 2;
    // Title at 100, 80 wide, arrow 16 wide: the arrow starts at 164. Text of 50 ends at 165 and
    // shifts by 1, text of 76 ends at 178 and is capped at 8, text of 40 ends at 160 and stays.
    const int shift = std::clamp(textRight - arrowLeft, 0, arrow->GetWidth() / 2);
    PaintMoved(title, dx - shift, 0);
    // The arrow is not moved back: its left is worked out from the title on each call.
    arrow->SetLeft(arrowLeft + dx);
    arrow->Paint();
}

bool InsideMoved(const VC_Control* control, const VC_Control* panel, int dx, int dy, int x, int y)
{
    if (!control || !panel)
        return false;
    const int left = control->GetLeft() - panel->GetLeft() + dx;
    const int top = control->GetTop() - panel->GetTop() + dy;
    return x > left && x < left + control->GetWidth() && y > top && y < top + control->GetHeight();
}

void FitScrollToContent(VC_Scrollbar* bar, const VC_Control* panel, int contentHeight)
{
    if (!bar || !panel)
        return;
    // Content of 500 on a panel of 300 gives 200, and a position of 250 is pulled back to 200.
    const int maximum = std::max(contentHeight - panel->GetHeight(), 0);
    bar->SetMin(0);
    bar->SetMax(maximum);
    bar->SetPosition(std::min(bar->GetPosition(), maximum));
}

int MeasureCaption(VC_Label* label, const std::string& text)
{
    if (!label)
        return 0;
    label->SetCaption(text);
    label->Tick();
    return label->GetWidth();
}

int MeasureTextWidth(VC_Label* label, const std::string& text)
{
    if (!label)
        return 0;
    Canvas& canvas = label->GetCanvas();
    // Text is measured in the canvas's current style, so the font has to be set first.
    canvas.SetTextStyle(label->GetFont());
    int width = 0;
    int height = 0;
    canvas.MeasureText(text, width, height);
    return width;
}
