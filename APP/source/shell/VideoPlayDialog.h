#pragma once
// The video player: plays a media address in the current window's web view, over the area the
// showing screen gave the web view (WebViewDialog::SetBounds). The completion callback runs when the
// player's window was closed from outside (the user closed it), not when Close is called.
#include <functional>
#include <string>

class VideoPlayDialog {
public:
    using Callback = std::function<void()>;

    virtual ~VideoPlayDialog() = default;

    virtual void Play(const std::string& url, bool fullScreen) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const { return false; }

    void SetCompletionCallback(Callback callback) { m_completed = std::move(callback); }

protected:
    void NotifyCompleted()
    {
        if (m_completed)
            m_completed();
    }

    Callback m_completed;
};

VideoPlayDialog* GetVideoPlayDialog();
