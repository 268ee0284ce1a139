/*
 * Drives the start-up update check as a chain of events: Update sends the version check once per
 * showing, and its answer is stored and followed by a request for the update list. The list's
 * arrival decides between the question dialog and the login screen. An accepted question starts
 * the updater, whose progress, failure and completion come back through OnEvent. Ways out that
 * need a pause share one countdown, which Update runs down; message boxes steer the rest through
 * their tags.
 */
#include "screens/login/UpdateUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "net/Updater.h"
#include "Plinth/base/Sha256.h"
#include "Plinth/display/ImageCache.h"
#include "Plinth/display/ImageCodecs.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutPictures.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Label.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/login/LoginUI.h"
#include "screens/login/UpdateAskUI.h"
#include "shell/Configuration.h"
#include "shell/InternetState.h"
#include "shell/MainWindow.h"
#include "shell/StringPreset.h"
#include "ui/GameContext.h"

#include <cstdio>
#include <filesystem>
#include <string_view>

namespace {

constexpr float kLoginDelayAfterError = 5.0f;
// Must stay above zero, because Update takes a countdown of 0 as not running and would never open
// the login screen.
constexpr float kLoginDelayWithoutUpdate = 0.1f;
constexpr int kAskTitleText = 9100;
constexpr int kAskText = 8218;
constexpr int kDownloadFailedText = 2120;
constexpr int kPercentText = 70;
constexpr int kMegabyteText = 9;
constexpr int kDownloadedText = 9190;
// "The connection to the server failed.": the update list's notice carries the transfer's
// completion status (3 failed, 5 cancelled), which is no text of the string table.
constexpr int kListFailedText = 9050;
// The tags link a box to its outcome in OnMessageBoxResult: this one leads to the login screen,
// the next closes the main window.
constexpr const char* kFailTag = "fail";
constexpr const char* kDownloadedTag = "downloaded";

// Null without a current context; callers treat that like a request that could not be sent.
GameCenter* CurrentDataHub()
{
    GameContext* context = GameContext::GetCurrent();
    return context ? context->GetDataHub() : nullptr;
}

// The SHA-256 of a whole, non-empty file, which the program also makes unrunnable: it is the
// user's to start once they have checked it. Empty when the file cannot be read.
std::string CheckDownloadedFile(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    if (!ReadFileToMemory(path, bytes) || bytes.empty())
        return {};
    std::error_code error;
    // Replace mode drops every permission bit not named here, including those of group and others.
    // The error_code overload reports a failure without throwing.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
        std::filesystem::perm_options::replace, error);
    return Sha256Hex(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

} // namespace

bool UpdateUI::OpenLogin()
{
    auto* login = new LoginUI();
    if (!login->Open(true))
        return false;
    std::printf("update: login screen opened\n");
    std::fflush(stdout);
    Close();
    return true;
}

UpdateAskUI* UpdateUI::GetAskDialog()
{
    // The member is set only after the dialog has opened, so a failed attempt leaves it null and
    // the next call tries again.
    if (!m_askDialog) {
        auto* dialog = new UpdateAskUI();
        if (!dialog->Open(false))
            return nullptr;
        GetChildren().Add(dialog);
        m_askDialog = dialog;
    }
    return m_askDialog;
}

void UpdateUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    LayoutProject& layout = GetLayout();
    // Gives null for a name the layout lacks, and dynamic_cast passes null on, hence the checks
    // before each use of these controls.
    const auto bind = [&layout](const char* name) {
        LayoutObject* object = layout.FindObject(name);
        return object ? object->GetControl() : nullptr;
    };
    m_bgPanel = bind("BgPanel");
    m_board = bind("BoardPanel");
    m_progressBar = bind("ProgressBarPanel");
    m_fullBar = bind("BaseBarPanel");
    m_messageLabel = dynamic_cast<VC_Label*>(bind("DownloadMsgLabel"));
    m_rateLabel = dynamic_cast<VC_Label*>(bind("DownloadRateLabel"));
    m_amountLabel = dynamic_cast<VC_Label*>(bind("DownloadNumLabel"));
    m_askDialog = nullptr;
    if (CMessageBoxUI* box = CMessageBoxUI::Create()) {
        context.messageBox = box;
        GetChildren().Add(box);
    }
}

void UpdateUI::OnShow(bool shown)
{
    CustomUI::OnShow(shown);
    if (!shown)
        return;
    // The cast gives all the elements one type, which a braced list in a range-for needs.
    for (VC_Control* control : { m_board, m_fullBar, static_cast<VC_Control*>(m_messageLabel) }) {
        if (control)
            control->Hide();
    }
    if (m_progressBar)
        m_progressBar->SetWidth(0);
    for (VC_Label* label : { m_rateLabel, m_amountLabel }) {
        if (label)
            label->SetCaption({});
    }
    // Clearing the flag here makes the next Update send a new check, so each showing asks again;
    // the countdown of an earlier showing is dropped too.
    m_versionCheckSent = false;
    m_countdown = 0;
    // A state given through SetInternetState takes precedence over the shared one.
    InternetState* internet = m_internetState ? m_internetState : GetInternetState();
    if (internet && !internet->IsOnline()) {
        OpenLogin();
        return;
    }
    // The login screen follows after at least two answers of the member service: its pictures
    // are read meanwhile, off this thread, so that its first frame does not wait for them.
    if (CurrentImageCache)
        CurrentImageCache->DecodeAhead(LayoutPictures(LoginUI::kLayoutFile, 0));
}

void UpdateUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (!m_versionCheckSent) {
        // Set before the request, so that a refused one is not repeated every frame.
        m_versionCheckSent = true;
        GameCenter* hub = CurrentDataHub();
        if (!hub || !hub->RequestVersionCheck(GetClassName())) {
            // Nothing will answer: the way to the login stays open.
            m_countdown = kLoginDelayAfterError;
        }
    }
    // Zero or less means stopped, so one countdown opens the login once. With 0.1 and frames of
    // 0.04 seconds it goes 0.06, 0.02, -0.02, and the third frame opens it.
    if (m_countdown > 0) {
        m_countdown -= seconds;
        if (m_countdown <= 0)
            OpenLogin();
        else if (CurrentImageCache)
            CurrentImageCache->UploadDecodedAhead(); // the login's pictures, while this screen waits
    }
}

void UpdateUI::OnMessageBoxResult(const MessageBoxRequest& request, int)
{
    if (request.tag == kFailTag)
        OpenLogin();
    else if (request.tag == kDownloadedTag)
        CloseMainWindow();
}

void UpdateUI::OnChildClosed(UI* child, int result)
{
    CustomUI::OnChildClosed(child, result);
    // The null test matters while no question dialog exists: a null child would otherwise equal
    // the null member.
    if (!child || child != m_askDialog)
        return;
    if (result == ResultOk)
        StartDownload();
    else
        OpenLogin();
}

void UpdateUI::StartDownload()
{
    for (VC_Control* control : { m_board, m_fullBar, static_cast<VC_Control*>(m_messageLabel) }) {
        if (control)
            control->Show();
    }
    if (m_progressBar)
        m_progressBar->SetWidth(0);
    Updater& updater = GetUpdater();
    updater.AddDownload(GetSetupFileName());
    updater.StartDownloads();
}

void UpdateUI::OnEvent(const UiMessage& message, bool& handled)
{
    switch (message.id) {
    case EventVersionCheckResult:
        if (message.param1 != 0) {
            ShowErrorCode(static_cast<int>(message.param1));
            m_countdown = kLoginDelayAfterError;
        } else {
            // Kept in a member because it is needed only when the update list arrives, in a later
            // event. 0 means no update, 1 a question with OK and Cancel, any other value a
            // question with OK alone.
            m_versionVerdict = static_cast<int>(message.param2);
            GameCenter* hub = CurrentDataHub();
            if (!hub || !hub->RequestUpdateList())
                m_countdown = kLoginDelayAfterError;
        }
        break;
    case EventUpdateListReady:
        if (message.param1 != 0) {
            ShowErrorCode(kListFailedText);
            m_countdown = kLoginDelayAfterError;
        } else if (m_versionVerdict == 0) {
            std::printf("update: no update\n");
            std::fflush(stdout);
            m_countdown = kLoginDelayWithoutUpdate;
        } else if (UpdateAskUI* ask = GetAskDialog()) {
            ask->ShowMessage(GetString(kAskText), GetString(kAskTitleText),
                m_versionVerdict == 1 ? WarningUI::ModeOkCancel : WarningUI::ModeOk);
            ask->DoModal(true);
        } else {
            m_countdown = kLoginDelayWithoutUpdate;
        }
        break;
    // Nothing to do for a single file, but the event still counts as handled; the whole download
    // is dealt with on EventUpdateAllDone.
    case EventUpdateFileDone:
        break;
    case EventUpdateAllDone:
        OnDownloaded(GetUpdater().GetDownloadedPath());
        break;
    case EventUpdateFailed:
        ShowMessageBox(GetString(kDownloadFailedText), kFailTag, MessageBoxRequest::ButtonsOk, 0, true);
        break;
    case EventUpdateProgress:
        ShowProgress(message.param1, message.param2);
        break;
    default:
        // Returns rather than breaks, so that handled keeps its value for events this screen does
        // not know.
        return;
    }
    handled = true;
}

void UpdateUI::OnDownloaded(const std::string& path)
{
    // An empty digest stands for a missing path, an unreadable file and an empty one alike. All
    // three end in the same box and tag as a failed transfer.
    const std::string digest = path.empty() ? std::string() : CheckDownloadedFile(path);
    if (digest.empty()) {
        std::printf("update: the downloaded setup program cannot be read\n");
        ShowMessageBox(GetString(kDownloadFailedText), kFailTag, MessageBoxRequest::ButtonsOk, 0, true);
        return;
    }
    std::printf("update: setup program downloaded to %s (SHA-256 %s)\n", path.c_str(), digest.c_str());
    ShowMessageBox(GetString(kDownloadedText, path, digest), kDownloadedTag, MessageBoxRequest::ButtonsOk, 0, true);
}

void UpdateUI::ShowProgress(int64_t received, int64_t total)
{
    // The hint serves as a fixed prefix, so the caption is rebuilt each time instead of growing.
    if (m_amountLabel)
        m_amountLabel->SetCaption(m_amountLabel->GetHint()
            + GetString(kMegabyteText, static_cast<double>(static_cast<float>(received) / 1048576.0f)) + "MB");
    // A transport that does not know the length reports 0: the amount alone is shown then.
    if (total <= 0)
        return;
    // For 5242880 of 20971520 bytes the amount is 5, the fraction 0.25 and the rate 25; a full bar
    // 400 wide gives a progress width of 100.
    const float fraction = static_cast<float>(received) / static_cast<float>(total);
    if (m_progressBar && m_fullBar)
        m_progressBar->SetWidth(static_cast<int>(static_cast<float>(m_fullBar->GetWidth()) * fraction));
    if (m_rateLabel)
        m_rateLabel->SetCaption(GetString(kPercentText, static_cast<double>(fraction * 100.0f)));
}

void UpdateUI::OnResize(int width, int height)
{
    CustomUI::OnResize(width, height);
    // The width was computed from the full bar's former size; the next progress event with a known
    // total sets it anew.
    if (m_progressBar)
        m_progressBar->SetWidth(0);
}
