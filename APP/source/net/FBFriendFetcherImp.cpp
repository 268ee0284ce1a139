/*
 * Runs sign-in, the friend list and feed posts as asynchronous requests that carry the token in a
 * header. Login moves the state to LoggingIn and asks for the profile; the reply moves it on to
 * LoggedIn or LoginFailed. The friend list arrives in pages, where a reply merges its records and
 * sends the request for the next page until no link is left. The static handlers look up the
 * current fetcher when the reply comes, so a reply that outlives its fetcher does nothing. The
 * token has its own lock, apart from the one on the friend list.
 */
#include "net/FBFriendFetcherImp.h"

#include "net/HTTPConnection.h"
#include "net/HTTPConnectionImp.h"
#include "net/HTTPRequest.h"
#include "shell/Configuration.h"
#include "shell/PasswordStore.h"
#include "shell/ServiceUrl.h"
#include "shell/UiMessagePost.h"
#include "shell/UrlPolicy.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"

#include <cctype>
#include <memory>

namespace {

constexpr int EventBusyIndicator = 361;
// The password store's key of the token.
constexpr const char* TokenKey = "facebook access token";

std::string ValueOf(TreeNode& node, const char* name)
{
    const TreeNode* child = node.FindChild(name);
    return child ? child->value : std::string();
}

// "picture" → "data" → "url".
std::string PictureUrl(TreeNode& node)
{
    TreeNode* picture = node.FindChild("picture");
    TreeNode* data = picture ? picture->FindChild("data") : nullptr;
    return data ? ValueOf(*data, "url") : std::string();
}

// A value missing from the reply empties its text, while email, gender and cachedPictureUrl stay
// as they are. A new pictureUrl therefore differs from the cached one, by which LoadPicture
// notices the change.
void Fill(FriendInfo& record, TreeNode& node)
{
    record.id = ValueOf(node, "id");
    record.name = ValueOf(node, "name");
    record.birthday = ValueOf(node, "birthday");
    record.pictureUrl = PictureUrl(node);
}

// The reply as a document; false for a failed request or a reply that is not JSON.
bool ParseReply(HTTPRequest* request, TreeNode& root)
{
    if (request->status != HTTPRequest::Succeeded)
        return false;
    return JsonDocument(&root).ParseObject(std::string(request->ResponseText()));
}

// "scheme://host[:port]" of a URL, lower-cased; empty without one.
std::string Origin(const std::string& url)
{
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos)
        return {};
    // The search starts behind "://", whose slashes would otherwise end the origin: with "https"
    // at index 5 + 3 = 8. When nothing is found, substr takes the whole URL.
    const size_t end = url.find_first_of("/?#", scheme + 3);
    std::string origin = url.substr(0, end);
    for (char& c : origin)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return origin;
}

// A reply's link to the next page, followed only on the Graph API's own origin (the token goes with
// it) and without an "access_token" parameter of its own; empty when it must not be followed.
std::string NextPageUrl(const std::string& link)
{
    const std::string origin = Origin(GetGraphApiBaseUrl());
    if (link.empty() || origin.empty() || Origin(link) != origin || !IsUrlAllowed(link))
        return {};
    const size_t query = link.find('?');
    if (query == std::string::npos)
        return link;
    std::string kept;
    size_t start = query + 1;
    // Copies the parameters one by one: "limit=25&access_token=abc&after=x" becomes
    // "limit=25&after=x". The last pair ends at link.size(), which puts start one past it and ends
    // the loop. If no pair is kept, the "?" goes too.
    while (start <= link.size()) {
        size_t end = link.find('&', start);
        if (end == std::string::npos)
            end = link.size();
        const std::string pair = link.substr(start, end - start);
        if (!pair.empty() && !pair.starts_with("access_token=") && pair != "access_token")
            kept += (kept.empty() ? "" : "&") + pair;
        start = end + 1;
    }
    return link.substr(0, query) + (kept.empty() ? "" : "?" + kept);
}

FBFriendFetcherImp* CurrentImp()
{
    return dynamic_cast<FBFriendFetcherImp*>(FBFriendFetcher::Current());
}

std::unique_ptr<FBFriendFetcher> g_fetcher;

} // namespace

// The connection is borrowed, not owned. With a null one the requests return without sending.
FBFriendFetcherImp::FBFriendFetcherImp(HTTPConnection* connection)
    : m_connection(connection)
{
}

FBFriendFetcherImp::~FBFriendFetcherImp() = default;

void FBFriendFetcherImp::Login()
{
    PostCurrentUiMessage(EventBusyIndicator, 0, 0);
    std::string token;
    {
        // The lock covers just the copy; AddToken takes it again further down, in RequestProfile.
        CS_AutoLock guard(m_tokenLock);
        token = m_accessToken;
    }
    if (GetState() == LoggedIn || token.empty())
        return;
    SetState(LoggingIn);
    // A flag left over from an earlier request would make RequestProfile return without sending,
    // and the state would stay at LoggingIn.
    m_profilePending = false;
    ClearFriends();
    RequestProfile();
}

void FBFriendFetcherImp::Logout()
{
    // The token stays in memory, so a later Login can use it again; GetAccessToken refuses it
    // while the state is not LoggedIn.
    SetState(LoggedOut);
    m_profilePending = false;
}

HTTPRequest* FBFriendFetcherImp::NewRequest(const std::string& path, bool get) const
{
    return new HTTPRequest(JoinServiceUrl(GetGraphApiBaseUrl(), path), get ? 1 : 0);
}

void FBFriendFetcherImp::AddToken(HTTPRequest& request) const
{
    // In a header, never in the URL: URLs end up in logs and caches.
    CS_AutoLock guard(m_tokenLock);
    request.headers = "Authorization:Bearer " + m_accessToken;
}

void FBFriendFetcherImp::RequestProfile()
{
    if (m_profilePending || !m_connection)
        return;
    HTTPRequest* request = NewRequest("me", true);
    request->SetParam("fields", "id,name,picture");
    AddToken(*request);
    request->SetCallback(&FBFriendFetcherImp::OnProfileReply);
    // Set before Send, because the reply may come on the worker thread before Send returns; set
    // afterwards, the flag could stay true with no request under way.
    m_profilePending = true;
    if (!m_connection->Send(request)) {
        m_profilePending = false;
        request->Release();
    }
}

void FBFriendFetcherImp::RequestFriends()
{
    if (m_friendsPending || !m_connection)
        return;
    HTTPRequest* request = NewRequest("me/friends", true);
    request->SetParam("fields", "id,name,picture,birthday");
    AddToken(*request);
    SendFriendsRequest(request);
}

// Used for the first page and for the following ones. It takes over the request: after a refusal
// the request has been released here, and the caller must not touch it.
bool FBFriendFetcherImp::SendFriendsRequest(HTTPRequest* request)
{
    request->SetCallback(&FBFriendFetcherImp::OnFriendsReply);
    m_friendsPending = true;
    if (m_connection && m_connection->Send(request))
        return true;
    m_friendsPending = false;
    request->Release();
    return false;
}

bool FBFriendFetcherImp::PostFeed(const std::vector<std::string>& story, const std::string& targetId)
{
    if (!m_connection)
        return false;
    // A story with fewer than six entries gives empty texts for the missing ones instead of
    // reading past the end.
    auto item = [&](size_t index) { return index < story.size() ? story[index] : std::string(); };
    HTTPRequest* request = NewRequest("me/feed", false);
    request->SetParam("link", item(1));
    request->SetParam("picture", item(2));
    request->SetParam("name", item(0));
    request->SetParam("caption", item(4));
    request->SetParam("description", item(5));
    if (!targetId.empty())
        request->SetParam("to", targetId);
    AddToken(*request);
    request->SetCallback(&FBFriendFetcherImp::OnFeedReply);
    if (m_connection->Send(request))
        return true;
    request->Release();
    return false;
}

bool FBFriendFetcherImp::GetAccessToken(std::string& token) const
{
    CS_AutoLock guard(m_tokenLock);
    if (GetState() != LoggedIn || m_accessToken.empty())
        return false;
    token = m_accessToken;
    return true;
}

void FBFriendFetcherImp::SetAccessToken(const std::string& token)
{
    CS_AutoLock guard(m_tokenLock);
    m_accessToken = token;
}

void FBFriendFetcherImp::Serialize(TreeNode& document, bool save)
{
    // The base has released the friend list's lock by the time the token's is taken, so the two
    // are not held together here.
    FBFriendFetcher::Serialize(document, save);
    CS_AutoLock guard(m_tokenLock);
    if (save) {
        // An empty token removes the stored one, so the store follows what is in memory.
        if (m_accessToken.empty())
            GetPasswordStore().Erase(TokenKey);
        else
            GetPasswordStore().Store(TokenKey, m_accessToken);
        return;
    }
    // A cache file of an earlier version may still hold the token: it moves to the store with the
    // next save, which writes the file without it.
    if (const TreeNode* token = document.FindChild("access_token"))
        m_accessToken = token->value;
    else
        GetPasswordStore().Lookup(TokenKey, m_accessToken);
}

void FBFriendFetcherImp::OnProfileReply(HTTPRequest* request)
{
    FBFriendFetcherImp* fetcher = CurrentImp();
    if (!fetcher)
        return;
    fetcher->m_profilePending = false;
    TreeNode root;
    // A reply can be valid JSON and still carry no profile, so the login counts as done only with
    // both an id and a name.
    if (ParseReply(request, root) && !ValueOf(root, "id").empty() && !ValueOf(root, "name").empty()) {
        // Only a login in progress changes the state; a reply that comes after Logout leaves it at
        // LoggedOut.
        if (fetcher->GetState() == LoggingIn)
            fetcher->SetState(LoggedIn);
        {
            CS_AutoLock guard(fetcher->GetLock());
            Fill(fetcher->me, root);
        }
        fetcher->SaveProfileCache();
        fetcher->OnLoginFinished(true);
        return;
    }
    if (fetcher->GetState() == LoggingIn)
        fetcher->SetState(LoginFailed);
    fetcher->OnLoginFinished(false);
}

void FBFriendFetcherImp::OnFriendsReply(HTTPRequest* request)
{
    FBFriendFetcherImp* fetcher = CurrentImp();
    if (!fetcher)
        return;
    fetcher->m_friendsPending = false;
    TreeNode root;
    if (!ParseReply(request, root)) {
        // Friends from earlier pages stay in the list, but they are not saved here and no message
        // 38 is posted.
        fetcher->OnFriendsLoaded(false);
        return;
    }
    // Lookups in the loop go to the item and not to root, whose search FindNext continues.
    for (TreeNode* item = root.FindChild("data"); item; item = root.FindNext()) {
        const std::string id = ValueOf(*item, "id");
        if (id.empty() || ValueOf(*item, "name").empty())
            continue;
        // Held from the search to Fill, so that no other thread can destroy the record in between.
        // FindFriend and AddFriend enter the same lock again.
        CS_AutoLock guard(fetcher->GetLock());
        // A known id updates its record in place, so a repeated request makes no duplicates and a
        // picture already held survives.
        FriendInfo* record = fetcher->FindFriend(id);
        if (!record) {
            auto added = std::make_unique<FriendInfo>();
            record = added.get();
            fetcher->AddFriend(std::move(added));
        }
        Fill(*record, *item);
    }
    TreeNode* paging = root.FindChild("paging");
    const std::string next = paging ? NextPageUrl(ValueOf(*paging, "next")) : std::string();
    if (!next.empty()) {
        auto* page = new HTTPRequest(next, 1);
        fetcher->AddToken(*page);
        // While another page is on its way, saving and the message wait for the last one. If the
        // page is refused, the list ends with what has arrived.
        if (fetcher->SendFriendsRequest(page))
            return;
    }
    fetcher->SaveProfileCache();
    fetcher->OnFriendsLoaded(true);
}

void FBFriendFetcherImp::OnFeedReply(HTTPRequest* request)
{
    FBFriendFetcherImp* fetcher = CurrentImp();
    if (!fetcher)
        return;
    TreeNode root;
    fetcher->OnFeedPosted(ParseReply(request, root));
}

FBFriendFetcher* GetFriendFetcher(const std::string& service)
{
    const std::string name = service.empty() ? "facebook" : service;
    if (g_fetcher && g_fetcher->GetServiceName() == name)
        return g_fetcher.get();
    // Asking for a different service destroys the present fetcher, even when the answer is then
    // null; pointers from earlier calls are no longer valid.
    g_fetcher.reset();
    if (name != "facebook")
        return nullptr;
    g_fetcher = std::make_unique<FBFriendFetcherImp>(GetSharedHTTPConnection());
    // The result is ignored: a missing cache file just means starting with an empty profile and
    // list.
    g_fetcher->LoadProfileCache("fb_profile.xml");
    return g_fetcher.get();
}

void ReleaseFriendFetcher()
{
    g_fetcher.reset();
}
