#include "ReloginUI.h"

#include "DataHubEvents.h"
#include "GameCenter.h"
#include "LoginUI.h"
#include "MainFrameUI.h"
#include "MainWindow.h"
#include "ScreenHubs.h"
#include "ProductSelection.h"
#include "UIManager.h"
#include "UserProfile.h"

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
    MainFrameUI::OpenAfterLogin(*this);
}

void ReloginUI::OpenLoginScreen()
{
    Close();
    auto* login = new LoginUI();
    if (!login->Open(true))
        login->Close();
}
