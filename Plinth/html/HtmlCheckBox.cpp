/*
 * Paints the box over its item and stores each click as the field's value.
 */
#include "Plinth/html/HtmlCheckBox.h"

#include "Plinth/html/VC_HTMLViewer.h"

HtmlCheckBox::HtmlCheckBox(VC_HTMLViewer& viewer, HtmlItem& item)
    : HtmlFormField(viewer, item)
{
    SetFont(viewer.GetFont());
}

void HtmlCheckBox::Paint()
{
    PaintOverItem(*this, [this] { VC_CheckBox::Paint(); });
}

void HtmlCheckBox::Click()
{
    // Read before the base click: a checked box gives "off".
    SetFieldValue(IsChecked() ? "off" : "on");
    VC_CheckBox::Click();
}
