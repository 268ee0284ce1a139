/*
 * Shows a scrolled HTML document and closes with a modal result. Each showing applies the document
 * afresh and starts it at the top; the buttons and the go-back message end in OnOk or OnCancel,
 * which set the result before hiding, so that it is in place when the dialog goes.
 */
#include "screens/dialogs/EULA_UI.h"

#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "shell/Configuration.h"
#include "shell/ExternalLinks.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScrolledDocument.h"

void EULA_UI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bgPanel = BindControl(*this, "BgPanel");
    m_descHtml = BindControlAs<VC_HTMLViewer>(*this, "DescHTML");
    if (m_descHtml)
        InstallScrolledDocument(*this, *m_descHtml, [this](const std::string& link) { OnLinkClicked(link); });
    m_okButton = BindControl(*this, "OkButton");
    OnControlClick(m_okButton, [this](VC_Control*) { OnOk(); });
    m_cancelButton = BindControl(*this, "CancelButton");
    OnControlClick(m_cancelButton, [this](VC_Control*) { OnCancel(); });
    context.anchor = GetLayout().FindObject("BasePanel");
}

void EULA_UI::OnShow(bool shown)
{
    if (!shown || !m_descHtml)
        return;
    m_descHtml->ApplyDocument(false, 0);
    VC_Scrollbar& bar = m_descHtml->GetVScrollBar();
    // A negative maximum is raised to 0, so that position 0 lies within the range.
    if (bar.GetMax() < 0)
        bar.SetMax(0);
    bar.SetPosition(0);
    // Attached on each showing, after the bar has its range and position.
    GetScrollCtrl().Attach(&bar, false);
}

void EULA_UI::OnOk()
{
    SetModalResult(ResultOk);
    SetVisible(false);
}

void EULA_UI::OnCancel()
{
    SetModalResult(ResultCancel);
    SetVisible(false);
}

void EULA_UI::OnLinkClicked(const std::string& link)
{
    // The full text's page is the member service's, named in the document by its path there.
    OpenLinkOutside(ServicePageLink(GetManagementApiBaseUrl(), link));
}

void EULA_UI::OnEvent(const UiMessage& message, bool& handled)
{
    // Does not look at handled, so go-back cancels the visible dialog even when the message is
    // marked as taken.
    if (message.id == EventGoBack && IsVisible()) {
        OnCancel();
        handled = true;
        return;
    }
    if (!handled)
        CustomUI::OnEvent(message, handled);
}
