/*
 * Reads and writes a control's box through pointers that may be null, deriving the far edges from
 * place plus size: a top of 40 and a height of 20 give a bottom of 60.
 */
#include "ui/ControlGeometry.h"

#include "Plinth/ui/VC_Control.h"

int ControlTop(const VC_Control* control)
{
    // The 0 of a missing control looks the same as a real control at the top, so test the pointer
    // where that matters.
    return control ? control->GetTop() : 0;
}

int ControlBottom(const VC_Control* control)
{
    return control ? control->GetTop() + control->GetHeight() : 0;
}

int ControlRight(const VC_Control* control)
{
    return control ? control->GetLeft() + control->GetWidth() : 0;
}

int ControlWidth(const VC_Control* control)
{
    return control ? control->GetWidth() : 0;
}

int ControlHeight(const VC_Control* control)
{
    return control ? control->GetHeight() : 0;
}

bool ControlShown(const VC_Control* control)
{
    return control && control->IsVisible();
}

void SetControlTop(VC_Control* control, int top)
{
    if (control)
        control->SetTop(top);
}

void SetControlLeft(VC_Control* control, int left)
{
    if (control)
        control->SetLeft(left);
}

void SetControlWidth(VC_Control* control, int width)
{
    if (control)
        control->SetWidth(width);
}

void SetControlHeight(VC_Control* control, int height)
{
    if (control)
        control->SetHeight(height);
}
