// The program's platform services: one instance each, made on first use. The services with
// something to do here have classes of their own; the others answer as a desktop without the
// facility does.
#include "AppNotificationImp.h"
#include "AudioRecorder.h"
#include "CreateMyFont.h"
#include "EmailSender.h"
#include "FreeTypeFontRasterizer.h"
#include "FormRegistry.h"
#include "GameForm.h"
#include "ImageFileDialogImp.h"
#include "InternetState.h"
#include "QRCodeScanDialog.h"
#include "SoftKeyboard.h"
#include "VideoPlayDialog.h"

#include "AppFolders.h"

#include <memory>

namespace {

// The transfers report their own failures; being offline is never assumed.
class InternetStateImp : public InternetState {
public:
    bool IsOnline() override { return true; }
    bool IsWifi() override { return true; }
};

class EmailSenderImp : public EmailSender {
public:
    // Always reports failure, so the caller learns that no mail went out.
    bool Send(const std::vector<std::string>&, const std::string&, const std::string&) override { return false; }
};

class SoftKeyboardImp : public SoftKeyboard {
public:
    // There is no keyboard to show: the arguments are ignored and the answer is false. The main
    // form, if there is one, gets the focus so that the physical keyboard's input reaches it.
    bool Show(const std::string&, int, int) override
    {
        if (GameForm* form = MainForm())
            form->SetFocus();
        return false;
    }
    bool Hide() override { return false; }
};

// Stands in for both recorder and player: starting fails, stopping does nothing and the duration
// is -1. The file path is still a full one in the user folder, though nothing here writes to it.
class AudioRecorderImp : public AudioRecorder {
public:
    bool Start() override { return false; }
    void Stop() override { }
    std::string GetFilePath() override { return GetUserFolder() + "voice.m4a"; }
    int GetDuration() override { return -1; }
};

class QRCodeScanDialogImp : public QRCodeScanDialog {
public:
    void Show() override { }
    void Close() override { }
};

class VideoPlayDialogImp : public VideoPlayDialog {
public:
    void Play(const std::string&, bool) override { }
    void Close() override { }
};

// These two own the current player and recorder; the functions below hand out plain pointers that
// callers must not delete.
std::unique_ptr<AudioRecorder> g_player;
std::unique_ptr<AudioRecorder> g_recorder;

} // namespace

AppNotification* GetAppNotification()
{
    // Built on the first call and kept until the program exits, so the pointer stays valid between
    // calls; the getters below work the same way.
    static AppNotificationImp instance;
    return &instance;
}

InternetState* GetInternetState()
{
    static InternetStateImp instance;
    return &instance;
}

ImageFileDialog* GetImageFileDialog()
{
    static ImageFileDialogImp instance;
    return &instance;
}

EmailSender* GetEmailSender()
{
    static EmailSenderImp instance;
    return &instance;
}

SoftKeyboard* GetSoftKeyboard()
{
    static SoftKeyboardImp instance;
    return &instance;
}

QRCodeScanDialog* GetQRCodeScanDialog()
{
    static QRCodeScanDialogImp instance;
    return &instance;
}

VideoPlayDialog* GetVideoPlayDialog()
{
    static VideoPlayDialogImp instance;
    return &instance;
}

// Null until the matching Create function has run, and again after DeleteAudioRecorders.
AudioRecorder* GetAudioPlayer() { return g_player.get(); }
AudioRecorder* GetAudioRecorder() { return g_recorder.get(); }

AudioRecorder* CreateAudioPlayer()
{
    // The new object replaces the previous one, which is destroyed here, so a pointer from an
    // earlier call must no longer be used.
    g_player = std::make_unique<AudioRecorderImp>();
    return g_player.get();
}

AudioRecorder* CreateAudioRecorder()
{
    g_recorder = std::make_unique<AudioRecorderImp>();
    return g_recorder.get();
}

// Calling this with nothing created, or twice, is harmless. Pointers handed out before it are dead
// afterwards.
void DeleteAudioRecorders()
{
    g_player.reset();
    g_recorder.reset();
}

// Unlike the services above, each call makes a new rasterizer, which belongs to the caller.
std::unique_ptr<ShapeFont> CreateMyFont()
{
    return std::make_unique<FreeTypeFontRasterizer>();
}
