#include "Plinth/html/HtmlTextField.h"

#include "Plinth/html/VC_HTMLViewer.h"

HtmlTextField::HtmlTextField(VC_HTMLViewer& viewer, HtmlItem& item)
    : HtmlFormField(viewer, item)
{
    // The document's value, without a change notification.
    m_text = InitialValue();
    SetFont(viewer.GetFont());
    SetAutoSize(false);
}

void HtmlTextField::Paint()
{
    PaintOverItem(*this, [this] { VC_TextInput::Paint(); });
}

void HtmlTextField::OnTextChanged()
{
    SetFieldValue(GetText());
    VC_TextInput::OnTextChanged();
}
