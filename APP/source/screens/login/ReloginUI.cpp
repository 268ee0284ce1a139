#include "screens/login/ReloginUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/ProductSelection.h"
#include "Plinth/ui/UIManager.h"
#include "Plinth/ui/MessageBoxRequest.h"
#include "screens/login/LoginUI.h"
#include "shell/MainWindow.h"
#include "shell/StringPreset.h"
#include "shell/UserProfile.h"
#include "ui/MainFrameAccess.h"
#include "ui/ScreenHubs.h"

namespace {

constexpr int kTokenFailedText = 9038;

} // namespace

void ReloginUI::OnShow(bool shown)
{
    if (!shown)
        return;
    GameCenter* hub = MainHub();
    if (!hub)
        return;
    hub->ResetAuthToken();
    hub->masterListCountdown = 0.1f;
    m_tokenRetries = LoginUI::kTokenRetries;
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
    // resets it: as on the login screen, a few failures are asked again, then the user is logged
    // out and logs in by hand.
    if (message.id == EventAuthTokenReady && message.param1 != 0) {
        if (GameCenter* hub = MainHub()) {
            if (--m_tokenRetries > 0) {
                hub->ResetAuthToken();
            } else {
                hub->Logout();
                OpenLoginScreen(GetString(kTokenFailedText));
                return;
            }
        }
    }
    CustomUI::OnEvent(message, handled);
}

void ReloginUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    GameCenter* hub = MainHub();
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
