#include "screens/login/ReloginUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/ProductSelection.h"
#include "Plinth/ui/UIManager.h"
#include "Plinth/ui/MessageBoxRequest.h"
#include "screens/login/LoginUI.h"
#include "shell/Countdown.h"
#include "shell/MainWindow.h"
#include "shell/StringPreset.h"
#include "shell/UserProfile.h"
#include "ui/MainFrameAccess.h"
#include "ui/ScreenHubs.h"

void ReloginUI::OnShow(bool shown)
{
    if (!shown)
        return;
    GameCenter* hub = MainHub();
    if (!hub)
        return;
    hub->ResetAuthToken();
    hub->masterListCountdown = 0.1f;
    m_tokenRetry.Answered();
    m_tokenCountdown = 0;
    UserProfile* profile = UserProfile::Current();
    if (!profile)
        return;
    SelectProductOnHub(hub, profile->LastShowProduct);
    hub->RequestLogin(profile->Account, profile->Password, GetClassName());
}

void ReloginUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    if (message.id == EventLoginResult) {
        if (message.param1 != 0)
            OpenLoginScreen();
        handled = true;
        return;
    }
    // Before the session the hub asks for the market-data token only when the screen that logs in
    // resets it. The trader logged in before and only switched the product: a short outage of the
    // token service is waited out, asking again after pauses, and never ends the session.
    if (message.id == EventAuthTokenReady) {
        if (message.param1 != 0)
            m_tokenCountdown = m_tokenRetry.Refused();
        else
            m_tokenRetry.Answered();
    }
    CustomUI::OnEvent(message, handled);
}

void ReloginUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    GameCenter* hub = MainHub();
    if (hub && RunsOut(m_tokenCountdown, seconds))
        hub->ResetAuthToken();
    if (hub && hub->loginState.Get() == 3)
        OpenMainFrame();
}

void ReloginUI::OpenMainFrame()
{
    OpenMainFrameAfterLogin(*this);
}

void ReloginUI::OpenLoginScreen(const std::string& notice)
{
    Close();
    auto* login = new LoginUI();
    if (!login->Open(true)) {
        login->Close();
        return;
    }
    if (!notice.empty())
        login->ShowMessageBox(notice, "err", MessageBoxRequest::ButtonsOk, 0, true);
}
