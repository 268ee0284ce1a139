#pragma once
// The friend fetcher over the social network's Graph API ("me", "me/friends", "me/feed" below the
// configured base), sent on the shared HTTP connection. The access token is a secret: it lives in the
// password store, never in the profile cache file or a log.

#include "net/FBFriendFetcher.h"

#include <atomic>
#include <string>

class HTTPConnection;
class HTTPRequest;

class FBFriendFetcherImp : public FBFriendFetcher {
public:
    explicit FBFriendFetcherImp(HTTPConnection* connection);
    ~FBFriendFetcherImp() override;

    std::string GetServiceName() const override { return "facebook"; }
    // Asks for the own profile with the token it has (busy indicator off first).
    void Login() override;
    void Logout() override;
    void RequestProfile() override;
    void RequestFriends() override;
    bool PostFeed(const std::vector<std::string>& story, const std::string& targetId) override;
    bool GetAccessToken(std::string& token) const override;
    bool IsProfilePending() const override { return m_profilePending; }
    bool IsFriendsPending() const override { return m_friendsPending; }
    // The base's "me" and "friends", and the token to or from the password store.
    void Serialize(TreeNode& document, bool save) override;

    // The token the network gave at sign-in.
    void SetAccessToken(const std::string& token);

    // Reply handlers (worker thread); they act on the process-wide fetcher, and on nothing without one.
    static void OnProfileReply(HTTPRequest* request);
    static void OnFriendsReply(HTTPRequest* request);
    static void OnFeedReply(HTTPRequest* request);

private:
    HTTPRequest* NewRequest(const std::string& path, bool get) const;
    void AddToken(HTTPRequest& request) const;
    // Sends a page of the friend list; false when the connection refused it.
    bool SendFriendsRequest(HTTPRequest* request);

    mutable CS_Lock m_tokenLock;
    std::string m_accessToken;
    std::atomic<bool> m_profilePending { false };
    std::atomic<bool> m_friendsPending { false };
    HTTPConnection* m_connection { nullptr };
};

// The process-wide fetcher of the service ("" is "facebook"), made on first use with the shared
// connection and its profile cache "fb_profile.xml"; null for another service.
FBFriendFetcher* GetFriendFetcher(const std::string& service);
// Destroys the process-wide fetcher, if any (the shutdown's last use of the shared connection).
void ReleaseFriendFetcher();
