#pragma once
// A text area of an HTML form: a rich edit whose lines, joined, become the value its item sends.

#include "Plinth/html/HtmlFormField.h"
#include "Plinth/ui/VC_RichEdit.h"

class HtmlTextArea : public VC_RichEdit, public HtmlFormField {
public:
    HtmlTextArea(VC_HTMLViewer& viewer, HtmlItem& item);

    void Paint() override;
    void NotifyChange() override;
};
