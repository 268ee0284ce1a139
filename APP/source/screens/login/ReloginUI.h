#pragma once
// Logs in again, without asking, with the account and password of the profile under the product
// the user has just picked in the main frame ("LastShowProduct"). It gives way to the main frame as
// the login screen does, and to the login screen when the login is refused.
#include "shell/RetryPause.h"
#include "ui/CustomUI.h"

class ReloginUI : public CustomUI {
public:
    std::string GetClassName() const override { return "ReloginUI"; }
    UI* CreateInstance() const override { return new ReloginUI(); }
    std::string GetLayoutFileName() const override { return "ui/reloginui.xml"; }

protected:
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

private:
    void OpenMainFrame();
    // Closes this screen for the login screen, which shows the text when it is not empty.
    void OpenLoginScreen(const std::string& notice = {});

    // The trader was in a session: a token ask that fails is asked again at the pace of every
    // refusal, for as long as it takes, and never logs the trader out.
    RetryPause m_tokenRetry;
    float m_tokenCountdown { 0 };
};
