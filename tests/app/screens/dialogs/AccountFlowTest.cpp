// Registration, phone verification and password reset: the local refusals, the requests in their
// order with what they carry, the service's answers, the code asked for again, and the login
// screen's ways into them.
#include "tests/app/screens/ServiceMarkupTexts.h"
#include "tests/app/screens/dialogs/DialogFixture.h"

#include "data/DataHubEvents.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_TextInput.h"
#include "screens/dialogs/EULA_UI.h"
#include "screens/dialogs/RegisterUI.h"
#include "screens/dialogs/ResetPasswordUI.h"
#include "screens/dialogs/VerifyUI.h"
#include "screens/login/LoginUI.h"
#include "shell/StringPreset.h"

namespace {

class AccountFlow : public DialogFixture {
protected:
    RegisterUI* OpenRegistration()
    {
        auto* registration = LoadUnderOwner<RegisterUI>();
        registration->SetActive(true);
        Frames(2);
        return registration;
    }
    static std::string Arg(const std::string& name, const HTTPRequest& request)
    {
        return RecordingConnection::Arg(request, name);
    }
    // The registration screen past its account check, with the passwords and the number typed.
    void FillChecked(RegisterUI& registration, const std::string& phone = "0912345678")
    {
        registration.GetNameEdit()->SetText("new@example.com");
        registration.CheckAccount();
        Post(EventCheckAccountResult, 0);
        Frames(1);
        registration.GetPhoneEdit()->SetText(phone);
        registration.GetPasswordEdit()->SetText("abcd1234");
        registration.GetConfirmEdit()->SetText("abcd1234");
        connection.sent.clear();
    }
};

TEST_F(AccountFlow, TheAccountCheckWantsAnAtSignAndSendsTheAccountWithoutBlanks)
{
    RegisterUI* registration = OpenRegistration();
    EXPECT_FALSE(registration->GetOkButton()->IsEnabled()) << "locked until a check passes";
    const std::string tooLong = std::string(95, 'a') + "@x.com";
    struct Case {
        const char* typed;
        int refusal;
        const char* sent;
    } cases[] = {
        { "", 1022, nullptr },
        { "no-at-sign.example.com", 1022, nullptr },
        { " new @ example.com ", 0, "new@example.com" },
        { "new\xE3\x80\x80@example.com", 0, "new@example.com" },
        { "@", 0, "@" },
        { tooLong.c_str(), 1023, nullptr },
    };
    for (const Case& c : cases) {
        connection.sent.clear();
        registration->GetNameEdit()->SetText(c.typed);
        registration->CheckAccount();
        Frames(2);
        if (c.refusal) {
            EXPECT_EQ(ShownBy(*registration).text, GetString(c.refusal)) << c.typed;
            EXPECT_EQ(ShownBy(*registration).tag, "err");
            EXPECT_TRUE(connection.sent.empty()) << c.typed;
            CloseBox();
        } else {
            ASSERT_EQ(SentCode(), "NRV_O_03") << c.typed;
            EXPECT_EQ(Arg("account", *connection.sent.back()), c.sent);
            EXPECT_EQ(registration->GetNameEdit()->GetText(), c.sent) << "the field shows what was sent";
        }
    }

    // A refusal empties the account and keeps OK locked; a pass unlocks it; showing again locks it.
    Post(EventCheckAccountResult, 911);
    Frames(2);
    EXPECT_EQ(ShownBy(*registration).text, GetString(911) + "(911)");
    EXPECT_EQ(registration->GetNameEdit()->GetText(), "");
    EXPECT_FALSE(registration->GetOkButton()->IsEnabled());
    CloseBox();
    Post(EventCheckAccountResult, 0);
    Frames(1);
    EXPECT_TRUE(registration->GetOkButton()->IsEnabled());
    EXPECT_TRUE(ControlOf(*registration, "VerifyLabel")->IsVisible());
    Save("register_account_checked");
    registration->SetVisible(false);
    registration->SetActive(true);
    Frames(1);
    EXPECT_FALSE(registration->GetOkButton()->IsEnabled());
    EXPECT_FALSE(ControlOf(*registration, "VerifyLabel")->IsVisible());
}

TEST_F(AccountFlow, AKickOutNoticeOverTheRegistrationIsShownAsItCame)
{
    RegisterUI* registration = OpenRegistration();
    auto* box = dynamic_cast<CMessageBoxUI*>(registration->GetCreateContext().messageBox);
    ASSERT_NE(box, nullptr);
    for (const std::string& text : servicemarkup::Texts()) {
        SCOPED_TRACE(text);
        Post(EventKickOut, 0, 0, text);
        Frames(2);
        ASSERT_TRUE(box->IsVisible());
        EXPECT_EQ(servicemarkup::DrawnText(*box->GetTextViewer()), text);
        CloseBox();
    }
}

TEST_F(AccountFlow, PasswordsAreTrimmedAndCheckedBeforeACodeIsAskedFor)
{
    RegisterUI* registration = OpenRegistration();
    FillChecked(*registration);
    struct Case {
        const char* first;
        const char* second;
        int refusal;
    } cases[] = {
        { "abc1234", "abc1234", 1005 },
        { "abcd 1234", "abcd 1234", 1028 },
        { "密碼密碼密碼密碼", "密碼密碼密碼密碼", 1028 },
        { "abcd1234abcd1234abcd1234abcd12345", "x", 1024 },
        { "abcd1234", "abc1234", 1007 },
        { "abcd1234", "abcd1235", 1006 },
        { "  abcd1234 ", "abcd1234\t", 0 },
    };
    for (const Case& c : cases) {
        connection.sent.clear();
        registration->GetPasswordEdit()->SetText(c.first);
        registration->GetConfirmEdit()->SetText(c.second);
        registration->RequestCode();
        Frames(2);
        if (c.refusal) {
            EXPECT_EQ(ShownBy(*registration).text, GetString(c.refusal)) << c.first;
            EXPECT_TRUE(connection.sent.empty()) << c.first;
            CloseBox();
            continue;
        }
        ASSERT_EQ(SentCode(), "NRV_O_05");
        EXPECT_EQ(Arg("mobile", *connection.sent.back()), "0912345678");
        EXPECT_EQ(Arg("type", *connection.sent.back()), "1");
        EXPECT_EQ(registration->GetPasswordEdit()->GetText(), "abcd1234") << "trimmed in place";
        EXPECT_EQ(registration->GetConfirmEdit()->GetText(), "abcd1234");
    }
}

TEST_F(AccountFlow, TheTextedCodeCompletesTheRegistrationAndSuccessReturnsToTheOwner)
{
    RegisterUI* registration = OpenRegistration();
    FillChecked(*registration);
    registration->RequestCode();

    // A refused number is said, not swallowed.
    Post(EventSmsCodeSent, 916);
    Frames(2);
    EXPECT_EQ(ShownBy(*registration).text, GetString(916) + "(916)");
    CloseBox();
    EXPECT_EQ(registration->GetVerifyDialog(), nullptr);

    Post(EventSmsCodeSent, 0);
    Frames(2);
    VerifyUI* verify = registration->GetVerifyDialog();
    ASSERT_NE(verify, nullptr);
    EXPECT_TRUE(verify->IsVisible());
    EXPECT_EQ(verify->GetPhone(), "0912345678");
    EXPECT_EQ(verify->GetPhoneEdit()->GetText(), "0912345678");
    Save("verify_dialog");

    // Cancel sends nothing.
    connection.sent.clear();
    Click(ControlOf(*verify, "CancelButton"));
    EXPECT_TRUE(connection.sent.empty());
    EXPECT_TRUE(registration->IsVisible());

    // OK without a code is refused; with one the registration goes out with the fixed name.
    Post(EventSmsCodeSent, 0);
    Frames(2);
    verify->OnOk();
    Frames(2);
    EXPECT_EQ(ShownBy(*verify).text, GetString(1003));
    CloseBox();
    verify->GetCodeEdit()->SetText("123456");
    verify->OnOk();
    Frames(1);
    ASSERT_EQ(SentCode(), "NRV_O_04");
    const HTTPRequest& sent = *connection.sent.back();
    EXPECT_EQ(Arg("account", sent), "new@example.com");
    EXPECT_EQ(Arg("mobile", sent), "0912345678");
    EXPECT_EQ(Arg("pwd1", sent), "abcd1234");
    EXPECT_EQ(Arg("pwd2", sent), "abcd1234");
    EXPECT_EQ(Arg("code", sent), "123456");
    EXPECT_EQ(Arg("name", sent), "test");

    // A wrong code: the error, and the texts stay for a new code.
    Post(EventRegisterResult, 915);
    Frames(2);
    EXPECT_EQ(ShownBy(*registration).text, GetString(915) + "(915)");
    CloseBox();
    EXPECT_EQ(registration->GetNameEdit()->GetText(), "new@example.com");
    EXPECT_TRUE(registration->IsVisible());

    Post(EventRegisterResult, 0);
    Frames(60);
    EXPECT_FALSE(registration->IsVisible()) << "faded back to the owner";
    EXPECT_TRUE(owner->IsVisible());
}

TEST_F(AccountFlow, ACodeIsAskedForAgainOnlyForTheVerifiedNumberOnceAMinute)
{
    RegisterUI* registration = OpenRegistration();
    FillChecked(*registration);
    registration->RequestCode();
    Post(EventSmsCodeSent, 0);
    Frames(2);
    VerifyUI* verify = registration->GetVerifyDialog();
    ASSERT_NE(verify, nullptr);
    VC_Button* resend = verify->GetResendButton();
    EXPECT_FALSE(verify->GetPhoneEdit()->IsEnabled()) << "the number is shown, not edited";
    EXPECT_FALSE(resend->IsEnabled());
    EXPECT_EQ(resend->GetCaption(), GetString(1053, 60));

    // Still cooling down: nothing goes out.
    connection.sent.clear();
    Frames(10, 1000);
    EXPECT_EQ(resend->GetCaption(), GetString(1053, 50));
    verify->OnResend();
    EXPECT_TRUE(connection.sent.empty());

    // After the minute: the code goes to the verified number even if the field says otherwise.
    Frames(50, 1000);
    EXPECT_TRUE(resend->IsEnabled());
    verify->GetPhoneEdit()->SetText("0999999999");
    Click(resend);
    ASSERT_EQ(SentCode(), "NRV_O_05");
    EXPECT_EQ(Arg("mobile", *connection.sent.back()), "0912345678");
    EXPECT_FALSE(resend->IsEnabled()) << "the next minute starts";
    Post(EventSmsCodeSent, 0);
    Frames(2);
    EXPECT_EQ(ShownBy(*verify).text, GetString(1004));
    EXPECT_EQ(ShownBy(*verify).tag, "resent");
    CloseBox();
    EXPECT_TRUE(verify->IsVisible()) << "the dialog stays for the code";
    Post(EventSmsCodeSent, 917);
    Frames(2);
    EXPECT_EQ(ShownBy(*verify).text, GetString(917) + "(917)");
    CloseBox();

    // Shown again: the code emptied, the number kept.
    verify->GetCodeEdit()->SetText("999");
    verify->SetVisible(false);
    verify->DoModal(true);
    Frames(1);
    EXPECT_EQ(verify->GetCodeEdit()->GetText(), "");
    EXPECT_EQ(verify->GetPhone(), "0912345678");
}

TEST_F(AccountFlow, AMinuteThatEndsUnderTheResentNoticeLeavesResendReady)
{
    RegisterUI* registration = OpenRegistration();
    FillChecked(*registration);
    registration->RequestCode();
    Post(EventSmsCodeSent, 0);
    Frames(2);
    VerifyUI* verify = registration->GetVerifyDialog();
    ASSERT_NE(verify, nullptr);
    VC_Button* resend = verify->GetResendButton();
    Frames(61, 1000);
    ASSERT_TRUE(resend->IsEnabled());
    const std::string ready = resend->GetCaption();
    Click(resend);
    ASSERT_FALSE(resend->IsEnabled());
    Post(EventSmsCodeSent, 0);
    Frames(2);
    ASSERT_EQ(ShownBy(*verify).tag, "resent");
    // The trader reads the text on the phone while the notice stands for longer than the minute.
    Frames(61, 1000);
    CloseBox();
    Frames(2);
    EXPECT_TRUE(resend->IsEnabled());
    EXPECT_EQ(resend->GetCaption(), ready);
}

TEST_F(AccountFlow, APasswordResetSendsTheAccountAsTypedAndClosesAfterTheSuccessBox)
{
    auto* reset = OpenUnderOwner<ResetPasswordUI>();
    EXPECT_FALSE(ControlOf(*reset, "VerifyButton")->IsVisible());
    reset->OnOk();
    Frames(2);
    EXPECT_EQ(ShownBy(*reset).text, GetString(1008));
    EXPECT_TRUE(connection.sent.empty());
    CloseBox();

    reset->GetNameEdit()->SetText(" me@example.com ");
    Click(ControlOf(*reset, "OkButton"));
    ASSERT_EQ(SentCode(), "NRV_O_09");
    EXPECT_EQ(Arg("account", *connection.sent.back()), " me@example.com ");

    // A refusal says why and keeps the dialog.
    Post(EventPasswordReset, 913);
    Frames(2);
    EXPECT_EQ(ShownBy(*reset).text, GetString(913) + "(913)");
    CloseBox();
    EXPECT_TRUE(reset->IsVisible());

    Post(EventPasswordReset, 0);
    Frames(12);
    EXPECT_EQ(ShownBy(*reset).text, GetString(1025));
    Save("reset_password_sent");
    EXPECT_TRUE(reset->IsVisible()) << "open until the box is read";
    EXPECT_TRUE(owner->results.empty());
    CloseBox();
    EXPECT_FALSE(reset->IsVisible());
    EXPECT_EQ(owner->results, (std::vector<int> { UI::ResultOk }));

    // Shown again, the account is still there; Cancel answers 2.
    reset->DoModal(true);
    Frames(1);
    EXPECT_EQ(reset->GetNameEdit()->GetText(), " me@example.com ");
    Click(ControlOf(*reset, "CancelButton"));
    EXPECT_EQ(owner->results, (std::vector<int> { UI::ResultOk, UI::ResultCancel }));
}

TEST_F(AccountFlow, TheLoginScreenOpensTheTermsThenRegistrationAndTheResetDialog)
{
    auto* login = new LoginUI();
    ASSERT_TRUE(login->Open(true));
    Frames(2);
    Click(ControlOf(*login, "RegisterButton"));
    auto* terms = Find<EULA_UI>();
    ASSERT_NE(terms, nullptr);
    EXPECT_TRUE(terms->IsVisible());
    Click(ControlOf(*terms, "OkButton"));
    Frames(2);
    auto* registration = Find<RegisterUI>();
    ASSERT_NE(registration, nullptr);
    EXPECT_TRUE(registration->IsVisible());
    EXPECT_FALSE(login->IsVisible()) << "registration takes the login screen's place";
    EXPECT_EQ(registration->GetOwner(), login);
    Save("register_screen");
    Click(ControlOf(*registration, "CancelButton"));
    Frames(60);
    EXPECT_FALSE(registration->IsVisible());
    EXPECT_TRUE(login->IsVisible());

    Click(ControlOf(*login, "ResetButton"));
    auto* reset = Find<ResetPasswordUI>();
    ASSERT_NE(reset, nullptr);
    EXPECT_TRUE(reset->IsVisible());
    EXPECT_TRUE(reset->IsModal());
    Save("reset_password");
}

} // namespace
