#pragma once
// A text field of an HTML form: what the user types becomes the value its item sends.

#include "Plinth/html/HtmlFormField.h"
#include "Plinth/ui/VC_TextInput.h"

class HtmlTextField : public VC_TextInput, public HtmlFormField {
public:
    HtmlTextField(VC_HTMLViewer& viewer, HtmlItem& item);

    void Paint() override;
    void OnTextChanged() override;
};
