// The request queue: sending, URL rewriting, reply setters, completion and the references it drops.
#include "net/HTTPConnection.h"
#include "net/HTTPRequest.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A request whose destruction the test can see.
class WatchedRequest : public HTTPRequest {
public:
    WatchedRequest(const std::string& url, bool* destroyed) : HTTPRequest(url, 1), m_destroyed(destroyed) { }
    ~WatchedRequest() override { *m_destroyed = true; }

private:
    bool* m_destroyed;
};

} // namespace

TEST(HTTPConnectionQueue, SendQueuesOnceAndCompleteDropsBothReferences)
{
    bool destroyed = false;
    HTTPConnection connection;
    auto* request = new WatchedRequest("https://h/p", &destroyed);
    request->TryAddRef(); // the test keeps one, like the image cache does
    ASSERT_TRUE(connection.Send(request));
    EXPECT_FALSE(connection.Send(request));
    EXPECT_EQ(connection.ActiveCount(), 1);
    EXPECT_EQ(request->status, HTTPRequest::Sending);
    EXPECT_EQ(request->GetRefCount(), 3);

    int calls = 0;
    std::vector<int> seen;
    request->SetCallback([&](HTTPRequest* r) {
        ++calls;
        seen = { r->status, r->code, connection.IndexOfRequest(r) };
    });
    connection.Complete(request, HTTPRequest::Succeeded, 200);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, (std::vector<int> { HTTPRequest::Succeeded, 200, 0 })); // still queued during its callback
    EXPECT_EQ(connection.IndexOfRequest(request), -1);
    EXPECT_EQ(request->GetRefCount(), 1);

    // Completing again still reports, but drops nothing more.
    connection.Complete(request, HTTPRequest::Failed, 500);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(request->status, HTTPRequest::Failed);
    EXPECT_EQ(request->GetRefCount(), 1);
    EXPECT_FALSE(destroyed);
    request->Release();
    EXPECT_TRUE(destroyed);
}

TEST(HTTPConnectionQueue, ReleaseAllDropsRequestsWithoutCallbacks)
{
    bool firstGone = false, secondGone = false;
    int calls = 0;
    {
        HTTPConnection connection;
        connection.ReleaseAll();
        auto* first = new WatchedRequest("https://h/1", &firstGone);
        auto* second = new WatchedRequest("https://h/2", &secondGone);
        first->SetCallback([&](HTTPRequest*) { ++calls; });
        ASSERT_TRUE(connection.Send(first));
        ASSERT_TRUE(connection.Send(second));
        EXPECT_EQ(connection.IndexOfRequest(second), 1);
        connection.ReleaseAll();
        EXPECT_TRUE(firstGone);
        EXPECT_TRUE(secondGone);
        EXPECT_EQ(connection.ActiveCount(), 0);
        auto* third = new WatchedRequest("https://h/3", &firstGone);
        firstGone = false;
        ASSERT_TRUE(connection.Send(third));
    } // the destructor releases what is still queued
    EXPECT_TRUE(firstGone);
    EXPECT_EQ(calls, 0);
}

TEST(HTTPConnectionQueue, CancelCompletesASendingRequestOnce)
{
    HTTPConnection connection;
    auto* request = new HTTPRequest("https://h/p", 1);
    request->TryAddRef();
    int calls = 0;
    request->SetCallback([&](HTTPRequest* r) {
        ++calls;
        EXPECT_EQ(r->status, HTTPRequest::Cancelled);
        EXPECT_EQ(r->code, 0);
    });
    EXPECT_FALSE(connection.Cancel(request));
    ASSERT_TRUE(connection.Send(request));
    EXPECT_TRUE(connection.Cancel(request));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(connection.Cancel(request));
    // The transfer that ends afterwards finds the request claimed and must not complete it again.
    EXPECT_FALSE(request->ClaimCompletion());
    EXPECT_EQ(request->GetRefCount(), 1);
    request->Release();
}

TEST(HTTPConnectionQueue, CompletionDeletesTheSpoolFile)
{
    TempFolder folder;
    HTTPConnection connection;
    auto* request = new HTTPRequest("https://h/p", 0);
    request->spoolFile = folder.Write("http_post_01.body", "body");
    ASSERT_TRUE(connection.Send(request));
    connection.Complete(request, HTTPRequest::Failed, 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "http_post_01.body"));
}

TEST(HTTPConnectionQueue, RewriteRulesApplyTheFirstMatchOnce)
{
    struct Case {
        std::vector<RewriteRule> rules;
        const char* url;
        const char* rewritten;
        bool applied;
    };
    const Case cases[] = {
        { {}, "https://a/x", "https://a/x", false },
        { { { "", "pre-" } }, "https://a/x", "pre-https://a/x", true },
        { { { "a", "b" }, { "x", "y" } }, "https://a/a/x", "https://b/a/x", true },
        { { { "zz", "b" }, { "x", "y" } }, "https://a/x/x", "https://a/y/x", true },
        { { { "a", "b" }, { "a", "c" } }, "https://a/", "https://c/", true }, // the same find text replaces
    };
    for (const Case& c : cases) {
        HTTPConnection connection;
        for (const RewriteRule& rule : c.rules)
            connection.AddRewriteRule(rule.find, rule.replacement);
        std::string url = c.url;
        EXPECT_EQ(connection.RewriteUrl(url), c.applied) << c.url;
        EXPECT_EQ(url, c.rewritten);
    }

    HTTPConnection connection;
    connection.AddRewriteRule("old", "new");
    auto* request = new HTTPRequest("https://old/p", 1);
    ASSERT_TRUE(connection.Send(request));
    EXPECT_EQ(request->GetUrl(), "https://new/p");
}

TEST(HTTPConnectionQueue, ResponseSettersStoreWhatTheKindHolds)
{
    HTTPConnection connection;
    HTTPRequest request("https://h/p", 1);

    connection.SetTextResponse(&request, "hello");
    EXPECT_EQ(request.responseKind, HTTPRequest::TextResponse);
    EXPECT_EQ(request.responseLength, 5);
    ASSERT_EQ(request.response.size(), 6u);
    EXPECT_EQ(request.response[5], 0);
    EXPECT_EQ(request.ResponseText(), "hello");

    const uint8_t pixels[2 * 2 * 4] = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 };
    connection.SetImageResponse(&request, pixels, 2, 2, 2);
    EXPECT_EQ(request.responseKind, HTTPRequest::ImageResponse);
    EXPECT_EQ(request.responseLength, 16);
    EXPECT_EQ(request.response.back(), 16);
    connection.SetImageResponse(&request, pixels, 2, 1, 1);
    EXPECT_EQ(request.responseLength, 6);
    connection.SetImageResponse(&request, pixels, 2, 2, 3);
    EXPECT_EQ(request.imageWidth, 2);
    EXPECT_EQ(request.pixelType, 3);
    EXPECT_EQ(request.responseLength, 0);
    EXPECT_TRUE(request.response.empty());

    const char bytes[3] = { 'a', '\0', 'b' };
    connection.SetBinaryResponse(&request, bytes, 3);
    EXPECT_EQ(request.responseKind, HTTPRequest::BinaryResponse);
    EXPECT_EQ(request.responseLength, 3);
    EXPECT_EQ(request.ResponseText(), std::string_view(bytes, 3));
    EXPECT_EQ(request.imageWidth, 0);
}
