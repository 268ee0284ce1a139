#pragma once
// A check box of an HTML form: it sends the document's value until it is first clicked, then
// "on" or "off".

#include "Plinth/html/HtmlFormField.h"
#include "Plinth/ui/VC_CheckBox.h"

class HtmlCheckBox : public VC_CheckBox, public HtmlFormField {
public:
    HtmlCheckBox(VC_HTMLViewer& viewer, HtmlItem& item);

    void Paint() override;
    void Click() override;
};
