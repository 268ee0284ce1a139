#include "screens/login/ReloginUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/ProductSelection.h"
#include "Plinth/ui/UIManager.h"
#include "screens/login/LoginUI.h"
#include "shell/MainWindow.h"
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

void ReloginUI::OpenLoginScreen()
{
    Close();
    auto* login = new LoginUI();
    if (!login->Open(true))
        login->Close();
}
