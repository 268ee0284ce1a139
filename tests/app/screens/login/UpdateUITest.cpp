// The update screen on the headless host, opened from its layout in the archive with the shipped
// texts: the version check and the update list it asks for, the way to the login screen without an
// update, after errors and after Cancel, the question for optional and required updates, the
// download board with its progress, the check of the downloaded file and the failure box. Each
// stage the user sees is saved as a picture.

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "net/HTTPRequest.h"
#include "net/Updater.h"
#include "Plinth/base/IFileSystem.h"
#include "Plinth/base/PlatformTime.h"
#include "Plinth/base/Sha256.h"
#include "Plinth/base/ZipFileSystem.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UIManager.h"
#include "Plinth/ui/VC_Label.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/login/UpdateAskUI.h"
#include "screens/login/UpdateUI.h"
#include "shell/InternetState.h"
#include "shell/PresetDB.h"
#include "shell/StringPreset.h"
#include "shell/UiMessagePost.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/HeadlessSurface.h"
#include "ui/CustomUIManager.h"
#include "ui/GameContext.h"

#include "tests/app/data/RecordingConnection.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace {

using testsupport::HeadlessGL;
using testsupport::RgbaImage;

// Reports neither a connection nor Wi-Fi. Open hands it to the screen as a raw pointer, so the
// test using it keeps it on its stack while the frames are drawn.
class Offline : public InternetState {
public:
    bool IsOnline() override { return false; }
    bool IsWifi() override { return false; }
};

// Null means either that the layout has no object of this name or that the object has no control.
// Callers that dereference the result directly rely on the name being in the layout.
VC_Control* ControlOf(UI& screen, const std::string& name)
{
    LayoutObject* object = screen.GetLayout().FindObject(name);
    return object ? object->GetControl() : nullptr;
}

// The cast of a null control is null too, so a missing name and a control that is not a label both
// give "(missing)". A comparison then fails with a readable text instead of a crash.
std::string CaptionOf(UI& screen, const std::string& name)
{
    auto* label = dynamic_cast<VC_Label*>(ControlOf(screen, name));
    return label ? label->GetCaption() : "(missing)";
}

class UpdateScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
        std::filesystem::create_directories(data.Path() / "quorvex");
        ASSERT_TRUE(archive.Mount("media.zip", "media", nullptr)) << "media.zip is built beside the tests";
        // Kept so that TearDown can put it back. The archive has to be installed before the string
        // table is loaded and before a screen is opened from its layout.
        previous = GetFileSystem();
        SetFileSystem(&archive);
        GetStringTable().Clear();
        ASSERT_TRUE(LoadStringTable());
        SetStringLanguage(1);
        std::string error;
        gl = HeadlessGL::Create(1536, 864, &error);
        ASSERT_NE(gl, nullptr) << error;
        surface = std::make_unique<testsupport::HeadlessSurface>(*gl);
        // From here on the clock stands still except when Frames moves it, so countdowns can be
        // checked exactly, whatever the speed of the machine.
        SetManualMilliseconds(1000);
        context = RefPtr<GameContext>::Adopt(new GameContext(1920, 1024));
        context->MakeCurrent();
        // The same size as the GL target created above, which the surface draws into.
        context->Init(1536, 864, *surface);
        // The hub and the updater get the same recording connection, so requests from either land
        // in one queue and the tests can read them in the order they were sent.
        context->SetDataHub(std::make_unique<GameCenter>(context.Get(), &connection));
        GetUpdater().Init(&connection);
    }
    void TearDown() override
    {
        // googletest runs TearDown even when an ASSERT in SetUp has failed, and then there may be
        // no context yet.
        if (context) {
            context->MakeCurrent();
            // The screens are released while their context is still current and the connection,
            // archive and surface still exist.
            context->ReleaseUi();
        }
        context = nullptr;
        connection.sent.clear();
        // The updater is reached through a global function and outlives the fixture, so it must
        // let go of the connection, which is a member of this test.
        GetUpdater().Init(nullptr);
        SetMillisecondSource(nullptr);
        GetStringTable().Clear();
        // The archive is a member as well, so the global pointer has to leave it before the
        // fixture is destroyed.
        SetFileSystem(previous);
        ::unsetenv("XDG_DATA_HOME");
    }

    UpdateUI* Open(InternetState* internet = nullptr)
    {
        auto* screen = new UpdateUI();
        screen->SetInternetState(internet);
        // EXPECT rather than ASSERT, because a function that returns a value cannot use
        // googletest's fatal checks.
        EXPECT_TRUE(screen->Open(true));
        return screen;
    }
    // Frames of a tenth of a second (or the given time) on the injected clock.
    void Frames(int count, uint32_t milliseconds = 100)
    {
        for (int i = 0; i < count; ++i) {
            // The clock moves before the frame is drawn, so the frame already sees the new time:
            // Frames(1, 60) is one frame, 60 ms later.
            AdvanceManualMilliseconds(milliseconds);
            context->RenderFrame();
        }
    }
    // The meaning of the two numbers depends on the event. The version check carries an error code
    // (0 for none) and the verdict; progress carries the bytes received and the total, with 0 for
    // an unknown total.
    void Post(int id, intptr_t a, intptr_t b) { BroadcastUiMessage(id, a, b); }
    UI* Screen(const std::string& name) { return context->GetUIManager()->FindByName(name); }
    bool LoginShown()
    {
        UI* login = Screen("LoginUI");
        return login && login->IsVisible();
    }
    // The URL of the oldest request not yet looked at; empty when none was sent.
    std::string NextRequestUrl()
    {
        // Taking a request removes it from the queue, so a second call looks at the following one.
        RefPtr<HTTPRequest> request = connection.Next();
        return request ? request->GetUrl() : std::string();
    }
    // The frame as the window shows it: translucent drawing leaves the frame's own alpha below
    // one, which a window ignores, so the picture is saved opaque.
    RgbaImage Save(const std::string& name)
    {
        RgbaImage frame = gl->ReadFrame();
        for (size_t i = 3; i < frame.pixels.size(); i += 4)
            frame.pixels[i] = 255;
        EXPECT_TRUE(frame.SavePng(testsupport::FramePath(name)));
        return frame;
    }
    // The version check answered, then the update list; the list's answer is delivered by the
    // caller's next frame.
    void AnswerChecks(int verdict)
    {
        Frames(1);
        EXPECT_NE(NextRequestUrl(), "") << "the version check goes out on the first frame";
        // Verdict 0 means no update, 1 an optional one, and 2 and 3 a required one.
        Post(EventVersionCheckResult, 0, verdict);
        // The screen handles the verdict in this frame and asks for the list; without it the queue
        // would still be empty at the next check.
        Frames(1);
        EXPECT_TRUE(NextRequestUrl().ends_with("files/updatelist.txt"));
        Post(EventUpdateListReady, 0, 0);
    }

    // Members are destroyed in reverse order, so each one stands after what it depends on: the
    // surface after the GL target it was built on, the context after the connection its hub points
    // to.
    TempFolder data;
    ZipFileSystem archive;
    IFileSystem* previous { nullptr };
    std::unique_ptr<HeadlessGL> gl;
    std::unique_ptr<testsupport::HeadlessSurface> surface;
    RecordingConnection connection;
    RefPtr<GameContext> context;
};

TEST_F(UpdateScreen, WithoutAnUpdateTheLoginOpensATenthOfASecondAfterTheList)
{
    UpdateUI* screen = Open();
    Frames(1);
    Save("update_screen");
    EXPECT_FALSE(ControlOf(*screen, "BoardPanel")->IsVisible()) << "no board before a download";
    EXPECT_EQ(ControlOf(*screen, "ProgressBarPanel")->GetWidth(), 0);

    AnswerChecks(0);
    // This frame delivers the list's answer and already counts against the tenth of a second: 0.1
    // - 0.06 leaves 0.04. The next 60 ms take it past zero and the login opens.
    Frames(1, 60);
    EXPECT_FALSE(LoginShown());
    EXPECT_NEAR(screen->GetCountdown(), 0.04f, 0.001f);
    Frames(1, 60);
    ASSERT_TRUE(LoginShown());
    EXPECT_EQ(Screen("UpdateUI"), nullptr) << "the update screen closed itself";
    EXPECT_EQ(Screen("UpdateAskUI"), nullptr);
    Save("login_after_update");
}

TEST_F(UpdateScreen, AServerErrorShowsTheBoxAndLeadsToTheLoginFiveSecondsLater)
{
    for (const int event : { EventVersionCheckResult, EventUpdateListReady }) {
        UpdateUI* screen = Open();
        Frames(1);
        // The version check sent by the first frame is dropped, so that the queue found empty
        // further down proves that the error caused no new request.
        connection.sent.clear();
        if (event == EventUpdateListReady) {
            // A good answer first brings the screen to the list stage, where the second kind of
            // error can occur.
            Post(EventVersionCheckResult, 0, 1);
            Frames(1);
            connection.sent.clear();
        }
        Post(event, 9050, 0);
        Frames(1);
        EXPECT_TRUE(connection.sent.empty()) << event << ": nothing more is asked";
        UI* box = screen->GetChildren().FindByName("MessageBox");
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->IsVisible()) << event;
        EXPECT_NE(dynamic_cast<MessageBoxUI*>(box)->GetRequest().text.find("(9050)"), std::string::npos);
        if (event == EventVersionCheckResult)
            Save("update_error_box");
        // The error was handled in a frame of 0.1 s, so 45 more make 4.6 s, still short of five;
        // the ten after them make 5.6 s.
        Frames(45);
        EXPECT_FALSE(LoginShown()) << event;
        Frames(10);
        EXPECT_TRUE(LoginShown()) << event;
        // The login of this pass must be gone, or LoginShown would be true from the start of the
        // next one.
        Screen("LoginUI")->Close();
        Frames(1);
    }
}

// The list's notice carries the transfer's status (3 for a refused or failed download), which names
// no text: the box tells that the connection failed instead of showing the string table's text 3.
TEST_F(UpdateScreen, AFailedUpdateListTellsTheConnectionFailedNotItsStatus)
{
    UpdateUI* screen = Open();
    Frames(1);
    connection.sent.clear();
    Post(EventVersionCheckResult, 0, 1);
    Frames(1);
    RefPtr<HTTPRequest> list = connection.Next();
    ASSERT_TRUE(list && list->GetUrl().ends_with("files/updatelist.txt"));
    // The request itself is answered here, not a posted event, so the status in the notice comes
    // from the real handling of a 404.
    connection.Answer(*list, "not found", 404);
    Frames(1);
    UI* box = screen->GetChildren().FindByName("MessageBox");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsVisible());
    const std::string text = dynamic_cast<MessageBoxUI*>(box)->GetRequest().text;
    EXPECT_EQ(text.find("(3)"), std::string::npos) << text;
    EXPECT_NE(text.find(GetString(9050)), std::string::npos) << text;
    Frames(55);
    EXPECT_TRUE(LoginShown()) << "the way to the login stays open";
}

TEST_F(UpdateScreen, OptionalUpdatesAskWithCancelRequiredOnesWithOKOnly)
{
    // Verdicts 2 and 3 must look the same to the user: both leave only the OK button.
    struct Case { int verdict; bool cancelShown; } cases[] = { { 1, true }, { 2, false }, { 3, false } };
    for (const Case& c : cases) {
        UpdateUI* screen = Open();
        AnswerChecks(c.verdict);
        Frames(1);
        UpdateAskUI* ask = screen->GetAskDialog();
        ASSERT_NE(ask, nullptr);
        EXPECT_TRUE(ask->IsVisible()) << c.verdict;
        EXPECT_TRUE(ask->IsModal());
        EXPECT_EQ(CaptionOf(*ask, "TitleLabel"), GetString(9100));
        const auto& document = ask->GetViewer()->documentText;
        // The viewer holds its document in pieces, and the text must be a whole piece together
        // with its line break.
        EXPECT_NE(std::find(document.begin(), document.end(), GetString(8218) + "<br>"), document.end());
        EXPECT_EQ(ControlOf(*ask, "CancelButton")->IsVisible(), c.cancelShown) << c.verdict;
        EXPECT_TRUE(ControlOf(*ask, "OkButton")->IsVisible());
        EXPECT_FALSE(LoginShown());
        // Both required verdicts save under one name, so the picture that remains is that of
        // verdict 3.
        Save(c.cancelShown ? "update_ask_optional" : "update_ask_required");
        screen->Close();
        Frames(1);
    }
}

TEST_F(UpdateScreen, CancelOpensTheLoginAtOnce)
{
    UpdateUI* screen = Open();
    AnswerChecks(1);
    Frames(1);
    UpdateAskUI* ask = screen->GetAskDialog();
    ASSERT_NE(ask, nullptr);
    ask->OnCancel();
    // No frame is drawn after OnCancel: the login must be up when the call returns, without the
    // countdown used when there is no update.
    EXPECT_TRUE(LoginShown());
    EXPECT_TRUE(GetUpdater().IsIdle()) << "nothing is downloaded";
}

TEST_F(UpdateScreen, ProgressFillsTheBoardAndTheStoredFileIsCheckedNotStarted)
{
    UpdateUI* screen = Open();
    AnswerChecks(3);
    Frames(1);
    UpdateAskUI* ask = screen->GetAskDialog();
    ASSERT_NE(ask, nullptr);
    ask->OnOk();
    EXPECT_TRUE(ControlOf(*screen, "BoardPanel")->IsVisible());
    EXPECT_FALSE(LoginShown());
    // The download request goes out within OnOk, before another frame.
    RefPtr<HTTPRequest> download = connection.Next();
    ASSERT_TRUE(download);
    EXPECT_TRUE(download->GetUrl().ends_with("/TavrunelSetup.exe")) << download->GetUrl();

    // 5242880 of 10485760 bytes is 5 MB of 10 MB, so the bar takes half the width and the labels
    // show 50.0 and 5.0.
    Post(EventUpdateProgress, 5242880, 10485760);
    Frames(1);
    const int full = ControlOf(*screen, "BaseBarPanel")->GetWidth();
    // Repeats the rounding down to whole pixels: a base bar of 301 would give 150.
    EXPECT_EQ(ControlOf(*screen, "ProgressBarPanel")->GetWidth(), static_cast<int>(static_cast<float>(full) * 0.5f));
    EXPECT_EQ(CaptionOf(*screen, "DownloadRateLabel"), GetString(70, 50.0));
    EXPECT_EQ(CaptionOf(*screen, "DownloadNumLabel"), ControlOf(*screen, "DownloadNumLabel")->GetHint() + GetString(9, 5.0) + "MB");
    Save("update_downloading");

    // A transport that does not know the length: the amount moves on, the bar and rate stay.
    Post(EventUpdateProgress, 7340032, 0);
    Frames(1);
    EXPECT_EQ(ControlOf(*screen, "ProgressBarPanel")->GetWidth(), static_cast<int>(static_cast<float>(full) * 0.5f));
    EXPECT_EQ(CaptionOf(*screen, "DownloadRateLabel"), GetString(70, 50.0));
    // 7340032 bytes are 7 MB. With a total of 0 there is no share to work out, so only this label
    // changes.
    EXPECT_NE(CaptionOf(*screen, "DownloadNumLabel").find(GetString(9, 7.0)), std::string::npos);

    const std::string body = "setup program bytes";
    // The answer is filled in by hand; body, status and code must all be set before the callback
    // runs, since it is handed this same request.
    download->response.assign(body.begin(), body.end());
    download->status = HTTPRequest::Succeeded;
    download->code = 200;
    download->callback(download.Get());
    Frames(1);
    const std::string path = GetUpdater().GetDownloadedPath();
    ASSERT_FALSE(path.empty());
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits; 0600 lets the owner read and write and gives nobody the
    // right to execute.
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "the program is not left runnable";
    auto* box = dynamic_cast<MessageBoxUI*>(screen->GetChildren().FindByName("MessageBox"));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->IsVisible());
    EXPECT_EQ(box->GetRequest().tag, "downloaded");
    // The digest is worked out from the bytes the test sent, so the box has to name the stored
    // path and the SHA-256 of exactly that content.
    EXPECT_EQ(box->GetRequest().text, GetString(9190, path, Sha256Hex(body)));
    EXPECT_FALSE(LoginShown());
    Save("update_downloaded");
}

TEST_F(UpdateScreen, AFailedDownloadShowsTheFailureBoxWhoseButtonLeadsToTheLogin)
{
    UpdateUI* screen = Open();
    AnswerChecks(1);
    Frames(1);
    UpdateAskUI* ask = screen->GetAskDialog();
    ASSERT_NE(ask, nullptr);
    ask->OnOk();
    RefPtr<HTTPRequest> download = connection.Next();
    ASSERT_TRUE(download);
    connection.Answer(*download, "not found", 404);
    Frames(1);
    auto* box = dynamic_cast<MessageBoxUI*>(screen->GetChildren().FindByName("MessageBox"));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->IsVisible());
    EXPECT_EQ(box->GetRequest().text, GetString(2120));
    Save("update_failed");
    EXPECT_FALSE(LoginShown());
    // The handler is called directly in place of a click. The login is not expected at once but
    // after the five frames of 60 ms below, 300 ms in all.
    box->OnDialogButton(ControlOf(*box, "OkButton"));
    // The box fades out before its owner hears the answer.
    Frames(5, 60);
    EXPECT_TRUE(LoginShown());
}

TEST_F(UpdateScreen, OfflineGoesToTheLoginWithoutAVersionCheck)
{
    Offline offline;
    Open(&offline);
    Frames(2);
    EXPECT_TRUE(LoginShown());
    // Neither the version check nor the update list may have been asked for on the way.
    EXPECT_TRUE(connection.sent.empty());
}

} // namespace
