// Pictures from the network: cache file names, a miss that downloads, a hit from the file,
// downloads that fail, and the window their notice goes to.
#include "net/HTTPConnectionImp.h"
#include "net/HTTPRequest.h"
#include "net/ImageDownloadCache.h"
#include "shell/asynctask.h"
#include "shell/Settings.h"
#include "shell/UiMessagePost.h"
#include "tests/support/AnswerWait.h"
#include "tests/support/SimulatorProcess.h"

#include "tests/support/TempFolder.h"

#include "Plinth/display/Bitmap.h"
#include "Plinth/display/ImageCache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <set>
#include <thread>
#include <vector>

namespace {

std::atomic<int> g_downloaded { 0 };

void CountDownloads(int id, intptr_t a, intptr_t b, int, bool current)
{
    if (id == EventImageDownloaded && a == 0 && b == 0 && current)
        ++g_downloaded;
}

class ImageDownloads : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.IsReady());
        Settings::Instance().Set("tls.ca_file", sim.CaFile());
        ASSERT_TRUE(scheduler.Start(1));
        SetImageDownloadConnection(&connection, folder.Path().string() + "/");
        ImageCache::SetCurrent(&cache);
        SetUiMessageSink(&CountDownloads);
        g_downloaded = 0;
    }
    void TearDown() override
    {
        scheduler.Stop();
        SetUiMessageSink(nullptr);
        ImageCache::SetCurrent(nullptr);
        SetImageDownloadConnection(nullptr, {});
        Settings::Instance().Set("tls.ca_file", "");
        for (HTTPRequest* request : requests)
            request->Release();
    }

    // Calls FetchImageCached like a screen's per-frame update until it gives the picture or the
    // download has ended without one.
    bool FetchUntilDone(const std::string& url, Bitmap*& bitmap, HTTPRequest*& request, bool skipCache = false)
    {
        const int before = g_downloaded;
        bool done = false;
        testwait::PollUntil([&] {
            if (FetchImageCached(url, DownloadCachePath(url), bitmap, request, skipCache))
                return done = true;
            if (g_downloaded > before && request && request->status != HTTPRequest::Sending) {
                done = FetchImageCached(url, DownloadCachePath(url), bitmap, request, skipCache);
                return true;
            }
            return false;
        }, std::chrono::milliseconds(5));
        return done;
    }

    // The picture can be ready a moment before the worker posts its message, so a count is
    // awaited rather than read at once.
    static int WaitForDownloads(int count)
    {
        testwait::PollUntil([count] { return g_downloaded >= count; }, std::chrono::milliseconds(5));
        return g_downloaded;
    }

    SimulatorProcess sim;
    TempFolder folder;
    TaskScheduler scheduler;
    HTTPConnectionImp connection { &scheduler };
    ImageCache cache;
    std::vector<HTTPRequest*> requests;
};

} // namespace

TEST(ImageCacheFiles, NamesComeFromAHashOfTheUrlInTheCacheFolder)
{
    TempFolder folder;
    SetImageDownloadConnection(nullptr, folder.Path().string());
    const std::string cacheFolder = folder.Path().string() + "/cache/";
    EXPECT_EQ(GetDownloadCacheFolder(), cacheFolder);
    EXPECT_TRUE(std::filesystem::is_directory(cacheFolder));
    EXPECT_EQ(std::filesystem::status(cacheFolder).permissions() & std::filesystem::perms::all, std::filesystem::perms::owner_all);

    struct Case {
        const char* url;
        const char* extension;
    };
    const Case cases[] = {
        { "https://h/a/Photo.JPG", ".jpg" },
        { "https://h/b/Photo.JPG", ".jpg" },
        { "https://h/a/thumb.PNG?size=2", ".png" },
        { "https://h/a/pic.webp#x", ".webp" },
        { "https://h/picture?type=large", ".jpg" },
        { "https://h/a/page.php", ".jpg" },
        { "https://h/../../etc/passwd", ".jpg" },
        { "no-slash-at-all", ".jpg" },
    };
    std::set<std::string> names;
    for (const Case& c : cases) {
        const std::string path = DownloadCachePath(c.url);
        SCOPED_TRACE(c.url);
        ASSERT_TRUE(path.starts_with(cacheFolder));
        const std::string name = path.substr(cacheFolder.size());
        EXPECT_EQ(name.find('/'), std::string::npos);
        EXPECT_TRUE(name.ends_with(c.extension)) << name;
        EXPECT_EQ(DownloadCachePath(c.url), path);
        names.insert(name);
    }
    EXPECT_EQ(names.size(), std::size(cases)); // the same last part does not share a file
    SetImageDownloadConnection(nullptr, {});
}

TEST_F(ImageDownloads, AMissDownloadsOnceAndAHitNeedsNoRequest)
{
    const std::string url = sim.Https("/_sim/http/picture/5x3.png");
    Bitmap* bitmap = nullptr;
    HTTPRequest* request = nullptr;
    EXPECT_FALSE(FetchImageCached(url, DownloadCachePath(url), bitmap, request, false));
    ASSERT_NE(request, nullptr);
    requests.push_back(request);
    HTTPRequest* const first = request;
    EXPECT_FALSE(FetchImageCached(url, DownloadCachePath(url), bitmap, request, false) && request != first);
    EXPECT_EQ(request, first); // a second call while it runs sends nothing new
    ASSERT_TRUE(FetchUntilDone(url, bitmap, request));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetWidth(), 5);
    EXPECT_EQ(bitmap->GetHeight(), 3);
    EXPECT_EQ(WaitForDownloads(1), 1);
    const std::string file = DownloadCachePath(url);
    EXPECT_TRUE(std::filesystem::exists(file));

    // Another screen, or the next run: the file answers at once.
    ImageCache fresh;
    ImageCache::SetCurrent(&fresh);
    Bitmap* again = nullptr;
    HTTPRequest* none = nullptr;
    EXPECT_TRUE(FetchImageCached(url, DownloadCachePath(url), again, none, false));
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(again->GetWidth(), 5);

    // Skipping the cache downloads it again.
    Bitmap* reloaded = nullptr;
    HTTPRequest* reload = nullptr;
    ASSERT_TRUE(FetchUntilDone(url, reloaded, reload, true));
    ASSERT_NE(reload, nullptr);
    requests.push_back(reload);
    EXPECT_EQ(WaitForDownloads(2), 2);
    ImageCache::SetCurrent(&cache);
}

TEST_F(ImageDownloads, FailedDownloadsKeepWhatTheCacheHas)
{
    const std::string missing = sim.Https("/_sim/http/status/404");
    Bitmap* bitmap = nullptr;
    HTTPRequest* request = nullptr;
    EXPECT_FALSE(FetchUntilDone(missing, bitmap, request));
    ASSERT_NE(request, nullptr);
    requests.push_back(request);
    EXPECT_EQ(request->status, HTTPRequest::Failed);
    EXPECT_EQ(g_downloaded, 1); // the screens still hear of it
    EXPECT_FALSE(std::filesystem::exists(DownloadCachePath(missing)));
    EXPECT_FALSE(FetchImageCached(missing, DownloadCachePath(missing), bitmap, request, false));

    // A refresh that fails leaves the earlier picture's file as it was.
    const std::string url = sim.Https("/_sim/http/redirect?to=/_sim/http/status/500");
    const std::string file = folder.Write("cache/" + DownloadCachePath(url).substr(GetDownloadCacheFolder().size()), "old picture");
    Bitmap* refreshed = nullptr;
    HTTPRequest* refresh = nullptr;
    EXPECT_FALSE(FetchUntilDone(url, refreshed, refresh, true));
    ASSERT_NE(refresh, nullptr);
    requests.push_back(refresh);
    EXPECT_EQ(TempFolder::Read(file), "old picture");
}

TEST_F(ImageDownloads, APictureLargerThanTheCapIsNotKept)
{
    // With its length announced, and without one (the reply ends when the connection closes).
    const std::string bytes = "/_sim/http/bytes/" + std::to_string(kMaxPictureDownloadBytes + 1) + "?type=image/png";
    for (const std::string& url : { sim.Https(bytes), sim.Https(bytes + "&unsized=1") }) {
        SCOPED_TRACE(url);
        Bitmap* bitmap = nullptr;
        HTTPRequest* request = nullptr;
        EXPECT_FALSE(FetchUntilDone(url, bitmap, request));
        ASSERT_NE(request, nullptr);
        requests.push_back(request);
        EXPECT_EQ(request->status, HTTPRequest::Failed);
        EXPECT_LE(static_cast<int64_t>(request->response.size()), kMaxPictureDownloadBytes);
        EXPECT_FALSE(std::filesystem::exists(DownloadCachePath(url)));
    }
    // A picture at the cap is taken.
    const std::string whole = sim.Https("/_sim/http/bytes/" + std::to_string(kMaxPictureDownloadBytes) + "?type=image/png");
    Bitmap* bitmap = nullptr;
    HTTPRequest* request = nullptr;
    FetchUntilDone(whole, bitmap, request);
    ASSERT_NE(request, nullptr);
    requests.push_back(request);
    EXPECT_EQ(request->status, HTTPRequest::Succeeded);
    EXPECT_EQ(std::filesystem::file_size(DownloadCachePath(whole)), static_cast<std::uintmax_t>(kMaxPictureDownloadBytes));
}

TEST_F(ImageDownloads, WithoutAConnectionNothingIsSent)
{
    SetImageDownloadConnection(nullptr, folder.Path().string());
    Bitmap* bitmap = nullptr;
    HTTPRequest* request = nullptr;
    EXPECT_FALSE(FetchImageCached("https://127.0.0.1/x.png", DownloadCachePath("https://127.0.0.1/x.png"), bitmap, request, false));
    EXPECT_EQ(request, nullptr);
    EXPECT_FALSE(FetchImageCached("", "", bitmap, request, false));
}

namespace {

// Keeps what is sent instead of transferring it.
class HoldingConnection : public HTTPConnection {
public:
    bool Send(HTTPRequest* request) override
    {
        held.push_back(RefPtr<HTTPRequest>::Adopt(request));
        return true;
    }
    std::vector<RefPtr<HTTPRequest>> held;
};

struct Notice {
    int windowId;
    bool current;
    bool operator==(const Notice&) const = default;
};
std::vector<Notice> g_notices;

void RecordNotices(int id, intptr_t, intptr_t, int windowId, bool current)
{
    if (id == EventImageDownloaded)
        g_notices.push_back({ windowId, current });
}

} // namespace

// Every window renders in turn and is current for its frame, so the window current when a reply
// comes is any of them: the notice that a picture is stored goes to the window whose screen asked,
// or a news page in one window never shows the pictures it waits for while another window is open.
TEST(ImageDownloadNotice, GoesToTheWindowThatAskedNotTheOneCurrentWhenTheReplyCame)
{
    TempFolder folder;
    HoldingConnection connection;
    ImageCache cache;
    SetImageDownloadConnection(&connection, folder.Path().string() + "/");
    ImageCache::SetCurrent(&cache);
    SetUiMessageSink(&RecordNotices);
    g_notices.clear();

    const std::string url = "https://127.0.0.1/news/photo.png";
    Bitmap* bitmap = nullptr;
    HTTPRequest* request = nullptr;
    SetCurrentUiWindowId(1); // the main window's news page asks
    EXPECT_FALSE(FetchImageCached(url, DownloadCachePath(url), bitmap, request, false));
    ASSERT_EQ(connection.held.size(), 1u);
    SetCurrentUiWindowId(2); // a detached window rendered last
    request->status = HTTPRequest::Succeeded;
    request->code = 200;
    request->response = { 'p', 'n', 'g' };
    SaveDownloadedImage(request);
    EXPECT_EQ(g_notices, (std::vector<Notice> { { 1, false } }));

    // Sent before any window was current: the current one hears of it.
    SetCurrentUiWindowId(-1);
    HTTPRequest* early = nullptr;
    FetchImageCached(url + "?early", DownloadCachePath(url + "?early"), bitmap, early, false);
    ASSERT_NE(early, nullptr);
    g_notices.clear();
    SaveDownloadedImage(early);
    EXPECT_EQ(g_notices, (std::vector<Notice> { { -1, true } }));

    request->Release();
    early->Release();
    SetUiMessageSink(nullptr);
    ImageCache::SetCurrent(nullptr);
    SetImageDownloadConnection(nullptr, {});
}
