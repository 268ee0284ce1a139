#pragma once
// The submit button of an HTML form: a click sends the form's fields to the viewer's link
// handler as the form name, "?" and the fields' name=value pairs joined by "&", each name and
// value percent-encoded.

#include "Plinth/html/HtmlFormField.h"
#include "Plinth/ui/VC_BitButton.h"

class HtmlSubmitButton : public VC_BitButton, public HtmlFormField {
public:
    HtmlSubmitButton(VC_HTMLViewer& viewer, HtmlItem& item);

    // The text handed to the link handler: the fields of the form, in document order.
    std::string SubmitText() const;

    void Paint() override;
    void Click() override;

private:
    std::string m_formName;
};
