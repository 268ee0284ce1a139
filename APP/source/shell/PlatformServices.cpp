// The platform services the application reaches through PlatformServices, and the answers of a
// desktop without them.
#include "shell/PlatformServices.h"

#include "shell/AppNotification.h"
#include "shell/AudioRecorder.h"
#include "shell/Configuration.h"
#include "shell/EmailSender.h"
#include "shell/ImageFileDialog.h"
#include "shell/InternetState.h"
#include "shell/MainWindow.h"
#include "shell/QRCodeScanDialog.h"
#include "shell/SoftKeyboard.h"
#include "shell/VideoPlayDialog.h"
#include "shell/WebViewDialog.h"

#include "Plinth/display/Clipboard.h"

#include <atomic>

namespace {

// The application knows its own version; the rest is the platform's to tell.
class NoAppNotification : public AppNotification {
public:
    bool GetPlatformName(std::string&) override { return false; }
    bool GetOSVersion(std::string&) override { return false; }
    bool GetDeviceId(std::string&) override { return false; }
    bool GetAppVersion(std::string& version) override
    {
        version = GetVersionString() + GetVersionSuffix();
        return true;
    }
};

// The transfers report their own failures; being offline is never assumed.
class AlwaysOnline : public InternetState {
public:
    bool IsOnline() override { return true; }
    bool IsWifi() override { return true; }
};

// No dialog to show: the callback never runs.
class NoImageFileDialog : public ImageFileDialog {
public:
    bool Show(const std::string&) override { return false; }
};

class NoEmailSender : public EmailSender {
public:
    bool Send(const std::vector<std::string>&, const std::string&, const std::string&) override { return false; }
};

class NoSoftKeyboard : public SoftKeyboard {
public:
    bool Show(const std::string&, int, int) override { return false; }
    bool Hide() override { return false; }
};

class NoQRCodeScanDialog : public QRCodeScanDialog {
public:
    void Show() override { }
    void Close() override { }
};

class NoVideoPlayDialog : public VideoPlayDialog {
public:
    void Play(const std::string&, bool) override { }
    void Close() override { }
};

PlatformServices g_none;
std::atomic<PlatformServices*> g_installed { nullptr };

} // namespace

AppNotification* PlatformServices::GetAppNotification()
{
    static NoAppNotification instance;
    return &instance;
}

InternetState* PlatformServices::GetInternetState()
{
    static AlwaysOnline instance;
    return &instance;
}

ImageFileDialog* PlatformServices::GetImageFileDialog()
{
    static NoImageFileDialog instance;
    return &instance;
}

EmailSender* PlatformServices::GetEmailSender()
{
    static NoEmailSender instance;
    return &instance;
}

SoftKeyboard* PlatformServices::GetSoftKeyboard()
{
    static NoSoftKeyboard instance;
    return &instance;
}

QRCodeScanDialog* PlatformServices::GetQRCodeScanDialog()
{
    static NoQRCodeScanDialog instance;
    return &instance;
}

VideoPlayDialog* PlatformServices::GetVideoPlayDialog()
{
    static NoVideoPlayDialog instance;
    return &instance;
}

std::unique_ptr<Clipboard> PlatformServices::CreateClipboard()
{
    return nullptr;
}

bool PlatformServices::OpenDocument(const std::string&)
{
    return false;
}

void PlatformServices::RequestScreenshot(int, int, int, int, const std::string&) { }

void PlatformServices::OpenDetachedWindow(int, const std::string&, const std::string&) { }

RefPtr<WebViewDialog> PlatformServices::CreateWebViewDialog()
{
    return {};
}

void InstallPlatformServices(PlatformServices* services)
{
    g_installed = services;
}

PlatformServices& GetPlatformServices()
{
    PlatformServices* services = g_installed;
    return services ? *services : g_none;
}

// The free functions of the service headers.
AppNotification* GetAppNotification() { return GetPlatformServices().GetAppNotification(); }
InternetState* GetInternetState() { return GetPlatformServices().GetInternetState(); }
ImageFileDialog* GetImageFileDialog() { return GetPlatformServices().GetImageFileDialog(); }
EmailSender* GetEmailSender() { return GetPlatformServices().GetEmailSender(); }
SoftKeyboard* GetSoftKeyboard() { return GetPlatformServices().GetSoftKeyboard(); }
QRCodeScanDialog* GetQRCodeScanDialog() { return GetPlatformServices().GetQRCodeScanDialog(); }
VideoPlayDialog* GetVideoPlayDialog() { return GetPlatformServices().GetVideoPlayDialog(); }
AudioRecorder* GetAudioPlayer() { return GetPlatformServices().GetAudioPlayer(); }
AudioRecorder* GetAudioRecorder() { return GetPlatformServices().GetAudioRecorder(); }
AudioRecorder* CreateAudioPlayer() { return GetPlatformServices().CreateAudioPlayer(); }
AudioRecorder* CreateAudioRecorder() { return GetPlatformServices().CreateAudioRecorder(); }
void DeleteAudioRecorders() { GetPlatformServices().DeleteAudioRecorders(); }
GameCenter* GetMainDataHub() { return GetPlatformServices().GetMainDataHub(); }
void CloseMainWindow() { GetPlatformServices().CloseMainWindow(); }
void MaximizeMainWindow() { GetPlatformServices().MaximizeMainWindow(); }
void MinimizeMainWindow() { GetPlatformServices().MinimizeMainWindow(); }
void RestoreMainWindow() { GetPlatformServices().RestoreMainWindow(); }
bool OpenDocument(const std::string& fileOrLink) { return GetPlatformServices().OpenDocument(fileOrLink); }
void RequestScreenshot(int x, int y, int width, int height, const std::string& path)
{
    GetPlatformServices().RequestScreenshot(x, y, width, height, path);
}
void OpenDetachedWindow(int pageKind, const std::string& pageName, const std::string& pageArgs)
{
    GetPlatformServices().OpenDetachedWindow(pageKind, pageName, pageArgs);
}
void CloseDetachedWindows() { GetPlatformServices().CloseDetachedWindows(); }
void CloseCurrentDetachedWindow() { GetPlatformServices().CloseCurrentDetachedWindow(); }
RefPtr<WebViewDialog> CreateWebViewDialog() { return GetPlatformServices().CreateWebViewDialog(); }
WebViewDialog* GetCurrentWebViewDialog() { return GetPlatformServices().GetCurrentWebViewDialog(); }
