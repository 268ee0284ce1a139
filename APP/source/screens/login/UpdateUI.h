#pragma once
// The first screen: it asks the member service whether this version may go on, fetches the release
// notes for the update log, offers (or, for a required update, demands) the new version, downloads
// the setup program with a progress board and then tells the user where the checked file lies. In
// every other case it opens the login screen and closes itself; server errors lead there five
// seconds later. The downloaded program is never started by this program.
#include "ui/CustomUI.h"

class InternetState;
class UpdateAskUI;
class VC_Label;

class UpdateUI : public CustomUI {
public:
    // Opens the login screen activated and closes this one; false (and this screen stays) when
    // the login screen cannot be opened.
    bool OpenLogin();
    UpdateAskUI* GetAskDialog();

    std::string GetClassName() const override { return "UpdateUI"; }
    UI* CreateInstance() const override { return new UpdateUI(); }
    static constexpr const char* kLayoutFile = "ui/updateui.xml";
    std::string GetLayoutFileName() const override { return kLayoutFile; }

    // The network state asked when the screen is shown (tests give their own).
    void SetInternetState(InternetState* state) { m_internetState = state; }
    int GetVersionVerdict() const { return m_versionVerdict; }
    float GetCountdown() const { return m_countdown; }

protected:
    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnMessageBoxResult(const MessageBoxRequest& request, int result) override;
    void OnChildClosed(UI* child, int result) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

private:
    void ShowProgress(int64_t received, int64_t total);
    // The download is stored: checks the file and tells the user where it is.
    void OnDownloaded(const std::string& fileName);
    void StartDownload();

    VC_Control* m_bgPanel { nullptr };
    VC_Control* m_board { nullptr };
    VC_Control* m_progressBar { nullptr };
    VC_Control* m_fullBar { nullptr };
    VC_Label* m_messageLabel { nullptr };
    VC_Label* m_rateLabel { nullptr };
    VC_Label* m_amountLabel { nullptr };
    bool m_versionCheckSent { false };
    float m_countdown { 0 };
    int m_versionVerdict { 0 };
    UpdateAskUI* m_askDialog { nullptr };
    InternetState* m_internetState { nullptr };
};
