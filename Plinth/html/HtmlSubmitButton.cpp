/*
 * Gathers the fields of one form from the viewer's items when the button is clicked, encodes them
 * into a query text and passes it to the link handler before the button's own click runs.
 */
#include "Plinth/html/HtmlSubmitButton.h"

#include "Plinth/html/HtmlItem.h"
#include "Plinth/html/HtmlText.h"
#include "Plinth/html/VC_HTMLViewer.h"

namespace {

// "name=value" with both parts encoded; a field without "=" is a name alone.
std::string EncodeField(const std::string& text)
{
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos)
        return PercentEncode(text);
    return PercentEncode(std::string_view(text).substr(0, equals)) + "=" + PercentEncode(std::string_view(text).substr(equals + 1));
}

} // namespace

HtmlSubmitButton::HtmlSubmitButton(VC_HTMLViewer& viewer, HtmlItem& item)
    : HtmlFormField(viewer, item), m_formName(item.link)
{
    SetCaption(InitialValue());
    SetFont(viewer.GetFont());
}

std::string HtmlSubmitButton::SubmitText() const
{
    std::string query;
    for (const HtmlItem* field : m_viewer.items) {
        // A field belongs to the form when its link holds the form's name. The type test relies on
        // the order of the enum: text, pictures and submit buttons come before TypeTextField and
        // are left out.
        if (field->link != m_formName || field->type < HtmlItem::TypeTextField)
            continue;
        if (!query.empty())
            query += '&';
        query += EncodeField(field->text);
    }
    return m_formName + "?" + query;
}

void HtmlSubmitButton::Paint()
{
    PaintOverItem(*this, [this] { VC_BitButton::Paint(); });
}

void HtmlSubmitButton::Click()
{
    const ControlHandlers& handlers = m_viewer.GetHandlers();
    handlers.Call(handlers.OnLinkClick, &m_viewer, SubmitText());
    VC_BitButton::Click();
}
