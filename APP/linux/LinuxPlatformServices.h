#pragma once
// The platform services of the Linux desktop: SDL windows and clipboard, the WebKitGTK web view,
// xdg-open, the device identity from /etc/machine-id. The first window installs them.
#include "shell/PlatformServices.h"

class LinuxPlatformServices : public PlatformServices {
public:
    AppNotification* GetAppNotification() override;
    InternetState* GetInternetState() override;
    ImageFileDialog* GetImageFileDialog() override;
    EmailSender* GetEmailSender() override;
    SoftKeyboard* GetSoftKeyboard() override;
    QRCodeScanDialog* GetQRCodeScanDialog() override;
    VideoPlayDialog* GetVideoPlayDialog() override;
    AudioRecorder* GetAudioPlayer() override;
    AudioRecorder* GetAudioRecorder() override;
    AudioRecorder* CreateAudioPlayer() override;
    AudioRecorder* CreateAudioRecorder() override;
    void DeleteAudioRecorders() override;
    std::unique_ptr<Clipboard> CreateClipboard() override;

    GameCenter* GetMainDataHub() override;
    void CloseMainWindow() override;
    void MaximizeMainWindow() override;
    void MinimizeMainWindow() override;
    void RestoreMainWindow() override;
    bool OpenDocument(const std::string& fileOrLink) override;
    void RequestScreenshot(int x, int y, int width, int height, const std::string& path) override;
    void OpenDetachedWindow(int pageKind, const std::string& pageName, const std::string& pageArgs) override;
    void CloseDetachedWindows() override;
    void CloseCurrentDetachedWindow() override;
    void FocusCurrentFormForTextInput() override;
    RefPtr<WebViewDialog> CreateWebViewDialog() override;
    WebViewDialog* GetCurrentWebViewDialog() override;
};

// Installs the program's one instance; later calls change nothing.
void InstallLinuxPlatformServices();
