/*
 * Runs the sign-in screen: it fills the fields from the stored profile, sends the typed account
 * and password to the data hub and reacts to the answer. OnCreate binds the controls and attaches
 * the handlers, and OnShow resets the fields and the token count at each showing. Confirm only
 * hands the request over; failures come back through OnEvent, while Update polls the hub's login
 * state and opens the main frame once it is 3. Profile and hub can both be absent, so they are
 * fetched and tested wherever they are used.
 */
#include "screens/login/LoginUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/ProductSelection.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UIManager.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_TextInput.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/dialogs/EULA_UI.h"
#include "screens/dialogs/MailUI.h"
#include "screens/dialogs/RegisterUI.h"
#include "screens/dialogs/ResetPasswordUI.h"
#include "screens/dialogs/VersionCaption.h"
#include "shell/Configuration.h"
#include "shell/ExternalLinks.h"
#include "shell/MainWindow.h"
#include "shell/StringPreset.h"
#include "shell/TextRoutines.h"
#include "shell/UserProfile.h"
#include "ui/LayoutRescale.h"
#include "ui/MainFrameAccess.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"

#include <cstdio>

namespace {

constexpr int kKeyTab = 9;
constexpr int kKeyEnter = 13;
// An x far to the right of the text, so that the caret lands behind the last character.
constexpr int kCaretAtEnd = 9999;
constexpr int kProductIndexText = 16;
constexpr int kEmptyFieldsText = 1001;
constexpr int kMasterListFailedText = 1048;
constexpr int kTokenFailedText = 9038;
constexpr int kNeedVerify = 903;

// The cast gives null for a missing control as well as for one that is no button, so callers can
// pass any pointer.
void SetDown(VC_Control* control, bool down)
{
    if (auto* button = dynamic_cast<VC_Button*>(control))
        button->SetDown(down);
}

// A missing button counts as up, which the list toggle reads as closed and the eye button as
// masked.
bool IsDown(const VC_Control* control)
{
    const auto* button = dynamic_cast<const VC_Button*>(control);
    return button && button->IsDown();
}

} // namespace

// Binds all controls before any handler is attached, since the handlers are given the bound
// pointers. Later code tests these pointers before using them, so a layout without one of the
// controls still works.
void LoginUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bgPanel = BindControl(*this, "BgPanel");
    m_versionLabel = BindControlAs<VC_Label>(*this, "VersionLabel");
    m_selectButton = BindControl(*this, "SelectButton");
    m_openButton = BindControl(*this, "OpenButton");
    m_selectLabel = BindControlAs<VC_Label>(*this, "SelectLabel");
    m_selectListBox = BindControlAs<VC_Listbox>(*this, "SelectListBox");
    m_nameLabel = BindControlAs<VC_Label>(*this, "NameLabel");
    m_phoneEdit = BindControlAs<VC_TextInput>(*this, "PhoneEdit");
    m_codeEdit = BindControlAs<VC_TextInput>(*this, "CodeEdit");
    m_accountButton = BindControlAs<VC_CheckBox>(*this, "AccountButton");
    m_pswdButton = BindControlAs<VC_CheckBox>(*this, "PswdButton");
    m_serviceButton = BindControl(*this, "ServiceButton");
    m_confirmButton = BindControl(*this, "ConfirmButton");
    m_clearDataButton = BindControl(*this, "ClearDataButton");
    m_clearPanel0 = BindControl(*this, "ClearPanel0");
    m_clearPanel1 = BindControl(*this, "ClearPanel1");
    m_clearButton0 = BindControl(*this, "ClearButton0");
    m_clearButton1 = BindControl(*this, "ClearButton1");
    m_registerButton = BindControl(*this, "RegisterButton");
    m_resetButton = BindControl(*this, "ResetButton");
    m_exitButton = BindControl(*this, "ExitButton");
    m_maxButton = BindControl(*this, "MaxButton");
    m_normButton = BindControl(*this, "NormButton");
    m_minButton = BindControl(*this, "MinButton");
    m_eyeButton = BindControl(*this, "EyeButton");
    m_contactButton = BindControl(*this, "ContactButton");
    m_scrollBar = BindControl(*this, "ScrollBar");

    OnControlClick(m_selectButton, [this](VC_Control*) { OnSelectClicked(); });
    if (m_selectListBox) {
        // The handlers are read, changed and set back as a whole, so those already on the list
        // stay in force.
        ControlHandlers handlers = m_selectListBox->GetHandlers();
        handlers.OnMouseDown = [this](VC_Control*, int, int, int) { OnProductPicked(); };
        m_selectListBox->SetHandlers(handlers);
    }
    // Both fields share the same two handlers, which tell the fields apart by the sender.
    for (VC_TextInput* edit : { m_phoneEdit, m_codeEdit }) {
        if (!edit)
            continue;
        ControlHandlers handlers = edit->GetHandlers();
        handlers.OnKeyDown = [this](VC_Control* sender, int key) { OnEditKeyDown(sender, key); };
        handlers.OnChange = [this](VC_Control* sender) { OnEditTextChanged(sender); };
        edit->SetHandlers(handlers);
    }
    OnControlClick(m_accountButton, [this](VC_Control*) { OnSaveAccountClicked(); });
    OnControlClick(m_pswdButton, [this](VC_Control*) { OnSavePasswordClicked(); });
    OnControlClick(m_serviceButton, [this](VC_Control*) { OnServiceClicked(); });
    OnControlClick(m_confirmButton, [this](VC_Control*) { Confirm(); });
    OnControlClick(m_clearDataButton, [this](VC_Control*) { OnClearDataClicked(); });
    OnControlClick(m_clearButton0, [this](VC_Control* sender) { OnClearFieldClicked(sender); });
    OnControlClick(m_clearButton1, [this](VC_Control* sender) { OnClearFieldClicked(sender); });
    OnControlClick(m_registerButton, [this](VC_Control*) { OnRegisterClicked(); });
    OnControlClick(m_resetButton, [this](VC_Control*) { OnResetClicked(); });
    OnControlClick(m_exitButton, [](VC_Control*) { CloseMainWindow(); });
    OnMaximizeRestoreClicks(m_maxButton, m_normButton);
    OnControlClick(m_minButton, [](VC_Control*) { MinimizeMainWindow(); });
    OnControlClick(m_eyeButton, [this](VC_Control*) { OnEyeClicked(); });
    OnControlClick(m_contactButton, [this](VC_Control*) { OnContactClicked(); });
    // These controls start hidden although their click handlers are attached above.
    for (VC_Control* control : { m_clearDataButton, m_exitButton, m_maxButton, m_normButton, m_minButton, m_scrollBar })
        ShowControl(control, false);

    // The anchor has to be in the context before the message box is created from it.
    context.anchor = GetLayout().FindObject("BasePanel");
    CMessageBoxUI::CreateFor(*this, context);
}

// Brings the screen to its starting state at each showing and does nothing when it is hidden. The
// fields are emptied first and then filled from the profile, so an earlier entry does not stay
// behind when nothing is remembered.
void LoginUI::OnShow(bool shown)
{
    if (!shown)
        return;
    if (m_bgPanel)
        CoverFitRect(*m_bgPanel);
    AttachListScroller(nullptr);
    if (m_selectListBox) {
        m_selectListBox->SetColumnWidth(0, m_selectListBox->GetWidth());
    }
    UserProfile* profile = UserProfile::Current();
    if (m_accountButton)
        m_accountButton->SetChecked(profile && profile->SaveAccount);
    if (m_pswdButton)
        m_pswdButton->SetChecked(profile && profile->SavePassword);
    for (VC_Control* control : { m_clearButton0, m_clearPanel0, m_clearButton1, m_clearPanel1 })
        ShowControl(control, false);
    if (m_phoneEdit)
        m_phoneEdit->SetText({});
    if (m_codeEdit)
        m_codeEdit->SetText({});
    if (m_phoneEdit)
        m_phoneEdit->SetFocus();
    // Refilled before the token is reset further down, so failures reported to OnEvent have the
    // full count to draw on.
    m_tokenRetries = kTokenRetries;
    SetDown(m_openButton, false);
    ShowControl(m_selectListBox, false);
    // Account and password are restored independently, each under its own choice in the profile.
    if (profile && profile->SaveAccount && m_phoneEdit) {
        m_phoneEdit->SetText(profile->Account);
        m_phoneEdit->SetCaretFromX(kCaretAtEnd);
    }
    if (profile && profile->SavePassword && m_codeEdit)
        m_codeEdit->SetText(profile->Password);
    if (m_versionLabel)
        m_versionLabel->SetCaption(VersionCaption());
    if (GameCenter* hub = MainHub()) {
        hub->ResetAuthToken();
        hub->masterListCountdown = 0.1f;
    }
    // Logins from this screen always take the same product.
    if (m_selectListBox)
        m_selectListBox->SetRowIndex(kProductRow);
    // With the row fixed, the drop-down button is hidden and the select button no longer takes
    // clicks, so the user cannot open the list.
    ShowControl(m_openButton, false);
    if (m_selectButton)
        m_selectButton->SetPickable(false);
    // Called directly because the row was set by code and not by a mouse press; this fills the two
    // captions and passes the product to the hub.
    OnProductPicked();
}

// The open button's down state is the only record of whether the list is open, so button and list
// are always changed together, here and in OnProductPicked.
void LoginUI::OnSelectClicked()
{
    const bool open = !IsDown(m_openButton);
    SetDown(m_openButton, open);
    ShowControl(m_selectListBox, open);
}

// Serves both a mouse press on the list and the fixed choice made in OnShow. It takes the row from
// the list, so the row has to be set before the call.
void LoginUI::OnProductPicked()
{
    if (!m_selectListBox)
        return;
    const int row = m_selectListBox->GetRowIndex();
    // Without a valid row nothing changes: captions, list and the hub's product stay as they were.
    if (row < 0 || row >= m_selectListBox->RowCount())
        return;
    if (m_selectLabel)
        m_selectLabel->SetCaption(GetString(kProductIndexText, row));
    if (m_nameLabel)
        m_nameLabel->SetCaption(ListRowText(m_selectListBox, row));
    SetDown(m_openButton, false);
    ShowControl(m_selectListBox, false);
    SelectProductOnHub(MainHub(), row);
}

// Checks the product first and then the two fields, and each failed check ends in a message
// without touching the profile or the hub. It returns without knowing the outcome, which arrives
// later as EventLoginResult.
void LoginUI::Confirm()
{
    // A missing list box counts as no product chosen and leads to the same message.
    const int row = m_selectListBox ? m_selectListBox->GetRowIndex() : -1;
    if (row < 0) {
        ShowMessageBox(m_selectButton ? m_selectButton->GetHint() : std::string(), "err", MessageBoxRequest::ButtonsOk, 0, true);
        return;
    }
    const std::string account = m_phoneEdit ? m_phoneEdit->GetText() : std::string();
    const std::string password = m_codeEdit ? m_codeEdit->GetText() : std::string();
    if (account.empty() || password.empty()) {
        ShowMessageBox(GetString(kEmptyFieldsText), "err", MessageBoxRequest::ButtonsOk, 0, true);
        return;
    }
    // Without a profile nothing is remembered, but the login request below still goes out.
    if (UserProfile* profile = UserProfile::Current()) {
        profile->Account = account;
        profile->Password = password;
        profile->LastShowProduct = row;
        // Kept on disk now, so the remembered account survives a failed start of the next step; the
        // password itself goes to the secret store only when it is to be remembered.
        profile->Save();
        // A store that cannot keep the password took the choice back.
        if (m_pswdButton)
            m_pswdButton->SetChecked(profile->SavePassword);
    }
    if (GameCenter* hub = MainHub())
        hub->RequestLogin(account, password, GetClassName());
}

void LoginUI::FocusField(VC_TextInput* edit)
{
    if (!edit)
        return;
    edit->SetFocus();
    edit->SetCaretFromX(kCaretAtEnd);
}

// Enter or Tab in the account field moves on to the password field. In the password field only
// Enter acts: with an empty account it goes back there, with both filled it logs in, and with an
// empty password it does nothing.
void LoginUI::OnEditKeyDown(VC_Control* control, int key)
{
    if (control == m_phoneEdit) {
        if (key == kKeyEnter || key == kKeyTab)
            FocusField(m_codeEdit);
        return;
    }
    if (control != m_codeEdit || key != kKeyEnter)
        return;
    if (!m_phoneEdit || m_phoneEdit->GetText().empty())
        FocusField(m_phoneEdit);
    else if (!m_codeEdit->GetText().empty())
        Confirm();
}

void LoginUI::OnEditTextChanged(VC_Control* control)
{
    // The clear button and its panel appear together, and only while the field holds text.
    const auto follow = [](VC_TextInput* edit, VC_Control* button, VC_Control* panel) {
        const bool show = edit && !edit->GetText().empty();
        ShowControl(button, show);
        ShowControl(panel, show);
    };
    if (control == m_phoneEdit)
        follow(m_phoneEdit, m_clearButton0, m_clearPanel0);
    else if (control == m_codeEdit)
        follow(m_codeEdit, m_clearButton1, m_clearPanel1);
}

void LoginUI::OnClearFieldClicked(VC_Control* control)
{
    // Any sender other than the first clear button is taken as the second, so this handler must be
    // attached to those two only.
    const bool first = control == m_clearButton0;
    VC_TextInput* edit = first ? m_phoneEdit : m_codeEdit;
    ShowControl(first ? m_clearButton0 : m_clearButton1, false);
    ShowControl(first ? m_clearPanel0 : m_clearPanel1, false);
    if (!edit)
        return;
    edit->SetText({});
    // A field that already has the focus is left alone; otherwise the focus moves there so typing
    // can continue at once.
    if (!edit->IsFocused())
        FocusField(edit);
}

// The button's down state decides: down shows the password as typed, with an empty mask character,
// and up covers it with asterisks.
void LoginUI::OnEyeClicked()
{
    if (!m_codeEdit)
        return;
    m_codeEdit->SetPasswordChar(IsDown(m_eyeButton) ? std::string() : std::string("*"));
    // The text is taken out and put back so that the field builds its display again with the new
    // mask character.
    const std::string text = m_codeEdit->GetText();
    m_codeEdit->SetText({});
    m_codeEdit->SetText(text);
}

// The choice changes only the profile in memory; it reaches the disk with the next Save, such as
// the one in Confirm.
void LoginUI::OnSaveAccountClicked()
{
    if (UserProfile* profile = UserProfile::Current())
        profile->SaveAccount = m_accountButton && m_accountButton->IsChecked();
}

// Remembering the password includes remembering the account, so checking this box checks the other
// as well. Unchecking it leaves the account choice as it is.
void LoginUI::OnSavePasswordClicked()
{
    const bool checked = m_pswdButton && m_pswdButton->IsChecked();
    UserProfile* profile = UserProfile::Current();
    if (profile)
        profile->SavePassword = checked;
    if (!checked)
        return;
    if (m_accountButton)
        m_accountButton->SetChecked(true);
    if (profile)
        profile->SaveAccount = true;
}

// The cleared time is saved at once and does not wait for a login. The message appears even when
// there is no profile.
void LoginUI::OnClearDataClicked()
{
    if (UserProfile* profile = UserProfile::Current()) {
        profile->ClearLastUpdateTime();
        profile->Save();
    }
    ShowMessageBox(m_clearDataButton ? m_clearDataButton->GetHint() : std::string(), "", MessageBoxRequest::ButtonsOk, 0, true);
}

void LoginUI::OnContactClicked()
{
    if (m_contactButton)
        // The contact page is the member service's, named in the layout by its path there.
        OpenLinkOutside(ServicePageLink(GetManagementApiBaseUrl(), m_contactButton->GetHint()));
}

// Creates a dialog at its first use and returns the same one afterwards. The slot is set only
// after Open succeeded, so a failed attempt returns null, leaves the slot empty and the next click
// tries again; callers must test the result.
template <typename Dialog>
Dialog* LoginUI::ChildDialog(Dialog*& slot)
{
    if (!slot) {
        auto* dialog = new Dialog();
        if (!dialog->Open(false))
            return nullptr;
        GetChildren().Add(dialog);
        slot = dialog;
    }
    return slot;
}

// Registration starts with the terms. The registration screen itself opens from OnChildClosed, and
// only when the terms were closed with OK.
void LoginUI::OnRegisterClicked()
{
    if (EULA_UI* terms = ChildDialog(m_termsDialog))
        terms->DoModal(true);
}

void LoginUI::OnResetClicked()
{
    if (ResetPasswordUI* reset = ChildDialog(m_resetDialog))
        reset->DoModal(true);
}

void LoginUI::OnServiceClicked()
{
    if (MailUI* mail = ChildDialog(m_mailDialog))
        FadeOutAndOpen(mail);
}

void LoginUI::OnChildClosed(UI* child, int result)
{
    CustomUI::OnChildClosed(child, result);
    // Only agreed terms lead on. Closing any other child, or leaving the terms in another way,
    // needs nothing beyond the base class.
    if (child != m_termsDialog || result != ResultOk)
        return;
    // The registration screen takes the login screen's place; it fades back here when done.
    if (RegisterUI* registration = ChildDialog(m_registerDialog)) {
        // The login screen hides only once the registration screen exists, so a failed creation
        // leaves it in view. While hidden it ignores events, because OnEvent tests IsVisible
        // first.
        SetVisible(false);
        registration->SetActive(true);
    }
}

// The boxes opened here with ShowMessageBox offer OK alone, so there is no choice to act on.
void LoginUI::OnMessageBoxResult(const MessageBoxRequest&, int)
{
}

// Login results and kick-outs are settled here and marked handled. Token and master list events
// are acted on but stay unmarked, so the base class receives them too.
void LoginUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    GameCenter* hub = MainHub();
    const int code = static_cast<int>(message.param1);
    switch (message.id) {
    case EventLoginResult:
        std::printf("login: result %d\n", code);
        std::fflush(stdout);
        // The hub's reply text is escaped so that characters such as angle brackets appear as text
        // and not as markup. A result of 0 shows nothing, since Update takes over from there.
        if (code == kNeedVerify)
            ShowMessageBox(hub ? HtmlEscaped(hub->lastReplyMessage.Get()) : std::string(), "need_verify", MessageBoxRequest::ButtonsOk, 0, true);
        else if (code != 0)
            ShowErrorCode(code);
        // The button is enabled again after every result, good or bad, so another attempt is
        // possible.
        if (m_confirmButton)
            m_confirmButton->SetEnabled(true);
        handled = true;
        return;
    case EventKickOut:
        ShowMessageBox(HtmlEscaped(message.text), "Kick_out", MessageBoxRequest::ButtonsOk, 0, true);
        handled = true;
        return;
    case EventAuthTokenReady:
        if (code != 0 && hub) {
            // The count drops before the test: starting from 3, the first two failures ask for a
            // new token and the third logs out with a message.
            if (--m_tokenRetries > 0) {
                hub->ResetAuthToken();
            } else {
                hub->Logout();
                ShowMessageBox(GetString(kTokenFailedText), "err", MessageBoxRequest::ButtonsOk, 0, true);
            }
        }
        break;
    case EventStockMasterListReady:
        // A failed master list is not retried here; the hub is logged out and the user has to sign
        // in again.
        if (code != 0) {
            if (hub)
                hub->Logout();
            ShowMessageBox(GetString(kMasterListFailedText), "err", MessageBoxRequest::ButtonsOk, 0, true);
        }
        break;
    default:
        break;
    }
    if (!handled)
        CustomUI::OnEvent(message, handled);
}

// The successful path is polled and not driven by an event: each update reads the hub's login
// state, and a value of 3 opens the main frame.
void LoginUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    GameCenter* hub = MainHub();
    if (hub && hub->loginState.Get() == 3)
        OpenMainFrame();
}

void LoginUI::OpenMainFrame()
{
    OpenMainFrameAfterLogin(*this);
}

void LoginUI::OnResize(int width, int height)
{
    CustomUI::OnResize(width, height);
    KeepAnchorAtOrigin(*this);
}

void LoginUI::FitToMainFrame()
{
    MainFrameAccess* frame = GetMainFrame();
    if (!frame || !m_bgPanel)
        return;
    // The rectangle starts with the panel's own size, and only the height is taken from the
    // result; the panel's width does not change.
    Rect rect { 0, 0, m_bgPanel->GetWidth(), m_bgPanel->GetHeight() };
    frame->GetContentRect(rect, 1);
    m_bgPanel->SetHeight(rect.bottom - rect.top);
}
