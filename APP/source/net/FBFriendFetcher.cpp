/*
 * Keeps the login state, the own profile and the friend records, and posts a UI message when the
 * state, a login or the friend list changes. The newest fetcher registers itself in g_current,
 * where static reply handlers find it. One lock guards the texts and the list, while the state and
 * the loaded flag are atomics. The cache file is written and read through the virtual Serialize,
 * so a derived class can add its own data.
 */
#include "net/FBFriendFetcher.h"

#include "net/ImageDownloadCache.h"
#include "shell/UiMessagePost.h"

#include "Plinth/base/TreeNode.h"
#include "Plinth/display/ImageCodecs.h"

#include <atomic>

namespace {

std::atomic<FBFriendFetcher*> g_current { nullptr };

} // namespace

FBFriendFetcher::FBFriendFetcher()
{
    g_current.store(this);
}

FBFriendFetcher::~FBFriendFetcher()
{
    FBFriendFetcher* self = this;
    // Clears the pointer only if it is still this fetcher: when a second one was made since,
    // destroying the first leaves the second current.
    g_current.compare_exchange_strong(self, nullptr);
}

FBFriendFetcher* FBFriendFetcher::Current()
{
    return g_current.load();
}

void FBFriendFetcher::SetState(int state)
{
    m_state = state;
    if (state == LoggedOut) {
        CS_AutoLock guard(m_lock);
        me.id.clear();
        me.name.clear();
    }
    PostCurrentUiMessage(EventSocialStateChanged, state, 0);
}

void FBFriendFetcher::OnLoginFinished(bool success)
{
    PostCurrentUiMessage(EventSocialLoginFinished, success ? 1 : 0, 0);
}

void FBFriendFetcher::OnFriendsLoaded(bool success)
{
    if (!success)
        return;
    m_friendsLoaded = true;
    PostCurrentUiMessage(EventFriendsLoaded, 0, 0);
}

void FBFriendFetcher::AddFriend(std::unique_ptr<FriendInfo> record)
{
    CS_AutoLock guard(m_lock);
    m_friends.push_back(std::move(record));
}

void FBFriendFetcher::ClearFriends()
{
    CS_AutoLock guard(m_lock);
    m_friends.clear();
    m_friendsLoaded = false;
}

int FBFriendFetcher::FriendCount()
{
    CS_AutoLock guard(m_lock);
    return static_cast<int>(m_friends.size());
}

bool FBFriendFetcher::FriendAt(int index, FriendInfo& out)
{
    CS_AutoLock guard(m_lock);
    if (index < 0 || index >= static_cast<int>(m_friends.size()))
        return false;
    out = *m_friends[static_cast<size_t>(index)];
    return true;
}

FriendInfo* FBFriendFetcher::FindFriend(const std::string& id)
{
    // After a logout the own id is empty, so without this test an empty id would match the own
    // profile.
    if (id.empty())
        return nullptr;
    CS_AutoLock guard(m_lock);
    if (me.id == id)
        return &me;
    for (const std::unique_ptr<FriendInfo>& record : m_friends) {
        if (record->id == id)
            return record.get();
    }
    return nullptr;
}

void FBFriendFetcher::Serialize(TreeNode& document, bool save)
{
    CS_AutoLock guard(m_lock);
    if (save) {
        TreeNode mine;
        mine.name = "me";
        me.WriteAttributes(mine);
        document.children.push_back(std::move(mine));
        TreeNode* friends = document.GetOrAddChild("friends");
        for (const std::unique_ptr<FriendInfo>& record : m_friends) {
            TreeNode entry;
            entry.name = "friend";
            record->WriteAttributes(entry);
            friends->children.push_back(std::move(entry));
        }
        return;
    }
    if (TreeNode* mine = document.FindChild("me"))
        me.ReadAttributes(*mine);
    if (TreeNode* friends = document.FindChild("friends")) {
        // ClearFriends takes m_lock again, so the lock has to let its owning thread re-enter. It
        // also resets m_friendsLoaded: friends from the cache do not count as loaded. A document
        // without "friends" leaves the list as it was.
        ClearFriends();
        for (TreeNode& entry : friends->children) {
            auto record = std::make_unique<FriendInfo>();
            record->ReadAttributes(entry);
            m_friends.push_back(std::move(record));
        }
    }
}

bool FBFriendFetcher::LoadProfileCache(const std::string& fileName)
{
    // Kept even when the load fails, so that the first save knows where to create the file.
    m_cachePath = CacheFolderFile(fileName);
    TreeNode document;
    if (!document.LoadXml(m_cachePath.c_str()))
        return false;
    Serialize(document, false);
    return true;
}

bool FBFriendFetcher::SaveProfileCache()
{
    if (m_cachePath.empty())
        return false;
    TreeNode document;
    document.name = "facebook";
    Serialize(document, true);
    std::string text = "<?xml version='1.0'?>\r\n";
    document.AppendXml(text, 0);
    return ReplaceFileContents(m_cachePath, std::vector<uint8_t>(text.begin(), text.end()));
}
