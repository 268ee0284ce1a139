// The desktop services of the Linux platform layer: one instance each, made on first use. The
// services with something to do here have classes of their own; the others answer as a desktop
// without the facility does. The window operations are in MainWindow.cpp.
#include "linux/LinuxPlatformServices.h"

#include "linux/AppNotificationImp.h"
#include "linux/ClipboardSDL.h"
#include "linux/EmailSenderImp.h"
#include "linux/FormRegistry.h"
#include "linux/GameForm.h"
#include "linux/GstAudioPlayer.h"
#include "linux/ImageFileDialogImp.h"
#include "linux/VideoPlayDialogImp.h"
#include "linux/WebViewDialogImp.h"
#include "shell/AudioRecorder.h"
#include "shell/InternetState.h"
#include "shell/QRCodeScanDialog.h"
#include "shell/SoftKeyboard.h"
#include "shell/VideoPlayDialog.h"

#include "shell/AppFolders.h"

#include <memory>

namespace {

// The transfers report their own failures; being offline is never assumed.
class InternetStateImp : public InternetState {
public:
    bool IsOnline() override { return true; }
    bool IsWifi() override { return true; }
};

class SoftKeyboardImp : public SoftKeyboard {
public:
    bool Show(const std::string&, int, int) override
    {
        // The window whose text field asked (the current one) takes the keys.
        if (GameForm* form = CurrentForm())
            form->SetFocus();
        return false;
    }
    bool Hide() override { return false; }
};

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

std::unique_ptr<AudioRecorder> g_player;
std::unique_ptr<AudioRecorder> g_recorder;

} // namespace

AppNotification* LinuxPlatformServices::GetAppNotification()
{
    static AppNotificationImp instance;
    return &instance;
}

InternetState* LinuxPlatformServices::GetInternetState()
{
    static InternetStateImp instance;
    return &instance;
}

ImageFileDialog* LinuxPlatformServices::GetImageFileDialog()
{
    static ImageFileDialogImp instance;
    return &instance;
}

EmailSender* LinuxPlatformServices::GetEmailSender()
{
    static EmailSenderImp instance;
    return &instance;
}

SoftKeyboard* LinuxPlatformServices::GetSoftKeyboard()
{
    static SoftKeyboardImp instance;
    return &instance;
}

QRCodeScanDialog* LinuxPlatformServices::GetQRCodeScanDialog()
{
    static QRCodeScanDialogImp instance;
    return &instance;
}

VideoPlayDialog* LinuxPlatformServices::GetVideoPlayDialog()
{
    static VideoPlayDialogImp instance;
    return &instance;
}

AudioRecorder* LinuxPlatformServices::GetAudioPlayer() { return g_player.get(); }
AudioRecorder* LinuxPlatformServices::GetAudioRecorder() { return g_recorder.get(); }

AudioRecorder* LinuxPlatformServices::CreateAudioPlayer()
{
    g_player = std::make_unique<GstAudioPlayer>();
    return g_player.get();
}

AudioRecorder* LinuxPlatformServices::CreateAudioRecorder()
{
    g_recorder = std::make_unique<AudioRecorderImp>();
    return g_recorder.get();
}

void LinuxPlatformServices::DeleteAudioRecorders()
{
    g_player.reset();
    g_recorder.reset();
}

std::unique_ptr<Clipboard> LinuxPlatformServices::CreateClipboard()
{
    return ::CreateClipboard();
}

void LinuxPlatformServices::FocusCurrentFormForTextInput()
{
    ::FocusCurrentFormForTextInput();
}

RefPtr<WebViewDialog> LinuxPlatformServices::CreateWebViewDialog()
{
    return RefPtr<WebViewDialog>::Adopt(new WebViewDialogImp());
}

WebViewDialog* LinuxPlatformServices::GetCurrentWebViewDialog()
{
    GameForm* form = CurrentForm();
    return form ? form->GetWebViewDialog() : nullptr;
}

void InstallLinuxPlatformServices()
{
    static LinuxPlatformServices services;
    InstallPlatformServices(&services);
    // The mail hand-off is looked up once, at start-up.
    services.GetEmailSender();
}
