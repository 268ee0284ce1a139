#include "Plinth/html/HtmlTextArea.h"

#include "Plinth/html/HtmlItem.h"
#include "Plinth/html/VC_HTMLViewer.h"

HtmlTextArea::HtmlTextArea(VC_HTMLViewer& viewer, HtmlItem& item)
    : HtmlFormField(viewer, item)
{
    m_lines.Split(InitialValue(), false);
    SetFont(viewer.GetFont());
    SetScrollType(ScrollVertical);
    SetWidth(item.width - 4);
    SetHeight(item.height - 4);
    WrapAll();
}

void HtmlTextArea::Paint()
{
    PaintOverItem(*this, [this] { VC_RichEdit::Paint(); });
}

void HtmlTextArea::NotifyChange()
{
    std::string text;
    m_lines.Join(text, false);
    SetFieldValue(text);
    VC_RichEdit::NotifyChange();
}
