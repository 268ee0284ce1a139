/*
 * Turns each platform call into a public record, a list, counter or flag that a test reads
 * afterwards. The test also plays the platform's part: it writes fields such as position and
 * playable, or fires the callbacks the screens registered. FakePlatform owns the three fakes, and
 * its getters give them out while it is the installed service object.
 */
#pragma once
// Platform services for the screens' tests: a web view, an audio player and a video player that do
// nothing but remember what they were asked, installed for the test's duration.
#include "shell/AudioRecorder.h"
#include "shell/PlatformServices.h"
#include "shell/VideoPlayDialog.h"
#include "shell/WebViewDialog.h"

#include <string>
#include <vector>

class FakeWebView : public WebViewDialog {
public:
    bool OpenUrl(const std::string& url, bool) override
    {
        // Opening an open view succeeds without a record, so two OpenUrl calls in a row leave one
        // entry in opened until Close is called.
        if (open)
            return true;
        open = true;
        opened.push_back(url);
        return true;
    }
    bool OpenHtml(const std::string&, bool) override { return false; }
    bool Close() override
    {
        open = false;
        return true;
    }
    bool PostForm(const std::string&, const std::vector<std::string>&, const std::string&, const std::string&) override
    {
        return false;
    }
    // Kept as edges: x 10 with width 200 gives a right edge of 210.
    void SetBounds(int x, int y, int width, int height) override { bounds = { x, y, x + width, y + height }; }
    bool OpenInShell(const std::string&) override { return false; }
    bool IsOpen() const override { return open; }

    // The page asks to go to the URL; the answer of the screen's callback.
    bool Navigate(const std::string& url)
    {
        // Without a callback the navigation is allowed; a callback refuses by clearing this flag.
        bool allow = true;
        if (navigationCallback)
            navigationCallback(url, allow);
        return allow;
    }
    void Loaded(const std::string& url)
    {
        if (pageLoadedCallback)
            pageLoadedCallback(url, {});
    }
    void Post(const std::string& message)
    {
        if (webMessageCallback)
            webMessageCallback(message);
    }

    bool open { false };
    std::vector<std::string> opened;
    Rect bounds;
};

class FakeAudioPlayer : public AudioRecorder {
public:
    bool Start() override { return false; }
    void Stop() override
    {
        ++stops;
        // Back to nothing loaded, so a test that plays again must set a position itself.
        position = -1;
    }
    std::string GetFilePath() override { return {}; }
    int GetDuration() override { return -1; }
    bool Play(const std::string& address, float rate) override
    {
        played.push_back(address);
        // The starting rate and later SetRate calls share one list, so its size counts both.
        rates.push_back(rate);
        return playable;
    }
    void Pause() override { ++pauses; }
    void Resume() override { ++resumes; }
    void Seek(int milliseconds) override { seeks.push_back(milliseconds); }
    void SetRate(float rate) override { rates.push_back(rate); }
    int GetPosition() override { return position; }

    bool playable { true };
    int position { -1 };
    int stops { 0 };
    int pauses { 0 };
    int resumes { 0 };
    std::vector<std::string> played;
    std::vector<float> rates;
    std::vector<int> seeks;
};

class FakeVideoPlayer : public VideoPlayDialog {
public:
    void Play(const std::string& url, bool) override
    {
        played.push_back(url);
        open = true;
    }
    void Close() override
    {
        open = false;
        ++closes;
    }
    bool IsOpen() const override { return open; }
    // The user closed the player's window.
    void ClosedOutside()
    {
        // Cleared before the notice, so a handler that asks IsOpen gets false. closes stays as it
        // is, because it counts the calls of Close.
        open = false;
        NotifyCompleted();
    }

    bool open { false };
    int closes { 0 };
    std::vector<std::string> played;
};

class FakePlatform : public PlatformServices {
public:
    FakePlatform() { InstallPlatformServices(this); }
    ~FakePlatform() override { InstallPlatformServices(nullptr); }
    // A copy going out of scope would uninstall the services while the first object still lives.
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    WebViewDialog* GetCurrentWebViewDialog() override { return web.Get(); }
    AudioRecorder* GetAudioPlayer() override { return &audio; }
    // The same member as GetAudioPlayer gives, so both ways end in one record and the caller must
    // not delete it.
    AudioRecorder* CreateAudioPlayer() override { return &audio; }
    VideoPlayDialog* GetVideoPlayDialog() override { return &video; }
    // What reached the desktop's opener, in order.
    bool OpenDocument(const std::string& fileOrLink) override
    {
        documents.push_back(fileOrLink);
        return true;
    }

    std::vector<std::string> documents;
    RefPtr<FakeWebView> web { RefPtr<FakeWebView>::Adopt(new FakeWebView()) };
    FakeAudioPlayer audio;
    FakeVideoPlayer video;
};
