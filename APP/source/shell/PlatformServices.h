#pragma once
// What the application asks of the platform layer: the desktop's services, the program's windows
// and the device's identity. The platform layer installs its implementation once, before the
// application starts (its first window does so); the free functions of the service headers
// (GetAppNotification, OpenDetachedWindow, ...) reach it through here. Until one is installed, and in
// programs without windows such as most tests, every service answers as a desktop without the
// facility: nothing opens or is chosen, no identity is known and the network is taken to be up.
#include "Plinth/base/RefCountable.h"

#include <memory>
#include <string>

class AppNotification;
class AudioRecorder;
class Clipboard;
class EmailSender;
class GameCenter;
class ImageFileDialog;
class InternetState;
class QRCodeScanDialog;
class SoftKeyboard;
class VideoPlayDialog;
class WebViewDialog;

class PlatformServices {
public:
    virtual ~PlatformServices() = default;

    // Desktop services. The instances live as long as the program.
    virtual AppNotification* GetAppNotification();
    virtual InternetState* GetInternetState();
    virtual ImageFileDialog* GetImageFileDialog();
    virtual EmailSender* GetEmailSender();
    virtual SoftKeyboard* GetSoftKeyboard();
    virtual QRCodeScanDialog* GetQRCodeScanDialog();
    virtual VideoPlayDialog* GetVideoPlayDialog();
    // The process-wide player and recorder (AudioRecorder.h); null until created.
    virtual AudioRecorder* GetAudioPlayer() { return nullptr; }
    virtual AudioRecorder* GetAudioRecorder() { return nullptr; }
    virtual AudioRecorder* CreateAudioPlayer() { return nullptr; }
    virtual AudioRecorder* CreateAudioRecorder() { return nullptr; }
    virtual void DeleteAudioRecorders() { }
    // The system clipboard for the engine's text inputs; null where there is none.
    virtual std::unique_ptr<Clipboard> CreateClipboard();

    // The program's windows (MainWindow.h, WebViewDialog.h).
    virtual GameCenter* GetMainDataHub() { return nullptr; }
    virtual void CloseMainWindow() { }
    virtual void MaximizeMainWindow() { }
    virtual void MinimizeMainWindow() { }
    virtual void RestoreMainWindow() { }
    virtual bool OpenDocument(const std::string& fileOrLink);
    virtual void RequestScreenshot(int x, int y, int width, int height, const std::string& path);
    virtual void OpenDetachedWindow(int pageKind, const std::string& pageName, const std::string& pageArgs);
    virtual void CloseDetachedWindows() { }
    virtual void CloseCurrentDetachedWindow() { }
    // The current window takes the keyboard focus for typed text.
    virtual void FocusCurrentFormForTextInput() { }
    virtual RefPtr<WebViewDialog> CreateWebViewDialog();
    virtual WebViewDialog* GetCurrentWebViewDialog() { return nullptr; }
};

// Installs the platform layer's services (not owned: they outlive the application); null brings
// back the answers of a desktop without them. Main thread, before the application starts.
void InstallPlatformServices(PlatformServices* services);
// The installed services, or those answers.
PlatformServices& GetPlatformServices();
