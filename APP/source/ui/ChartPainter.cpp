/*
 * Resizes the label for good before stamping it; a control that is no VC_Label passes a null
 * caption and keeps its own.
 */
#include "ui/ChartPainter.h"

#include "Plinth/ui/VC_Label.h"

void ChartPainter::StampOver(VC_Control* label, const VC_Control& panel)
{
    if (!label)
        return;
    label->SetWidth(panel.GetWidth());
    label->SetHeight(panel.GetHeight());
    const auto* text = dynamic_cast<const VC_Label*>(label);
    Stamp(*label, panel.GetLeft(), panel.GetTop(), text ? &text->GetCaption() : nullptr, nullptr);
}
