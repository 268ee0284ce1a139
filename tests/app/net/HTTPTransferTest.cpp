// REST transfers over libcurl against the simulator: statuses and reply kinds, request lines and
// bodies as they arrive, redirects, progress, time-outs, certificates and cancelling.
#include "net/HTTPConnectionImp.h"
#include "net/HTTPRequest.h"
#include "net/ImageDownloadCache.h"
#include "shell/asynctask.h"
#include "shell/Settings.h"
#include "tests/support/AnswerWait.h"
#include "tests/support/SimulatorProcess.h"

#include "tests/support/HandlerGate.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TricklingServer.h"

#include "Plinth/base/Base64.h"
#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"
#include "Plinth/display/ImageCodecs.h"
#include "Plinth/display/ImageFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace {

// What a completed request carried, copied on the worker thread.
struct Outcome {
    int status { -1 };
    int code { -1 };
    int kind { -1 };
    int length { -1 };
    std::string bytes;
    int width { 0 };
    int height { 0 };
    int pixelType { 0 };
    int callbacks { 0 };
    std::vector<std::pair<int64_t, int64_t>> download;
    std::vector<std::pair<int64_t, int64_t>> upload;
};

std::string Pattern(size_t count)
{
    std::string bytes(count, '\0');
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<char>((7 * i) & 0xFF);
    return bytes;
}

class Transfer : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.IsReady()) << "the simulator did not start";
        Settings::Instance().Set("tls.ca_file", sim.CaFile());
        SetImageDownloadConnection(nullptr, folder.Path().string());
        ASSERT_TRUE(scheduler.Start(1));
    }
    void TearDown() override
    {
        scheduler.Stop();
        Settings::Instance().Set("tls.ca_file", "");
        Settings::Instance().Set("http.low_speed_seconds", "");
        SetImageDownloadConnection(nullptr, {});
    }

    // Sends the request and waits for its completion (and, after it, for the worker to let go).
    Outcome Run(HTTPRequest* request, int timeoutMs = 15000)
    {
        auto state = std::make_shared<Shared>();
        request->SetCallback([state](HTTPRequest* r) {
            std::lock_guard lock(state->lock);
            Outcome& o = state->outcome;
            ++o.callbacks;
            o.status = r->status;
            o.code = r->code;
            o.kind = r->responseKind;
            o.length = r->responseLength;
            o.bytes.assign(r->response.begin(), r->response.end());
            o.width = r->imageWidth;
            o.height = r->imageHeight;
            o.pixelType = r->pixelType;
            state->done.notify_all();
        });
        request->SetDownloadProgressCallback([state](HTTPRequest*, int64_t soFar, int64_t total) {
            std::lock_guard lock(state->lock);
            state->outcome.download.emplace_back(soFar, total);
        });
        request->SetUploadProgressCallback([state](HTTPRequest*, int64_t soFar, int64_t total) {
            std::lock_guard lock(state->lock);
            state->outcome.upload.emplace_back(soFar, total);
        });
        if (!connection.Send(request)) {
            request->Release();
            return {};
        }
        std::unique_lock lock(state->lock);
        state->done.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return state->outcome.callbacks > 0; });
        return state->outcome;
    }
    Outcome Get(const std::string& url, bool raw = false) { return Run(new HTTPRequest(url, 1, raw)); }
    // The callback runs before the completion finishes (spool removal, leaving the queue).
    bool WaitUntilIdle()
    {
        return testwait::PollUntil([this] { return connection.ActiveCount() == 0; }, std::chrono::milliseconds(2));
    }

    // The echo route's reply as a tree.
    static TreeNode Echo(const Outcome& outcome)
    {
        TreeNode root;
        JsonDocument(&root).ParseObject(outcome.bytes);
        return root;
    }
    static std::string Member(TreeNode& root, const char* name)
    {
        const TreeNode* child = root.FindChild(name);
        return child ? child->value : std::string("<absent>");
    }

    struct Shared {
        std::mutex lock;
        std::condition_variable done;
        Outcome outcome;
    };

    SimulatorProcess sim;
    TempFolder folder;
    TaskScheduler scheduler;
    HTTPConnectionImp connection { &scheduler };
};

} // namespace

TEST_F(Transfer, StatusesAndReplyKinds)
{
    struct Case {
        std::string path;
        bool raw;
        int status;
        int code;
        int kind;
        std::string bytes; // text replies without their NUL
    };
    const Case cases[] = {
        { "/_sim/http/status/200", false, 2, 200, 1, "status 200" },
        { "/_sim/http/status/204", false, 3, 204, 0, "" },
        { "/_sim/http/status/404", false, 3, 404, 0, "" },
        { "/_sim/http/status/500", false, 3, 500, 0, "" },
        { "/_sim/http/reply?type=text/html", false, 2, 200, 1, "" },
        { "/_sim/http/reply?type=text/plain&text=h%C3%A9llo", false, 2, 200, 1, "h\xC3\xA9llo" },
        { "/_sim/http/reply?type=text/plain&text=a%00b", false, 2, 200, 1, "a" },
        { "/_sim/http/reply?type=text/plain&text=kept", true, 2, 200, 3, "kept" },
        { "/_sim/http/reply?type=application/json&text=%7B%22a%22%3A1%7D", false, 2, 200, 3, "{\"a\":1}" },
        { "/_sim/http/bytes/3000", false, 2, 200, 3, Pattern(3000) },
        { "/_sim/http/bytes/0", false, 2, 200, 0, "" },
        { "/_sim/http/bytes/10?type=image/webp", false, 2, 200, 0, "" },
        { "/_sim/http/bytes/10?type=image/png", false, 2, 200, 0, "" }, // not a picture
    };
    for (const std::string& base : { sim.Https(""), sim.Http("") }) {
        for (const Case& c : cases) {
            const Outcome outcome = Get(base + c.path, c.raw);
            SCOPED_TRACE(base + c.path);
            EXPECT_EQ(outcome.callbacks, 1);
            EXPECT_EQ(outcome.status, c.status);
            EXPECT_EQ(outcome.code, c.code);
            EXPECT_EQ(outcome.kind, c.kind);
            EXPECT_EQ(outcome.length, static_cast<int>(c.bytes.size()));
            const std::string stored = c.kind == 1 ? c.bytes + '\0' : c.bytes;
            EXPECT_EQ(outcome.bytes, stored);
        }
    }
    EXPECT_TRUE(WaitUntilIdle());
}

TEST_F(Transfer, ImageRepliesArriveAsPixelsTopRowFirst)
{
    // Two rows of three pixels, top row first: red, green, blue / white, black, grey.
    const std::vector<uint8_t> rgb = { 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 128, 128, 128 };
    std::vector<uint8_t> bottomFirst(rgb.begin() + 9, rgb.end());
    bottomFirst.insert(bottomFirst.end(), rgb.begin(), rgb.begin() + 9);
    std::vector<uint8_t> rgba;
    for (size_t i = 0; i < rgb.size(); i += 3)
        rgba.insert(rgba.end(), { rgb[i], rgb[i + 1], rgb[i + 2], static_cast<uint8_t>(i) });

    std::vector<uint8_t> png, pngAlpha, bmp, jpeg;
    ASSERT_TRUE(EncodePng(3, 2, 3, 9, rgb.data(), false, png));
    ASSERT_TRUE(EncodePng(3, 2, 4, 12, rgba.data(), false, pngAlpha));
    ASSERT_TRUE(EncodeBmp(3, 2, 3, bottomFirst.data(), bmp));
    ASSERT_TRUE(EncodeJpeg(3, 2, 3, 9, rgb.data(), 90, false, jpeg));

    struct Case {
        const char* type;
        const std::vector<uint8_t>* file;
        int pixelType;
        const std::vector<uint8_t>* pixels; // null: lossy, compared by size only
    };
    const Case cases[] = {
        { "image/png", &png, 1, &rgb },
        { "image/png", &pngAlpha, 2, &rgba },
        { "image/bmp", &bmp, 1, &rgb },
        { "image/jpeg", &jpeg, 1, nullptr },
        { "image/jpeg", &png, 1, &rgb }, // labelled as the other kind
    };
    for (const Case& c : cases) {
        auto* request = new HTTPRequest(sim.Https(std::string("/_sim/http/reply?type=") + c.type), 0);
        request->contentType = "application/octet-stream";
        request->body = *c.file;
        request->bodyBuilt = true;
        const Outcome outcome = Run(request);
        SCOPED_TRACE(c.type);
        EXPECT_EQ(outcome.status, 2);
        ASSERT_EQ(outcome.kind, 2);
        EXPECT_EQ(outcome.width, 3);
        EXPECT_EQ(outcome.height, 2);
        EXPECT_EQ(outcome.pixelType, c.pixelType);
        EXPECT_EQ(outcome.length, 3 * 2 * (c.pixelType == 2 ? 4 : 3));
        if (c.pixels) {
            EXPECT_EQ(outcome.bytes, std::string(c.pixels->begin(), c.pixels->end()));
        }
    }
}

TEST_F(Transfer, RepliesArrivingAByteAtATimeAreWhole)
{
    const std::string text = "\xE5\x8F\xB0\xE7\xA9\x8D\xE9\x9B\xBB 2330 " + std::string(200, 'x');
    std::vector<uint8_t> png;
    const std::vector<uint8_t> rgb = { 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 128, 128, 128 };
    ASSERT_TRUE(EncodePng(3, 2, 3, 9, rgb.data(), false, png));
    const struct {
        const char* type;
        std::string body;
        int kind;
        std::string bytes;
    } cases[] = {
        { "text/plain; charset=utf-8", text, 1, text + '\0' },
        { "image/png", std::string(png.begin(), png.end()), 2, std::string(rgb.begin(), rgb.end()) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        TricklingServer server("HTTP/1.0 200 OK\r\nContent-Type: " + std::string(c.type) + "\r\nContent-Length: "
            + std::to_string(c.body.size()) + "\r\n\r\n" + c.body);
        ASSERT_NE(server.port, 0);
        const Outcome outcome = Get(server.Url("/trickle"));
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.code, 200);
        EXPECT_EQ(outcome.kind, c.kind);
        EXPECT_EQ(outcome.bytes, c.bytes);
        ASSERT_GT(outcome.download.size(), 1u) << "the reply came in one piece";
        EXPECT_EQ(outcome.download.back(), (std::pair<int64_t, int64_t> { static_cast<int64_t>(c.body.size()), static_cast<int64_t>(c.body.size()) }));
    }
}

TEST_F(Transfer, RequestLinesHeadersAndBodiesArriveAsBuilt)
{
    auto* get = new HTTPRequest(sim.Https("/_sim/http/echo"), 1);
    get->SetParam("a", "1");
    get->SetParam("b", "x y&z");
    get->headers = "Authorization:Bearer abc\r\nX-Extra: 2";
    Outcome outcome = Run(get);
    ASSERT_EQ(outcome.status, 2);
    TreeNode echo = Echo(outcome);
    EXPECT_EQ(Member(echo, "method"), "GET");
    EXPECT_EQ(Member(echo, "version"), "1.0");
    EXPECT_EQ(Member(echo, "query"), "a=1&b=x+y%26z");
    EXPECT_EQ(Member(echo, "content_type"), "application/x-www-form-urlencoded; charset=UTF-8");
    EXPECT_EQ(Member(echo, "agent"), "Mozilla/4.0 (Compatible; MSIE 6.0;)");
    EXPECT_EQ(Member(echo, "body"), "");
    TreeNode* headers = echo.FindChild("headers");
    ASSERT_NE(headers, nullptr);
    EXPECT_EQ(Member(*headers, "Authorization"), "Bearer abc");
    EXPECT_EQ(Member(*headers, "X-Extra"), "2");

    // A URL that has a query already gets the parameters after "&".
    auto* joined = new HTTPRequest(sim.Https("/_sim/http/echo?z=9"), 1);
    joined->SetParam("a", "1");
    echo = Echo(Run(joined));
    EXPECT_EQ(Member(echo, "query"), "z=9&a=1");

    auto* form = new HTTPRequest(sim.Http("/_sim/http/echo"), 0);
    form->SetParam("name", "\xC3\xA9");
    echo = Echo(Run(form));
    EXPECT_EQ(Member(echo, "method"), "POST");
    EXPECT_EQ(Base64DecodeToString(Member(echo, "body")), "name=%C3%A9");

    auto* json = new HTTPRequest(sim.Https("/_sim/http/echo"), 1);
    json->SetJsonBody("{\"a\":\r\n1}");
    echo = Echo(Run(json));
    EXPECT_EQ(Member(echo, "method"), "POST");
    EXPECT_EQ(Member(echo, "content_type"), "application/json; charset=UTF-8");
    EXPECT_EQ(Base64DecodeToString(Member(echo, "body")), "{\"a\":1}");

    auto* empty = new HTTPRequest(sim.Https("/_sim/http/echo"), 0);
    echo = Echo(Run(empty));
    EXPECT_EQ(Member(echo, "method"), "POST");
    EXPECT_EQ(Member(echo, "content_length"), "0");
}

TEST_F(Transfer, MultipartBodiesArriveByteForByte)
{
    auto* inMemory = new HTTPRequest(sim.Https("/_sim/http/echo"), 1, false, true);
    inMemory->SetParam("a", "1 2");
    const std::string memoryType = inMemory->GetContentType();
    const std::string memoryBody(inMemory->GetBody().begin(), inMemory->GetBody().end());
    TreeNode echo = Echo(Run(inMemory));
    EXPECT_EQ(Member(echo, "content_type"), memoryType);
    EXPECT_EQ(Base64DecodeToString(Member(echo, "body")), memoryBody);

    const std::string content = Pattern(10000);
    const std::string path = folder.Write("Photo.jpg", content);
    auto* spooled = new HTTPRequest(sim.Https("/_sim/http/echo"), 1);
    spooled->SetParam("id", "7");
    ASSERT_TRUE(spooled->AddFile("photo", path));
    const std::string type = spooled->GetContentType();
    const std::string boundary = type.substr(type.find('=') + 1);
    const std::string spool = spooled->spoolFile;
    ASSERT_FALSE(spool.empty());
    const std::string expected = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"id\"\r\n\r\n7\r\n--" + boundary
        + "\r\nContent-Disposition: form-data; name=\"photo\"; filename=\"Photo.jpg\"\r\nContent-Type: image/jpeg\r\n\r\n"
        + content + "\r\n--" + boundary + "--\r\n";
    const Outcome outcome = Run(spooled);
    ASSERT_EQ(outcome.status, 2);
    echo = Echo(outcome);
    EXPECT_EQ(Member(echo, "method"), "POST");
    EXPECT_EQ(Member(echo, "content_type"), type);
    EXPECT_EQ(Base64DecodeToString(Member(echo, "body")), expected);
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_FALSE(std::filesystem::exists(spool)); // deleted on completion

    ASSERT_FALSE(outcome.upload.empty());
    int64_t previous = 0;
    for (const auto& [soFar, total] : outcome.upload) {
        EXPECT_EQ(total, static_cast<int64_t>(expected.size()));
        EXPECT_GT(soFar, previous);
        EXPECT_LE(soFar - previous, 1024);
        previous = soFar;
    }
    EXPECT_EQ(previous, static_cast<int64_t>(expected.size()));
}

TEST_F(Transfer, DownloadProgressComesInChunksWithTheTotal)
{
    for (const bool sized : { true, false }) {
        const Outcome outcome = Get(sim.Https("/_sim/http/bytes/5000") + (sized ? "" : "?unsized=1"));
        SCOPED_TRACE(sized ? "with a length" : "without a length");
        ASSERT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.bytes, Pattern(5000));
        ASSERT_GE(outcome.download.size(), 5u);
        int64_t previous = 0;
        for (const auto& [soFar, total] : outcome.download) {
            EXPECT_EQ(total, sized ? 5000 : 0);
            EXPECT_GT(soFar, previous);
            EXPECT_LE(soFar - previous, 1024);
            previous = soFar;
        }
        EXPECT_EQ(previous, 5000);
    }
}

TEST_F(Transfer, RedirectsAreFollowedOnlyToAllowedAddresses)
{
    const std::string target = sim.Http("/_sim/http/bytes/10");
    const std::string secureTarget = sim.Https("/_sim/http/echo");
    const std::string self = sim.Https("/_sim/http/redirect");
    struct Case {
        std::string url;
        int status;
        int code;
    };
    const Case cases[] = {
        { sim.Https("/_sim/http/redirect?to=") + target, 2, 200 },
        { sim.Http("/_sim/http/redirect?status=301&to=") + secureTarget, 2, 200 },
        { sim.Https("/_sim/http/redirect?to=/_sim/http/bytes/10"), 2, 200 }, // relative
        { sim.Https("/_sim/http/redirect?to=http://example.com/x"), 3, 302 },
        { sim.Https("/_sim/http/redirect?to=ftp://127.0.0.1/x"), 3, 302 },
        { sim.Https("/_sim/http/redirect?to=/_sim/http/redirect%3Fto%3D/_sim/http/status/404"), 3, 404 },
        { self, 3, 302 },
    };
    for (const Case& c : cases) {
        const Outcome outcome = Get(c.url);
        SCOPED_TRACE(c.url);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.code, c.code);
    }

    // A POST answered with 303 goes on as a GET; 307 keeps the method and the body.
    for (const auto& [status, method] : { std::pair { "303", "GET" }, std::pair { "307", "POST" } }) {
        auto* post = new HTTPRequest(sim.Https("/_sim/http/redirect?status=") + status + "&to=" + secureTarget, 0);
        post->SetParam("k", "v");
        TreeNode echo = Echo(Run(post));
        EXPECT_EQ(Member(echo, "method"), method);
        EXPECT_EQ(Base64DecodeToString(Member(echo, "body")), std::string(method) == "POST" ? "k=v" : "");
    }
}

TEST_F(Transfer, AStalledReplyTimesOut)
{
    Settings::Instance().Set("http.low_speed_seconds", "1");
    const auto start = std::chrono::steady_clock::now();
    const Outcome outcome = Get(sim.Https("/_sim/http/slow?ms=5000"));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(outcome.status, 3);
    EXPECT_EQ(outcome.code, 0);
    EXPECT_LT(took, std::chrono::milliseconds(4000));
}

TEST_F(Transfer, CertificatesAndAddressesAreChecked)
{
    EXPECT_EQ(Get(sim.Https("/_sim/http/status/200")).status, 2);
    // localhost is one of the names of the simulator's certificate; the port is explicit.
    std::string byName = sim.Https("/_sim/http/status/200");
    byName.replace(byName.find("127.0.0.1"), 9, "localhost");
    EXPECT_EQ(Get(byName).status, 2);

    Settings::Instance().Set("tls.ca_file", "");
    const Outcome untrusted = Get(sim.Https("/_sim/http/status/200"));
    EXPECT_EQ(untrusted.status, 3);
    EXPECT_EQ(untrusted.code, 0);

    struct Case {
        std::string url;
        int status;
    };
    // The policy and the transfer read a URL alike: user info before the host reaches the host the
    // policy judged, and what readers could split differently is refused.
    const std::string plain = sim.Http("/_sim/http/status/200");
    std::string userInfo = plain;
    userInfo.insert(std::string("http://").size(), "192.0.2.2:47999@");
    std::string backslash = plain;
    backslash.insert(backslash.find("/_sim"), "\\@192.0.2.1");
    const Case cases[] = {
        { "http://192.0.2.1/plain/elsewhere", 3 }, // plain http only to this machine
        { "ftp://127.0.0.1/x", 3 },
        { "https://127.0.0.1", 3 }, // no "/" after the host
        { sim.Http("/_sim/http/echo?u=https://elsewhere/"), 2 }, // the scheme is the prefix alone
        { userInfo, 2 },
        { backslash, 3 },
        { plain + "\nX-Injected: 1", 3 },
        { plain + std::string("\0", 1) + "x", 3 },
    };
    for (const Case& c : cases) {
        const Outcome outcome = Get(c.url);
        SCOPED_TRACE(c.url);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.callbacks, 1);
    }
}

TEST_F(Transfer, CancellingARunningRequestCompletesItOnce)
{
    auto* request = new HTTPRequest(sim.Https("/_sim/http/slow?ms=3000"), 1);
    request->TryAddRef();
    auto state = std::make_shared<std::atomic<int>>(0);
    std::atomic<int> lastStatus { -1 };
    request->SetCallback([state, &lastStatus](HTTPRequest* r) {
        ++*state;
        lastStatus = r->status;
    });
    ASSERT_TRUE(connection.Send(request));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(connection.Cancel(request));
    EXPECT_EQ(*state, 1);
    EXPECT_EQ(lastStatus, HTTPRequest::Cancelled);
    // The transfer stops early, and the worker then runs the next request.
    const Outcome next = Get(sim.Https("/_sim/http/status/200"));
    EXPECT_EQ(next.status, 2);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
    EXPECT_EQ(*state, 1);
    EXPECT_EQ(request->status, HTTPRequest::Cancelled);
    EXPECT_EQ(request->GetRefCount(), 1);
    request->Release();
}

TEST_F(Transfer, ARefusedScheduleLeavesTheRequestWithItsCreator)
{
    scheduler.Stop();
    auto* request = new HTTPRequest(sim.Https("/_sim/http/status/200"), 1);
    EXPECT_FALSE(connection.Send(request));
    EXPECT_EQ(connection.ActiveCount(), 0);
    EXPECT_EQ(request->status, HTTPRequest::New);
    EXPECT_EQ(request->GetRefCount(), 1);
    request->Release();
}

TEST_F(Transfer, AConnectionDestroyedWhileItsTransferRunsStopsItWithoutACallback)
{
    // The slow route sends its reply in pieces, so the worker is writing into the connection when it
    // goes; under the address sanitizer a transfer outliving it fails the test. The program's
    // shutdown drops the requests before it destroys the connection.
    for (const bool releasedFirst : { false, true }) {
        SCOPED_TRACE(releasedFirst ? "requests released first" : "destroyed at once");
        auto own = std::make_unique<HTTPConnectionImp>(&scheduler);
        auto* request = new HTTPRequest(sim.Https("/_sim/http/slow?ms=3000"), 1);
        std::atomic<int> callbacks { 0 };
        request->SetCallback([&callbacks](HTTPRequest*) { ++callbacks; });
        ASSERT_TRUE(own->Send(request));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const auto start = std::chrono::steady_clock::now();
        if (releasedFirst)
            own->ReleaseAll();
        own.reset();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500)) << "the transfer is stopped";
        // The worker is free for the next request, and the dropped one never called back.
        const Outcome next = Get(sim.Https("/_sim/http/status/200"));
        EXPECT_EQ(next.status, 2);
        EXPECT_EQ(callbacks, 0);
    }
}

TEST_F(Transfer, ATransferThatEndsAfterItsConnectionGaveUpWaitingLeavesItAlone)
{
    // The worker is held past the connection's wait, so the transfer task it queued ends after the
    // connection is gone; under the address sanitizer a task that still reports to it fails the test.
    struct Blocker : AsyncTask {
        std::atomic<bool> release { false };
        bool Run() override
        {
            for (int i = 0; i < 4000 && !release; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return false;
        }
    };
    auto blocker = RefPtr<Blocker>::Adopt(new Blocker);
    ASSERT_TRUE(blocker->Start(&scheduler));
    auto own = std::make_unique<HTTPConnectionImp>(&scheduler);
    auto* request = new HTTPRequest(sim.Https("/_sim/http/status/200"), 1);
    std::atomic<int> callbacks { 0 };
    request->SetCallback([&callbacks](HTTPRequest*) { ++callbacks; });
    ASSERT_TRUE(own->Send(request));
    own.reset();
    blocker->release = true;
    const Outcome next = Get(sim.Https("/_sim/http/status/200"));
    EXPECT_EQ(next.status, 2);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(Transfer, ATransferHeldUpWithoutItsReplyIsWaitedForOnce)
{
    // The transfer's progress handler holds the worker before the reply is whole, so the dropped
    // request cannot stop it. The shutdown's wait gives up on it, and the connection's destruction
    // that follows waits no longer than that wait did.
    TricklingServer server("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 1000\r\n\r\nheld up");
    auto gate = std::make_shared<HandlerGate>();
    auto own = std::make_unique<HTTPConnectionImp>(&scheduler);
    auto* request = new HTTPRequest(server.Url("/held"), 1);
    std::atomic<int> callbacks { 0 };
    request->SetCallback([&callbacks](HTTPRequest*) { ++callbacks; });
    request->SetDownloadProgressCallback([gate](HTTPRequest*, int64_t, int64_t) { gate->Pass(); });
    request->TryAddRef(); // the test's
    ASSERT_TRUE(own->Send(request));
    ASSERT_TRUE(gate->WaitForArrivals(1)) << "the reply never began";

    const auto start = std::chrono::steady_clock::now();
    own->ReleaseAll();
    own->WaitForTransfers(std::chrono::milliseconds(300));
    own.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3)) << "the transfer was waited for twice";

    // Let go, the transfer stops at its next callback and lets its request go, calling nothing back.
    gate->Open();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (request->GetRefCount() > 1 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(request->GetRefCount(), 1) << "the transfer kept its request";
    EXPECT_EQ(callbacks, 0);
    request->Release();
}

TEST_F(Transfer, AConnectionOutlastsAReplyHandlerThatRunsPastEveryWait)
{
    // The transfer has its reply and runs the handler when the program shuts down: the requests
    // are dropped, the worker's stop gives up on it and the connection is destroyed. Whatever the
    // handler's length, the connection stays until the transfer has taken its request off the
    // queue; under the address sanitizer a connection freed under it fails the test.
    struct Handler {
        std::atomic<bool> started { false };
        std::atomic<bool> ended { false };
    };
    auto handler = std::make_shared<Handler>();
    auto own = std::make_unique<HTTPConnectionImp>(&scheduler);
    auto* request = new HTTPRequest(sim.Https("/_sim/http/status/200"), 1);
    request->SetCallback([handler](HTTPRequest*) {
        handler->started = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(6500)); // past the connection's five seconds
        handler->ended = true;
    });
    ASSERT_TRUE(own->Send(request));
    ASSERT_TRUE(testwait::PollUntil([&] { return handler->started.load(); }, std::chrono::milliseconds(10)));
    own->ReleaseAll();
    scheduler.Stop(100);
    own.reset();
    EXPECT_TRUE(handler->ended) << "the connection went while its transfer still ran";
}
