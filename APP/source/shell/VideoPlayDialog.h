#pragma once
// A native video player. The desktop build plays nothing here, so the video screen falls back to
// the web view.
#include <functional>
#include <string>

class VideoPlayDialog {
public:
    using Callback = std::function<void()>;

    virtual ~VideoPlayDialog() = default;

    virtual void Play(const std::string& url, bool fullScreen) = 0;
    virtual void Close() = 0;

    void SetCompletionCallback(Callback callback) { m_completed = std::move(callback); }

protected:
    Callback m_completed;
};

VideoPlayDialog* GetVideoPlayDialog();
