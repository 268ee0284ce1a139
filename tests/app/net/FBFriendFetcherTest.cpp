// The friend fetcher: sign-in, the friend list page by page and feed posts against the simulated Graph
// API; reply handling with crafted replies; the profile cache and where the token lives.
#include "net/FBFriendFetcherImp.h"
#include "net/HTTPConnectionImp.h"
#include "net/HTTPRequest.h"
#include "net/ImageDownloadCache.h"
#include "shell/asynctask.h"
#include "shell/PasswordStore.h"
#include "shell/Settings.h"
#include "shell/UiMessagePost.h"
#include "tests/support/AnswerWait.h"
#include "tests/support/SimulatorProcess.h"

#include "tests/app/data/RecordingConnection.h"
#include "tests/support/TempFolder.h"

#include "Plinth/display/Bitmap.h"
#include "Plinth/display/ImageCache.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

std::mutex g_lock;
std::vector<std::pair<int, intptr_t>> g_messages;

void Record(int id, intptr_t a, intptr_t, int, bool current)
{
    if (!current)
        return;
    std::lock_guard guard(g_lock);
    g_messages.emplace_back(id, a);
}

std::vector<std::pair<int, intptr_t>> Messages()
{
    std::lock_guard guard(g_lock);
    return g_messages;
}

class FriendFetcher : public testing::Test {
protected:
    void SetUp() override
    {
        SetPasswordStore(&store);
        SetUiMessageSink(&Record);
        SetImageDownloadConnection(nullptr, folder.Path().string());
        std::lock_guard guard(g_lock);
        g_messages.clear();
    }
    void TearDown() override
    {
        SetUiMessageSink(nullptr);
        SetPasswordStore(nullptr);
        SetImageDownloadConnection(nullptr, {});
    }

    // A completed request carrying the reply text, as the transport hands it to a handler.
    static HTTPRequest* Reply(const std::string& url, int status, const std::string& json)
    {
        auto* request = new HTTPRequest(url, 1);
        HTTPConnection connection;
        if (!json.empty())
            connection.SetBinaryResponse(request, json.data(), static_cast<int64_t>(json.size()));
        request->status = status;
        request->code = status == HTTPRequest::Succeeded ? 200 : 500;
        return request;
    }

    SessionPasswordStore store;
    TempFolder folder;
};

class FriendFetcherOnline : public FriendFetcher {
protected:
    void SetUp() override
    {
        FriendFetcher::SetUp();
        ASSERT_TRUE(sim.IsReady());
        Settings::Instance().Set("tls.ca_file", sim.CaFile());
        Settings::Instance().Set("service.graph.base", sim.Https("/graph/"));
        ASSERT_TRUE(scheduler.Start(1));
    }
    void TearDown() override
    {
        scheduler.Stop();
        Settings::Instance().Set("tls.ca_file", "");
        Settings::Instance().Set("service.graph.base", "");
        FriendFetcher::TearDown();
    }

    template <typename Condition> bool WaitFor(Condition condition)
    {
        return testwait::PollUntil(condition, std::chrono::milliseconds(5));
    }
    bool Heard(int id, intptr_t a)
    {
        return WaitFor([&] {
            for (const auto& [heard, argument] : Messages()) {
                if (heard == id && argument == a)
                    return true;
            }
            return false;
        });
    }
    // The simulator's control reply, parsed.
    TreeNode Control(const std::string& what)
    {
        auto* request = new HTTPRequest(sim.Https("/_sim/" + what), 1);
        std::mutex lock;
        std::condition_variable done;
        std::string text;
        bool finished = false;
        request->SetCallback([&](HTTPRequest* r) {
            std::lock_guard guard(lock);
            text = std::string(r->ResponseText());
            finished = true;
            done.notify_all();
        });
        TreeNode root;
        if (!connection.Send(request))
            return root;
        std::unique_lock guard(lock);
        done.wait_for(guard, std::chrono::seconds(10), [&] { return finished; });
        JsonDocument(&root).ParseObject("{\"reply\":" + text + "}");
        return root;
    }

    SimulatorProcess sim;
    TaskScheduler scheduler;
    HTTPConnectionImp connection { &scheduler };
};

} // namespace

TEST_F(FriendFetcherOnline, SignsInLoadsEveryPageOfFriendsAndPostsToTheFeed)
{
    FBFriendFetcherImp fetcher(&connection);
    fetcher.SetAccessToken("graph-demo-token");
    std::string token;
    fetcher.SetState(FBFriendFetcher::LoggingIn);
    EXPECT_FALSE(fetcher.GetAccessToken(token)); // not while signing in
    fetcher.SetState(FBFriendFetcher::LoggedOut);
    {
        std::lock_guard guard(g_lock);
        g_messages.clear();
    }

    fetcher.Login();
    EXPECT_EQ(fetcher.GetState(), FBFriendFetcher::LoggingIn);
    ASSERT_TRUE(Heard(EventSocialLoginFinished, 1));
    EXPECT_EQ(fetcher.GetState(), FBFriendFetcher::LoggedIn);
    EXPECT_FALSE(fetcher.IsProfilePending());
    ASSERT_TRUE(fetcher.GetAccessToken(token));
    EXPECT_EQ(token, "graph-demo-token");
    {
        CS_AutoLock guard(fetcher.GetLock());
        EXPECT_EQ(fetcher.me.id, "100001");
        EXPECT_EQ(fetcher.me.name, "Demo User");
        EXPECT_TRUE(fetcher.me.pictureUrl.ends_with("/graph/100001/picture")) << fetcher.me.pictureUrl;
    }
    EXPECT_EQ(Messages().front(), std::make_pair(361, intptr_t(0)));
    EXPECT_EQ(Messages()[1], std::make_pair(EventSocialStateChanged, intptr_t(1)));
    EXPECT_EQ(Messages()[2], std::make_pair(EventSocialStateChanged, intptr_t(2)));

    fetcher.RequestFriends();
    EXPECT_TRUE(fetcher.IsFriendsPending());
    fetcher.RequestFriends(); // nothing while pending
    ASSERT_TRUE(Heard(EventFriendsLoaded, 0));
    EXPECT_TRUE(WaitFor([&] { return !fetcher.IsFriendsPending(); }));
    EXPECT_TRUE(fetcher.AreFriendsLoaded());
    ASSERT_EQ(fetcher.FriendCount(), 7);
    FriendInfo last;
    ASSERT_TRUE(fetcher.FriendAt(6, last));
    EXPECT_EQ(last.name, "Tsai An");
    EXPECT_FALSE(last.birthday.empty());
    int loaded = 0;
    for (const auto& [id, argument] : Messages())
        loaded += id == EventFriendsLoaded;
    EXPECT_EQ(loaded, 1);
    int pages = 0;
    TreeNode log = Control("log?kind=http");
    TreeNode* entries = log.FindChild("reply");
    for (TreeNode* entry = entries; entry; entry = log.FindNext()) {
        TreeNode* path = entry->FindChild("path");
        pages += path && path->value.ends_with("/graph/me/friends");
        // The token travels in a header only, never in the URL.
        TreeNode* query = entry->FindChild("query");
        EXPECT_EQ(query ? query->FindChild("access_token") : nullptr, nullptr);
        TreeNode* headers = entry->FindChild("headers");
        TreeNode* authorization = headers ? headers->FindChild("Authorization") : nullptr;
        ASSERT_NE(authorization, nullptr);
        EXPECT_EQ(authorization->value, "Bearer ***");
    }
    EXPECT_EQ(pages, 3);

    EXPECT_TRUE(fetcher.PostFeed({ "Title", "https://example.org/a", "https://example.org/p.jpg", "unused", "Cap", "Desc" }, ""));
    EXPECT_TRUE(fetcher.PostFeed({ "To a friend", "https://example.org/b", "", "", "", "" }, "100002"));
    ASSERT_TRUE(WaitFor([&] {
        TreeNode state = Control("state");
        TreeNode* reply = state.FindChild("reply");
        TreeNode* graph = reply ? reply->FindChild("graph") : nullptr;
        int posts = 0;
        for (TreeNode* post = graph ? graph->FindChild("posts") : nullptr; post; post = graph->FindNext())
            posts += !post->children.empty();
        return posts == 2;
    }));
    TreeNode state = Control("state");
    TreeNode* graph = state.FindChild("reply")->FindChild("graph");
    TreeNode* first = graph->FindChild("posts");
    EXPECT_EQ(first->FindChild("to"), nullptr); // no target: no "to" at all
    EXPECT_EQ(first->FindChild("name")->value, "Title");
    EXPECT_EQ(first->FindChild("caption")->value, "Cap");
    TreeNode* second = graph->FindNext();
    ASSERT_NE(second->FindChild("to"), nullptr);
    EXPECT_EQ(second->FindChild("to")->value, "100002");

    fetcher.Logout();
    EXPECT_EQ(fetcher.GetState(), FBFriendFetcher::LoggedOut);
    EXPECT_EQ(fetcher.FindFriend("100001"), nullptr); // the own id is forgotten
    EXPECT_FALSE(fetcher.GetAccessToken(token));
}

TEST_F(FriendFetcherOnline, AProfilePictureIsDownloadedOnceAndFittedToTheMask)
{
    SetImageDownloadConnection(&connection, folder.Path().string());
    ImageCache cache;
    ImageCache::SetCurrent(&cache);
    FBFriendFetcherImp fetcher(&connection);
    FriendInfo person;
    EXPECT_FALSE(person.LoadPicture()); // no id
    person.id = "100003";
    person.pictureUrl = "https://elsewhere.invalid/unused.jpg"; // the Graph address is used instead
    EXPECT_FALSE(person.LoadPicture()); // the download starts
    ASSERT_TRUE(WaitFor([&] { return person.LoadPicture(); }));
    Bitmap* picture = person.GetPicture();
    ASSERT_NE(picture, nullptr);
    // The archive's mask is not mounted here: the picture is brought to 100 by 100.
    EXPECT_EQ(picture->GetWidth(), 100);
    EXPECT_EQ(picture->GetHeight(), 100);
    EXPECT_EQ(person.cachedPictureUrl, person.pictureUrl);
    EXPECT_TRUE(std::filesystem::exists(CacheFolderFile("fb100003.jpg")));

    // A changed address drops the picture; the cached file brings it back without a download.
    person.pictureUrl = "https://elsewhere.invalid/new.jpg";
    EXPECT_TRUE(person.LoadPicture());
    EXPECT_NE(person.GetPicture(), nullptr);

    // An id that is not plain never becomes part of a file name.
    FriendInfo odd;
    odd.id = "../../x";
    odd.LoadPicture();
    EXPECT_FALSE(std::filesystem::exists(CacheFolderFile("fb../../x.jpg")));
    odd.ReleasePicture();
    person.ReleasePicture();
    ImageCache::SetCurrent(nullptr);
}

TEST_F(FriendFetcherOnline, AWrongTokenFailsTheSignIn)
{
    FBFriendFetcherImp fetcher(&connection);
    fetcher.Login(); // without a token nothing is asked
    EXPECT_EQ(fetcher.GetState(), FBFriendFetcher::LoggedOut);
    fetcher.SetAccessToken("stale");
    fetcher.Login();
    ASSERT_TRUE(Heard(EventSocialLoginFinished, 0));
    EXPECT_EQ(fetcher.GetState(), FBFriendFetcher::LoginFailed);
}

TEST_F(FriendFetcher, RepliesAreReadByTheirRules)
{
    FBFriendFetcherImp fetcher(nullptr);
    fetcher.SetState(FBFriendFetcher::LoggingIn);
    HTTPRequest* reply = Reply("https://g/me", HTTPRequest::Succeeded, "{\"id\":\"7\"}");
    FBFriendFetcherImp::OnProfileReply(reply);
    reply->Release();
    EXPECT_EQ(fetcher.GetState(), FBFriendFetcher::LoginFailed);
    EXPECT_EQ(Messages().back(), std::make_pair(EventSocialLoginFinished, intptr_t(0)));

    fetcher.SetState(FBFriendFetcher::LoggingIn);
    reply = Reply("https://g/me", HTTPRequest::Succeeded,
        "{\"id\":\"7\",\"name\":\"Me\",\"picture\":{\"data\":{\"url\":\"https://p/7.jpg\"}}}");
    FBFriendFetcherImp::OnProfileReply(reply);
    reply->Release();
    EXPECT_EQ(fetcher.GetState(), FBFriendFetcher::LoggedIn);

    // A friend with the user's own id updates the own profile; a friend without a name is skipped; a
    // next page that cannot be sent ends the loading with what came.
    reply = Reply("https://g/me/friends", HTTPRequest::Succeeded,
        "{\"data\":[{\"id\":\"7\",\"name\":\"Me Again\",\"birthday\":\"01/01/2000\"},{\"id\":\"8\",\"name\":\"Eight\"},"
        "{\"id\":\"9\"}],\"paging\":{\"next\":\"https://g/me/friends?after=3\"}}");
    FBFriendFetcherImp::OnFriendsReply(reply);
    reply->Release();
    EXPECT_EQ(fetcher.FriendCount(), 1);
    {
        CS_AutoLock guard(fetcher.GetLock());
        EXPECT_EQ(fetcher.me.name, "Me Again");
        EXPECT_EQ(fetcher.me.birthday, "01/01/2000");
        EXPECT_EQ(fetcher.me.pictureUrl, ""); // absent values become empty
        EXPECT_EQ(fetcher.FindFriend("8")->name, "Eight");
    }
    EXPECT_TRUE(fetcher.AreFriendsLoaded());
    EXPECT_EQ(Messages().back(), std::make_pair(EventFriendsLoaded, intptr_t(0)));

    const size_t heard = Messages().size();
    reply = Reply("https://g/me/friends", HTTPRequest::Failed, "");
    FBFriendFetcherImp::OnFriendsReply(reply);
    reply->Release();
    EXPECT_EQ(Messages().size(), heard); // a failed page tells nothing
}

TEST_F(FriendFetcher, NextPagesAreFollowedOnlyOnTheGraphHostWithTheTokenInAHeader)
{
    Settings::Instance().Set("service.graph.base", "https://graph.test:8443/v1/");
    RecordingConnection connection;
    FBFriendFetcherImp fetcher(&connection);
    fetcher.SetAccessToken("tok");
    fetcher.RequestFriends();
    RefPtr<HTTPRequest> first = connection.Next();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->headers, "Authorization:Bearer tok");
    std::string ignored;
    EXPECT_FALSE(first->FindParam("access_token", ignored));
    connection.Answer(*first, "{\"data\":[]}");

    struct Case {
        const char* next;
        const char* followed; // null: the list ends with this page
    };
    const Case cases[] = {
        { "https://graph.test:8443/v1/me/friends?after=3", "https://graph.test:8443/v1/me/friends?after=3" },
        { "HTTPS://Graph.Test:8443/v1/me/friends?access_token=leak&after=6", "HTTPS://Graph.Test:8443/v1/me/friends?after=6" },
        { "https://graph.test:8443/v1/me/friends?access_token=leak", "https://graph.test:8443/v1/me/friends" },
        { "https://elsewhere.test/v1/me/friends?after=3", nullptr },
        { "https://graph.test:9443/v1/me/friends?after=3", nullptr },
        { "https://graph.test:8443@elsewhere.test/me/friends", nullptr },
        { "http://graph.test:8443/v1/me/friends?after=3", nullptr },
        { "/v1/me/friends?after=3", nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        fetcher.RequestFriends();
        RefPtr<HTTPRequest> page = connection.Next();
        ASSERT_TRUE(page);
        connection.Answer(*page, std::string("{\"data\":[{\"id\":\"5\",\"name\":\"Five\"}],\"paging\":{\"next\":\"") + c.next + "\"}}");
        RefPtr<HTTPRequest> next = connection.Next();
        if (!c.followed) {
            EXPECT_FALSE(next);
            EXPECT_FALSE(fetcher.IsFriendsPending());
            continue;
        }
        ASSERT_TRUE(next);
        EXPECT_EQ(next->url, c.followed);
        EXPECT_EQ(next->headers, "Authorization:Bearer tok");
        connection.Answer(*next, "{\"data\":[]}");
        EXPECT_FALSE(connection.Next());
    }
    EXPECT_EQ(fetcher.FriendCount(), 1);
    Settings::Instance().Set("service.graph.base", "");
}

TEST_F(FriendFetcher, TheProfileCacheKeepsPeopleAndTheTokenGoesToTheStore)
{
    {
        FBFriendFetcherImp fetcher(nullptr);
        EXPECT_FALSE(fetcher.LoadProfileCache("fb_profile.xml"));
        fetcher.SetAccessToken("secret-token");
        fetcher.me.id = "1";
        fetcher.me.name = "Me";
        fetcher.me.cachedPictureUrl = "https://p/1.jpg";
        auto friendRecord = std::make_unique<FriendInfo>();
        friendRecord->id = "2";
        friendRecord->name = "Two";
        friendRecord->email = "two@example.org";
        friendRecord->gender = "x";
        fetcher.AddFriend(std::move(friendRecord));
        ASSERT_TRUE(fetcher.SaveProfileCache());
    }
    const std::string file = TempFolder::Read(CacheFolderFile("fb_profile.xml"));
    EXPECT_EQ(file.find("secret-token"), std::string::npos);
    EXPECT_EQ(file.find("<birthday>"), std::string::npos); // empty texts are left out
    std::string stored;
    ASSERT_TRUE(store.Lookup("facebook access token", stored));
    EXPECT_EQ(stored, "secret-token");

    FBFriendFetcherImp fetcher(nullptr);
    ASSERT_TRUE(fetcher.LoadProfileCache("fb_profile.xml"));
    EXPECT_EQ(fetcher.me.pictureUrl, "https://p/1.jpg");
    FriendInfo two;
    ASSERT_TRUE(fetcher.FriendAt(0, two));
    EXPECT_EQ(two.email, "two@example.org");
    EXPECT_EQ(two.gender, "x");
    fetcher.SetState(FBFriendFetcher::LoggedIn);
    std::string token;
    ASSERT_TRUE(fetcher.GetAccessToken(token));
    EXPECT_EQ(token, "secret-token");

    // A document of any child names gives that many friends; one without "friends" keeps the list.
    TreeNode document;
    ASSERT_TRUE(document.ParseXml("<facebook><friends><a><id>5</id></a><b><name>B</name></b><friend><id>6</id></friend></friends></facebook>"));
    fetcher.Serialize(document, false);
    EXPECT_EQ(fetcher.FriendCount(), 3);
    TreeNode none;
    ASSERT_TRUE(none.ParseXml("<facebook><me><id>1</id></me></facebook>"));
    fetcher.Serialize(none, false);
    EXPECT_EQ(fetcher.FriendCount(), 3);
    {
        CS_AutoLock guard(fetcher.GetLock());
        EXPECT_EQ(fetcher.FindFriend("1"), &fetcher.me);
        EXPECT_EQ(fetcher.FindFriend(""), nullptr);
    }
}

TEST_F(FriendFetcher, OneFetcherForTheNetwork)
{
    FBFriendFetcher* fetcher = GetFriendFetcher("");
    ASSERT_NE(fetcher, nullptr);
    EXPECT_EQ(fetcher->GetServiceName(), "facebook");
    EXPECT_EQ(FBFriendFetcher::Current(), fetcher);
    EXPECT_EQ(GetFriendFetcher("facebook"), fetcher);
    EXPECT_EQ(GetFriendFetcher("other"), nullptr);
    EXPECT_EQ(FBFriendFetcher::Current(), nullptr);
}
