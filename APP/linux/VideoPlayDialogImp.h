#pragma once
// The video player of the Linux desktop: the item plays in the current window's web view, laid over
// the area the video screen gave it; an address the web view refuses (anything but https) or cannot
// show is reported to the window as UI message 366 with the text of 1054.
#include "shell/VideoPlayDialog.h"

class WebViewDialog;

class VideoPlayDialogImp : public VideoPlayDialog {
public:
    void Play(const std::string& url, bool fullScreen) override;
    void Close() override;
    bool IsOpen() const override;

private:
    WebViewDialog* m_view { nullptr };
};
