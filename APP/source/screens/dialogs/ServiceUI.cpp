#include "screens/dialogs/ServiceUI.h"

#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "shell/Configuration.h"
#include "shell/ExternalLinks.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScrolledDocument.h"

void ServiceUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_mainLabel = BindControlAs<VC_Label>(*this, "MainLabel");
    m_yesButton = BindControl(*this, "YesButton");
    OnControlClick(m_yesButton, [this](VC_Control*) { OnYes(); });
    m_descHtml = BindControlAs<VC_HTMLViewer>(*this, "DescHTML");
    if (m_descHtml)
        InstallScrolledDocument(*this, *m_descHtml, [this](const std::string& link) { OnLinkClicked(link); });
    context.anchor = GetLayout().FindObject("BgPanel");
}

void ServiceUI::OnActivate(bool)
{
}

void ServiceUI::OnShow(bool shown)
{
    if (!shown || !m_descHtml)
        return;
    m_descHtml->ApplyDocument(false, 0);
    VC_Scrollbar& bar = m_descHtml->GetVScrollBar();
    if (bar.GetMax() < 0)
        bar.SetMax(0);
    GetScrollCtrl().Attach(&bar, false);
    bar.SetPosition(0);
}

void ServiceUI::OnYes()
{
    SetModalResult(ResultOk);
    SetVisible(false);
}

void ServiceUI::OnLinkClicked(const std::string& link)
{
    // The full text's page is the member service's, named in the document by its path there.
    OpenLinkOutside(ServicePageLink(GetManagementApiBaseUrl(), link));
}

void ServiceUI::OnMessageBoxResult(const MessageBoxRequest&, int)
{
}

void ServiceUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    if (message.id == EventGoBack) {
        OnYes();
        handled = true;
        return;
    }
    CustomUI::OnEvent(message, handled);
}
