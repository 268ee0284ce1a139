// The login screen on the headless host with a data hub whose requests the test answers: the fields
// and choices the profile fills, the keys and buttons of the form, what a login sends, the boxes of
// every failure (verification, wrong password, kick-out, five failed tokens, a failed master list),
// the notices of a login on a full disk and the hand-over to the main frame once the hub is ready.
#include "tests/app/screens/ServiceMarkupTexts.h"
#include "tests/app/screens/ScreenFixture.h"

#include "data/DataHubEvents.h"
#include "net/HTTPRequest.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_TextInput.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/login/LoginUI.h"
#include "screens/login/ReloginUI.h"
#include "shell/PasswordStore.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "tests/support/FailingFileSystem.h"
#include "ui/ScreenEvents.h"

namespace {

class Login : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
    }
    void Open()
    {
        login = new LoginUI();
        ASSERT_TRUE(login->Open(true));
        Frames(2);
    }
    CMessageBoxUI& Box() { return *dynamic_cast<CMessageBoxUI*>(login->GetCreateContext().messageBox); }
    // The box on screen, or an empty request.
    MessageBoxRequest Shown()
    {
        return Box().IsVisible() ? Box().GetRequest() : MessageBoxRequest {};
    }
    void CloseBox()
    {
        Post(EventConfirm);
        Frames(20);
    }
    // The member-service requests sent so far, by transaction code.
    std::vector<std::string> SentCodes()
    {
        std::vector<std::string> codes;
        for (const auto& request : connection.sent) {
            std::string code;
            request->FindParam("txid", code);
            codes.push_back(code.empty() ? request->url : code);
        }
        return codes;
    }
    void FillAndLogin(const std::string& account, const std::string& password)
    {
        login->GetPhoneEdit()->SetText(account);
        login->GetCodeEdit()->SetText(password);
        Click(login->GetConfirmButton());
    }
    // Answers the oldest request with a member-service reply of the result and message.
    void AnswerMember(int result, const std::string& message, const std::string& extra = {})
    {
        RefPtr<HTTPRequest> request = connection.Next();
        ASSERT_NE(request, nullptr);
        std::string code;
        request->FindParam("txid", code);
        const std::string json = "{\"result\":" + std::to_string(result) + ",\"message\":\"" + message + "\"" + extra + "}";
        connection.Answer(*request, RecordingConnection::Sealed(json, code));
    }

    LoginUI* login { nullptr };
};

TEST_F(Login, ShowingFillsTheRememberedAccountAndFixesTheProduct)
{
    profile->SaveAccount = true;
    profile->SavePassword = false;
    profile->Account = "0912345678";
    profile->Password = "secret88";
    // The edition last shown in the main frame does not choose the login's: this screen always
    // logs in under the swing edition, and the main frame's list switches from there.
    profile->LastShowProduct = 4;
    Open();
    EXPECT_EQ(profile->LastShowProduct, 4) << "kept until a login writes it";
    VC_TextInput* phone = login->GetPhoneEdit();
    EXPECT_EQ(phone->GetText(), "0912345678");
    EXPECT_EQ(phone->GetCaret(), 10) << "caret at the end";
    EXPECT_TRUE(phone->IsFocused());
    EXPECT_EQ(login->GetCodeEdit()->GetText(), "");
    EXPECT_TRUE(ControlOf<VC_CheckBox>(*login, "AccountButton")->IsChecked());
    EXPECT_FALSE(ControlOf<VC_CheckBox>(*login, "PswdButton")->IsChecked());
    EXPECT_EQ(ControlOf<VC_Label>(*login, "NameLabel")->GetCaption(), "波段策略版");
    EXPECT_EQ(ControlOf<VC_Label>(*login, "SelectLabel")->GetCaption(), "2");
    EXPECT_FALSE(ControlOf(*login, "SelectButton")->IsPickable());
    EXPECT_EQ(hub().productType, 2);
    EXPECT_EQ(hub().productName, GetString(30004));
    EXPECT_EQ(login->GetTokenRetries(), LoginUI::kTokenRetries);

    // The eye shows the password and masks it again.
    VC_TextInput* code = login->GetCodeEdit();
    code->SetText("abc12345");
    EXPECT_EQ(code->GetPasswordChar(), "*");
    Click(ControlOf(*login, "EyeButton"));
    EXPECT_EQ(code->GetPasswordChar(), "");
    EXPECT_EQ(code->GetText(), "abc12345");
    Click(ControlOf(*login, "EyeButton"));
    EXPECT_EQ(code->GetPasswordChar(), "*");
}

TEST_F(Login, ClearButtonsFollowTheFieldsAndEnterMovesOnOrLogsIn)
{
    Open();
    VC_Control* clear = ControlOf(*login, "ClearButton0");
    EXPECT_FALSE(clear->IsVisible());
    Type("0");
    EXPECT_TRUE(clear->IsVisible());
    EXPECT_TRUE(ControlOf(*login, "ClearPanel0")->IsVisible());
    Click(clear);
    EXPECT_EQ(login->GetPhoneEdit()->GetText(), "");
    EXPECT_FALSE(clear->IsVisible());
    EXPECT_FALSE(ControlOf(*login, "ClearPanel0")->IsVisible());

    // Enter in the password field with no account goes back to the account, without a box.
    login->GetCodeEdit()->SetFocus();
    Type("pw");
    Key(13);
    EXPECT_TRUE(login->GetPhoneEdit()->IsFocused());
    EXPECT_FALSE(Box().IsVisible());
    EXPECT_TRUE(connection.sent.empty());

    // Enter in the account field moves to the password; Enter there logs in.
    Type("demo");
    Key(13);
    EXPECT_TRUE(login->GetCodeEdit()->IsFocused());
    Key(13);
    ASSERT_EQ(SentCodes(), (std::vector<std::string> { "NRV_O_01" }));
    EXPECT_EQ(RecordingConnection::Arg(*connection.sent.front(), "account"), "demo");
    EXPECT_EQ(RecordingConnection::Arg(*connection.sent.front(), "pwd"), "pw");
    EXPECT_EQ(profile->Account, "demo");
    EXPECT_EQ(profile->LastShowProduct, 2);
}

TEST_F(Login, RememberingThePasswordRemembersTheAccount)
{
    Open();
    auto* account = ControlOf<VC_CheckBox>(*login, "AccountButton");
    auto* password = ControlOf<VC_CheckBox>(*login, "PswdButton");
    Click(password);
    EXPECT_TRUE(password->IsChecked());
    EXPECT_TRUE(account->IsChecked());
    EXPECT_TRUE(profile->SavePassword);
    EXPECT_TRUE(profile->SaveAccount);
    Click(account);
    EXPECT_FALSE(account->IsChecked());
    EXPECT_TRUE(password->IsChecked()) << "unchecking the account keeps the password's choice";
    EXPECT_FALSE(profile->SaveAccount);
    EXPECT_TRUE(profile->SavePassword);
}

TEST_F(Login, EmptyFieldsAreRefusedWithoutARequest)
{
    Open();
    FillAndLogin("demo", "");
    EXPECT_EQ(Shown().text, GetString(1001));
    EXPECT_EQ(Shown().tag, "err");
    EXPECT_TRUE(connection.sent.empty());
}

// The failure table of the login: what the user sees and what the hub is left in.
TEST_F(Login, RefusedLoginsShowTheirBoxesAndTheScreenStays)
{
    Open();
    struct Case {
        int result;
        std::string message;
        std::string shownText;
        std::string tag;
    } cases[] = {
        { 903, "請先完成手機驗證", "請先完成手機驗證", "need_verify" },
        { 910, "帳號或密碼錯誤", GetString(910) + "(910)", "error" },
        { 912, "您的帳號已在其他裝置登入", "您的帳號已在其他裝置登入", "Kick_out" },
        { 943, "帳號使用期限已到", "帳號使用期限已到", "Kick_out" },
    };
    for (const Case& c : cases) {
        FillAndLogin("demo", "wrong-pass");
        ASSERT_EQ(connection.sent.size(), 1u);
        AnswerMember(c.result, c.message);
        Frames(3);
        EXPECT_EQ(Shown().text, c.shownText) << c.result;
        EXPECT_EQ(Shown().tag, c.tag) << c.result;
        EXPECT_TRUE(login->IsVisible());
        EXPECT_TRUE(login->GetConfirmButton()->IsEnabled());
        EXPECT_EQ(hub().loginState.Get(), 0);
        if (c.result == 910) {
            Frames(10);
            Save("login_wrong_password");
        }
        CloseBox();
        EXPECT_FALSE(Box().IsVisible()) << c.result;
    }
}

// The service's own words in the box: the verification notice and the kick-out notice.
TEST_F(Login, TheServersNoticesAreShownAsTheyCameEvenWhenTheyReadAsMarkup)
{
    Open();
    for (const int result : { 903, 912 }) {
        for (const std::string& text : servicemarkup::Texts()) {
            SCOPED_TRACE(std::to_string(result) + " " + text);
            FillAndLogin("demo", "wrong-pass");
            AnswerMember(result, text);
            Frames(3);
            ASSERT_TRUE(Box().IsVisible());
            EXPECT_EQ(servicemarkup::DrawnText(*Box().GetTextViewer()), text);
            CloseBox();
        }
    }
}

TEST_F(Login, FiveFailedTokensLogOutAndFourDoNot)
{
    Open();
    hub().loginState.Set(2);
    for (int failure = 1; failure <= 5; ++failure) {
        // The tick asks for a token within a few frames.
        for (int i = 0; i < 20 && connection.sent.empty(); ++i)
            Frames(1);
        ASSERT_EQ(connection.sent.size(), 1u) << "token request " << failure;
        EXPECT_NE(connection.sent.front()->url.find("auth"), std::string::npos);
        connection.AnswerNext("{}", 500);
        Frames(2);
        EXPECT_EQ(login->GetTokenRetries(), LoginUI::kTokenRetries - failure);
        if (failure < 5) {
            EXPECT_EQ(hub().loginState.Get(), 2) << failure;
            EXPECT_FALSE(Box().IsVisible()) << failure;
        }
    }
    EXPECT_EQ(hub().loginState.Get(), 0);
    EXPECT_EQ(Shown().text, GetString(9038));
    EXPECT_EQ(Shown().tag, "err");
    Frames(30);
    EXPECT_TRUE(connection.sent.empty()) << "no more token requests after the logout";
}

// After a product switch the relogin screen logs in; the hub then asks for the market-data token
// only when the screen resets it, so its failures are the relogin screen's to answer. The trader was
// in a session: an outage of the token service is waited out at the pace of every refusal (1 s,
// doubling), however long, and never logs the trader out.
TEST_F(Login, ARelogInWhoseTokensFailAsksAgainAfterGrowingPausesAndNeverLogsOut)
{
    profile->Account = "0912345678";
    profile->Password = "secret88";
    profile->LastShowProduct = 5;
    auto* relogin = new ReloginUI();
    ASSERT_TRUE(relogin->Open(true));
    Frames(2);
    while (connection.Next()) { }
    hub().loginState.Set(2);
    for (int i = 0; i < 20 && connection.sent.empty(); ++i)
        Frames(1);
    ASSERT_EQ(connection.sent.size(), 1u);
    for (const int pauseMs : { 1000, 2000, 4000, 8000, 16000, 30000, 30000 }) {
        SCOPED_TRACE(pauseMs);
        ASSERT_EQ(connection.sent.size(), 1u);
        EXPECT_NE(connection.sent.front()->url.find("auth"), std::string::npos);
        connection.AnswerNext("{}", 500);
        Frames(pauseMs / 100 - 2, 100);
        EXPECT_TRUE(connection.sent.empty()) << "not before the pause";
        Frames(4, 100);
        EXPECT_NE(Find<ReloginUI>(), nullptr);
        EXPECT_EQ(hub().loginState.Get(), 2);
    }
    EXPECT_EQ(Find<LoginUI>(), nullptr);
    ASSERT_EQ(connection.sent.size(), 1u);
    connection.AnswerNext(R"({"token":"bearer-9"})");
    Frames(2);
    EXPECT_EQ(hub().marketDataToken.Get(), "bearer-9");
    EXPECT_NE(Find<ReloginUI>(), nullptr);
    Frames(100, 100);
    for (const RefPtr<HTTPRequest>& request : connection.sent)
        EXPECT_EQ(request->url.find("/auth"), std::string::npos) << "the token came: no more asks";
}

TEST_F(Login, AFailedMasterListLogsOut)
{
    Open();
    hub().loginState.Set(2);
    hub().marketDataToken.Set("token");
    for (int i = 0; i < 20 && connection.sent.empty(); ++i)
        Frames(1);
    ASSERT_FALSE(connection.sent.empty());
    RefPtr<HTTPRequest> master;
    while (RefPtr<HTTPRequest> request = connection.Next()) {
        if (request->url.find("BU25-14693b") != std::string::npos && !master)
            master = request;
    }
    ASSERT_NE(master, nullptr);
    connection.Answer(*master, "{}", 500);
    Frames(2);
    EXPECT_EQ(hub().loginState.Get(), 0);
    EXPECT_EQ(Shown().text, GetString(1048));
    EXPECT_EQ(Shown().tag, "err");
}

TEST_F(Login, OnAFullDiskARememberedPasswordBringsBothNoticesOneAfterTheOther)
{
    // A computer whose password keeper keeps nothing beyond this run, and the window's box.
    SessionPasswordStore keeper;
    SetPasswordStore(&keeper);
    struct Restore {
        ~Restore() { SetPasswordStore(nullptr); }
    } restore;
    CMessageBoxUI* windowBox = CMessageBoxUI::Create();
    ASSERT_NE(windowBox, nullptr);
    Open();
    auto* password = ControlOf<VC_CheckBox>(*login, "PswdButton");
    Click(password);
    ASSERT_TRUE(profile->SavePassword);
    login->GetPhoneEdit()->SetText("0912345678");
    login->GetCodeEdit()->SetText("secret88");
    {
        // The disk is full for the login's save only: the stand-in file system does not read the
        // archive the screens' pictures come from, so no frame is drawn meanwhile.
        FailingFileSystem full(FailingFileSystem::Fault::Create);
        login->Confirm();
    }
    EXPECT_FALSE(password->IsChecked()) << "the choice is taken back";
    const char* const frames[] = { "login_full_disk_not_saved", "login_full_disk_password_not_kept" };
    const std::string notices[] = { GetString(1099), GetString(1055) };
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(notices[i]);
        for (int frame = 0; frame < 60 && !(windowBox->IsVisible() && !windowBox->IsFadingOut()); ++frame)
            Frames(1);
        ASSERT_TRUE(windowBox->IsVisible());
        EXPECT_EQ(windowBox->GetRequest().text, notices[i]);
        ASSERT_EQ(windowBox->GetTextViewer()->documentText.size(), 3u);
        EXPECT_EQ(windowBox->GetTextViewer()->documentText[1], notices[i]) << "the text on screen";
        EXPECT_FALSE(Box().IsVisible());
        Frames(10);
        Save(frames[i]);
        Post(EventConfirm);
        Frames(1);
        EXPECT_TRUE(windowBox->IsFadingOut());
    }
    Frames(40);
    EXPECT_FALSE(windowBox->IsVisible()) << "two notices, each once";
    EXPECT_FALSE(Box().IsVisible());
}

TEST_F(Login, AKickOutNoticeShowsTheServersText)
{
    Open();
    Post(EventKickOut, 0, 0, "您的帳號已在其他裝置登入");
    Frames(2);
    EXPECT_EQ(Shown().text, "您的帳號已在其他裝置登入");
    EXPECT_EQ(Shown().tag, "Kick_out");
}

TEST_F(Login, AHiddenScreenIgnoresResults)
{
    Open();
    login->SetVisible(false);
    Post(EventLoginResult, 903);
    Frames(2);
    EXPECT_FALSE(Box().IsVisible());
}

TEST_F(Login, AReadyHubHandsOverToTheMainFrame)
{
    Open();
    hub().loginState.Set(3);
    Frames(1);
    EXPECT_EQ(Find<LoginUI>(), nullptr);
    MainFrameUI* frame = Find<MainFrameUI>();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsVisible());
    EXPECT_TRUE(frame->HasStyle(UI::StyleStayOnTop));
    EXPECT_EQ(GetMainFrame(), frame);
}

} // namespace
