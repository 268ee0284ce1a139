// The small account dialogs: the password change's local checks, its request and success, the
// terms dialog's results, and the feedback form's receiver, subject, message and answer.
#include "tests/app/screens/ScreenFixture.h"

#include "data/DataHubEvents.h"
#include "net/HTTPRequest.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/Desktop.h"
#include "Plinth/ui/RichEditLineEditor.h"
#include "Plinth/ui/VC_RichEdit.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "Plinth/ui/VC_TextInput.h"
#include "screens/dialogs/ChangePasswordUI.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/dialogs/EULA_UI.h"
#include "screens/dialogs/MailUI.h"
#include "screens/frame/SettingMailUI.h"
#include "shell/StringPreset.h"
#include "ui/ScreenEvents.h"

#include "Plinth/base/DateTime.h"

namespace {

class Dialogs : public ScreenFixture {
protected:
    MessageBoxRequest ShownBy(UI& screen)
    {
        auto* box = dynamic_cast<CMessageBoxUI*>(screen.GetCreateContext().messageBox);
        return box && box->IsVisible() ? box->GetRequest() : MessageBoxRequest {};
    }
    void CloseBox()
    {
        Post(EventConfirm);
        Frames(20);
    }
    // The message box holds the text as its one paragraph.
    static void SetContent(MailUI& mail, const std::string& text)
    {
        mail.GetContentEdit()->Clear();
        if (!text.empty()) {
            mail.GetContentEdit()->GetLines().Lines() = { text };
            mail.GetContentEdit()->WrapAll();
        }
    }
    std::string SentCode()
    {
        if (connection.sent.empty())
            return {};
        std::string code;
        connection.sent.back()->FindParam("txid", code);
        return code;
    }
};

TEST_F(Dialogs, APasswordChangeIsCheckedBeforeItIsSent)
{
    auto* dialog = new ChangePasswordUI();
    ASSERT_TRUE(dialog->Open(true));
    Frames(1);
    struct Case {
        const char* first;
        const char* second;
        int refusal; // 0: sent
    } cases[] = {
        { "abc1234", "abc1234", 1005 },
        { "abcd-1234", "abcd-1234", 1028 },
        { "密碼密碼12", "密碼密碼12", 1028 },
        { "abcd1234", "abc1234", 1007 },
        { "abcd1234", "abcd1235", 1006 },
        { "abcd1234", "abcd1234", 0 },
    };
    for (const Case& c : cases) {
        connection.sent.clear();
        dialog->GetNewCodeEdit()->SetText(c.first);
        dialog->GetCheckCodeEdit()->SetText(c.second);
        dialog->Submit();
        Frames(2);
        if (c.refusal) {
            EXPECT_EQ(ShownBy(*dialog).text, GetString(c.refusal)) << c.first << " / " << c.second;
            EXPECT_EQ(ShownBy(*dialog).tag, "err");
            EXPECT_TRUE(connection.sent.empty());
            CloseBox();
        } else {
            EXPECT_EQ(SentCode(), "NRV_O_08");
            EXPECT_EQ(RecordingConnection::Arg(*connection.sent.back(), "pwd1"), "abcd1234");
        }
    }
    // Accepted: the profile keeps the new password; closing the box empties the fields.
    Post(EventPasswordChanged, 0);
    Frames(2);
    EXPECT_EQ(ShownBy(*dialog).text, GetString(1026));
    EXPECT_EQ(profile->Password, "abcd1234");
    CloseBox();
    EXPECT_EQ(dialog->GetNewCodeEdit()->GetText(), "");
    EXPECT_EQ(dialog->GetCheckCodeEdit()->GetText(), "");
    EXPECT_TRUE(dialog->IsVisible());
}

// The settings page left before the service answered the change (and perhaps shown again, which
// empties the fields): the profile keeps the password the service accepted, not the old one and not
// the fields' text.
TEST_F(Dialogs, APasswordChangeAnsweredAfterThePageWasLeftIsKept)
{
    struct Case {
        const char* name;
        bool shownAgain;
        int code;
        const char* kept;
    };
    const Case cases[] = {
        { "left", false, 0, "abcd1234" },
        { "left and shown again", true, 0, "abcd1234" },
        { "refused after it was left", false, 920, "old12345" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        profile->Password = "old12345";
        auto* dialog = new ChangePasswordUI();
        ASSERT_TRUE(dialog->Open(true));
        Frames(1);
        dialog->GetNewCodeEdit()->SetText("abcd1234");
        dialog->GetCheckCodeEdit()->SetText("abcd1234");
        dialog->Submit();
        Frames(2);
        ASSERT_EQ(SentCode(), "NRV_O_08");
        dialog->SetVisible(false);
        Frames(1);
        if (c.shownAgain) {
            dialog->SetVisible(true);
            Frames(1);
            ASSERT_EQ(dialog->GetNewCodeEdit()->GetText(), "");
        }
        Post(EventPasswordChanged, c.code);
        Frames(2);
        EXPECT_EQ(profile->Password, c.kept);
        dialog->SetVisible(false);
        Frames(1);
    }
}

TEST_F(Dialogs, TheTermsCloseWithOkOrCancelAndStartAtTheTop)
{
    // An owner that keeps the results, as the login screen does.
    struct Owner : public CustomUI {
        std::string GetClassName() const override { return "Owner"; }
        UI* CreateInstance() const override { return new Owner(); }
        std::string GetLayoutFileName() const override { return "ui/pendingpageui.xml"; }
        void OnChildClosed(UI* child, int result) override
        {
            CustomUI::OnChildClosed(child, result);
            results.push_back(result);
        }
        std::vector<int> results;
    };
    auto* owner = new Owner();
    ASSERT_TRUE(owner->Open(true));
    auto* terms = new EULA_UI();
    ASSERT_TRUE(terms->Open(false));
    owner->GetChildren().Add(terms);
    terms->DoModal(true);
    Frames(2);
    VC_Scrollbar& bar = terms->GetDescViewer()->GetVScrollBar();
    EXPECT_GT(bar.GetMax(), 0) << "the terms are longer than the viewer";
    Save("terms_dialog");
    bar.SetPosition(bar.GetMax());
    Click(ControlOf(*terms, "OkButton"));
    EXPECT_EQ(owner->results, (std::vector<int> { UI::ResultOk }));
    terms->DoModal(true);
    Frames(1);
    EXPECT_EQ(bar.GetPosition(), 0) << "shown again from the top";
    Post(EventGoBack);
    Frames(1);
    EXPECT_EQ(owner->results, (std::vector<int> { UI::ResultOk, UI::ResultCancel }));
    EXPECT_FALSE(terms->IsVisible());
}

TEST_F(Dialogs, TheFeedbackFormChecksWhatItSends)
{
    hub().productName = "波段策略版";
    auto* mail = new MailUI();
    ASSERT_TRUE(mail->Open(true));
    Frames(2);
    EXPECT_EQ(mail->GetReceiverEdit()->GetText(), "") << "no member, no address";
    const std::string pattern = mail->GetSubjectEdit()->GetHint();
    EXPECT_EQ(mail->GetSubjectEdit()->GetText(), "波段策略版 使用意見");

    // Neither a receiver nor a member address.
    SetContent(*mail, "報價延遲");
    mail->Send();
    Frames(2);
    EXPECT_EQ(ShownBy(*mail).text, GetString(1009));
    EXPECT_TRUE(connection.sent.empty());
    CloseBox();

    // A receiver but no message.
    mail->GetReceiverEdit()->SetText("me@example.com");
    SetContent(*mail, "");
    mail->Send();
    Frames(2);
    EXPECT_EQ(ShownBy(*mail).text, GetString(1047));
    CloseBox();

    // An empty subject sends the raw pattern.
    mail->GetSubjectEdit()->SetText("");
    SetContent(*mail, "報價延遲");
    mail->Send();
    ASSERT_EQ(SentCode(), "NRV_O_22");
    const HTTPRequest& sent = *connection.sent.back();
    EXPECT_EQ(RecordingConnection::Arg(sent, "subject"), pattern);
    EXPECT_EQ(RecordingConnection::Arg(sent, "receiver"), "me@example.com");
    EXPECT_EQ(RecordingConnection::Arg(sent, "content"), "報價延遲");
    EXPECT_EQ(RecordingConnection::Arg(sent, "type"), "1");

    // An error answer shows nothing; success shows the thanks.
    Post(EventFeedbackSent, 9050);
    Frames(2);
    EXPECT_FALSE(ShownBy(*mail).text.size());
    Post(EventFeedbackSent, 0);
    Frames(2);
    EXPECT_EQ(ShownBy(*mail).text, GetString(1046));
}

TEST_F(Dialogs, ASubjectIsCutAtSixtyThreeBytesOnACharacterBoundary)
{
    hub().productName = std::string(30, 'A') + "超長的產品名稱超長的產品名稱";
    auto* mail = new MailUI();
    ASSERT_TRUE(mail->Open(true));
    Frames(1);
    const std::string subject = mail->GetSubjectEdit()->GetText();
    EXPECT_LE(subject.size(), MailUI::kMaxSubjectBytes);
    EXPECT_GE(subject.size(), MailUI::kMaxSubjectBytes - 2);
    // Whole characters only: the text is valid UTF-8 to its end.
    EXPECT_NE(static_cast<unsigned char>(subject.back()) & 0xC0, 0xC0);
}

TEST_F(Dialogs, TheSettingsFormEmptiesTheMessageAfterSending)
{
    auto* mail = new SettingMailUI();
    ASSERT_TRUE(mail->Open(true));
    Frames(1);
    SetContent(*mail, "建議新增功能");
    Post(EventFeedbackSent, 0);
    Frames(2);
    CloseBox();
    EXPECT_TRUE(mail->GetContentEdit()->IsEmpty());
    EXPECT_TRUE(mail->IsVisible());
}

TEST_F(Dialogs, TheMessageBoxTakesThePointerAnywhereInItsFieldAndHoldsLines)
{
    auto* mail = new SettingMailUI();
    ASSERT_TRUE(mail->Open(true));
    Frames(2);
    // A press near the bottom of the field, far below the first line.
    const VC_Control* field = ControlOf(*mail, "ContentField");
    ASSERT_NE(field, nullptr);
    const int x = field->GetLeft() + field->GetWidth() / 2;
    const int y = field->GetTop() + field->GetHeight() - 20;
    context->OnMouseMove(0, x, y);
    context->OnMouseDown(0, x, y);
    context->OnMouseUp(0, x, y);
    Frames(1);
    Desktop* desktop = manager().GetDesktop();
    ASSERT_NE(desktop, nullptr);
    // The box edits its current line in a line editor laid over it.
    const VC_Control* focused = desktop->GetFocusedControl();
    EXPECT_TRUE(focused == mail->GetContentEdit() || focused == &mail->GetContentEdit()->GetEditor());
    Type("first");
    Key(13);
    Type("second");
    Save("settings_feedback_lines");
    EXPECT_EQ(mail->ContentText(), "first\r\nsecond");
}

TEST(AppendDateTimeWithSpace, AddsABlankOnlyAfterText)
{
    std::tm time {};
    time.tm_year = 2025 - 1900;
    time.tm_mon = 2;
    time.tm_mday = 12;
    time.tm_hour = 9;
    time.tm_min = 5;
    time.tm_sec = 7;
    std::string empty;
    AppendDateTimeWithSpace(empty, time);
    EXPECT_EQ(empty, "2025/03/12 09:05:07");
    std::string text = "x";
    AppendDateTimeWithSpace(text, time);
    EXPECT_EQ(text, "x 2025/03/12 09:05:07");
}

} // namespace
