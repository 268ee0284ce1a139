#pragma once
// The user's social-network identity: the login state, the own profile and the friend list, kept in a
// profile cache file, with UI messages 36, 37 and 38 telling the screens of changes. The requests to the
// network are the implementation's (FBFriendFetcherImp).
//
// Reply handlers on the worker thread change the friend list under the fetcher's lock; screens read
// it on the main thread under the same lock (FriendAt, FindFriend).

#include "net/FriendInfo.h"

#include "Plinth/base/cslock.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class TreeNode;

constexpr int EventSocialStateChanged = 36; // a: the new state
constexpr int EventSocialLoginFinished = 37; // a: 1 success, 0 failure
constexpr int EventFriendsLoaded = 38;

class FBFriendFetcher {
public:
    enum State : int { LoggedOut = 0, LoggingIn = 1, LoggedIn = 2, LoginFailed = 3 };

    // The new fetcher becomes the process-wide one.
    FBFriendFetcher();
    virtual ~FBFriendFetcher();
    FBFriendFetcher(const FBFriendFetcher&) = delete;
    FBFriendFetcher& operator=(const FBFriendFetcher&) = delete;

    static FBFriendFetcher* Current();

    virtual std::string GetServiceName() const = 0;
    virtual void Login() = 0;
    virtual void Logout() = 0;
    virtual void RequestProfile() = 0;
    virtual void RequestFriends() = 0;
    // story: name, link, picture, (not sent), caption, description.
    virtual bool PostFeed(const std::vector<std::string>& story, const std::string& targetId) = 0;
    virtual int GetState() const { return m_state; }
    virtual bool GetAccessToken(std::string& token) const = 0;
    virtual bool IsProfilePending() const = 0;
    virtual bool IsFriendsPending() const = 0;
    virtual bool AreFriendsLoaded() const { return m_friendsLoaded; }
    // Writes (save) or reads "me" and "friends" of the cache document.
    virtual void Serialize(TreeNode& document, bool save);
    // Stores the state (0 also forgets the own id and name) and posts message 36.
    virtual void SetState(int state);
    virtual void OnLoginFinished(bool success);
    virtual void OnFriendsLoaded(bool success);
    virtual void OnFeedPosted(bool) { }

    // The fetcher owns the record from then on.
    void AddFriend(std::unique_ptr<FriendInfo> record);
    void ClearFriends();
    int FriendCount();
    // A copy of the friend at the index; false past the end.
    bool FriendAt(int index, FriendInfo& out);
    // The own profile when its id matches, else the first friend with the id; null for an empty id.
    // Valid while the caller holds GetLock().
    FriendInfo* FindFriend(const std::string& id);
    CS_Lock& GetLock() { return m_lock; }

    // The cache file: a file of that name in the download cache folder.
    bool LoadProfileCache(const std::string& fileName);
    bool SaveProfileCache();

    FriendInfo me;

protected:
    std::atomic<int> m_state { LoggedOut };
    std::atomic<bool> m_friendsLoaded { false };

private:
    std::vector<std::unique_ptr<FriendInfo>> m_friends;
    std::string m_cachePath;
    CS_Lock m_lock;
};
