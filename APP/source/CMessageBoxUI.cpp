/*
 * Builds a message box from its layout file, fills the creation context with the panels and
 * buttons found there by name, and puts the request's text in the label each time the box is
 * shown.
 */
#include "CMessageBoxUI.h"

#include "LayoutObject.h"
#include "LayoutProject.h"
#include "VC_Label.h"

CMessageBoxUI* CMessageBoxUI::Create()
{
    auto* box = new CMessageBoxUI();
    if (box->LoadProject(box->GetLayoutFileName()))
        return box;
    // Not loaded, the box is in no manager's list yet: nothing else will delete it.
    delete box;
    return nullptr;
}

void CMessageBoxUI::OnCreate(UICreateContext& context)
{
    LayoutProject& layout = GetLayout();
    context.anchor = layout.FindObject("BoxPanel");
    context.dragDrop = layout.FindObject("TitlePanel");
    context.ok = layout.FindObject("OKButton");
    context.cancel = layout.FindObject("CancelButton");
    context.yes = layout.FindObject("YesButton");
    context.no = layout.FindObject("NoButton");
    LayoutObject* message = layout.FindObject("MessageLabel");
    // Null when the layout has no such object or its control is not a VC_Label; OnShow then sets
    // no caption.
    m_messageLabel = message ? dynamic_cast<VC_Label*>(message->GetControl()) : nullptr;
    SetStyle(StyleStayOnTop, true);
    SetAlignment(AlignCentre, AlignCentre);
}

void CMessageBoxUI::OnShow(bool shown)
{
    if (shown && m_messageLabel)
        m_messageLabel->SetCaption(GetRequest().text);
    MessageBoxUI::OnShow(shown);
}
