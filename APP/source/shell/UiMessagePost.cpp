// The registry of the windows' screen managers and the posting of UI messages to them.
#include "shell/UiMessagePost.h"

#include "Plinth/base/cslock.h"
#include "Plinth/ui/UIManager.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace {

// The manager is not owned; it must be unregistered before it is destroyed, or later posts would
// use a dangling pointer.
struct Target {
    UIManager* manager;
    int windowId;
};

// Lives from static initialisation to exit; lock order: this lock, then a manager's list lock.
struct Registry {
    CS_Lock lock;
    std::vector<Target> targets;
    // Incremented before use, so ids start at 1 and an unregistered window's id is not handed out
    // again. Zero and negative values stay free for other meanings.
    int counter { 0 };
};

Registry& TheRegistry()
{
    // Built on first use, so a registration made during another file's static initialisation still
    // finds it ready.
    static Registry registry;
    return registry;
}

std::atomic<UiMessageSink> g_sink { nullptr };
std::atomic<UiTextMessageSink> g_textSink { nullptr };
std::atomic<UiReplySink> g_replySink { nullptr };
// -1 means that no window is current.
std::atomic<int> g_currentWindowId { -1 };

// Posts to the window with the id, or to all of them when the id is negative. The registry lock is
// held throughout, so a manager cannot be unregistered between being found and being posted to.
template <typename Post>
void PostToWindows(int windowId, Post&& post)
{
    Registry& registry = TheRegistry();
    CS_AutoLock guard(registry.lock);
    // Re-read the end after each post: nothing here may assume the list kept its length.
    for (std::size_t i = 0; i < registry.targets.size(); ++i) {
        // A copy, because a reference into the vector would not survive a change of the list.
        const Target target = registry.targets[i];
        if (windowId < 0 || target.windowId == windowId)
            post(*target.manager);
    }
}

} // namespace

int RegisterUiMessageTarget(UIManager& manager)
{
    Registry& registry = TheRegistry();
    CS_AutoLock guard(registry.lock);
    const int windowId = ++registry.counter;
    registry.targets.push_back({ &manager, windowId });
    return windowId;
}

void UnregisterUiMessageTarget(UIManager& manager)
{
    int windowId = -1;
    {
        Registry& registry = TheRegistry();
        CS_AutoLock guard(registry.lock);
        auto it = std::find_if(registry.targets.begin(), registry.targets.end(),
            [&](const Target& target) { return target.manager == &manager; });
        if (it == registry.targets.end())
            return;
        windowId = it->windowId;
        registry.targets.erase(it);
    }
    // Clears the current window only if it is still this one; an exchange that fails leaves
    // another window's id in place.
    g_currentWindowId.compare_exchange_strong(windowId, -1);
}

// The lock is released on return, so the pointer is good only while the caller knows that the
// window stays registered.
UIManager* FindUiMessageTarget(int windowId)
{
    Registry& registry = TheRegistry();
    CS_AutoLock guard(registry.lock);
    for (const Target& target : registry.targets) {
        if (target.windowId == windowId)
            return target.manager;
    }
    return nullptr;
}

void BroadcastUiMessage(int id, intptr_t a, intptr_t b, int windowId, void* target)
{
    // The sink runs on the calling thread before the registry lock is taken, and is called even if
    // no window matches.
    if (UiMessageSink sink = g_sink.load())
        sink(id, a, b, windowId, false);
    PostToWindows(windowId,
        [&](UIManager& manager) { manager.PostMessage(id, a, b, static_cast<UI*>(target)); });
}

void BroadcastUiReply(int id, intptr_t a, intptr_t b, int windowId, std::string tag, std::string body)
{
    // The reply sink replaces the general one, so a reply is reported once. It receives the tag
    // but not the body, and the general sink receives neither.
    if (UiReplySink replySink = g_replySink.load())
        replySink(id, a, b, windowId, tag);
    else if (UiMessageSink sink = g_sink.load())
        sink(id, a, b, windowId, false);
    // Tag and body are copied into a message for each window; moving them would leave the second
    // window with empty texts.
    PostToWindows(windowId, [&](UIManager& manager) { manager.PostMessage({ id, a, b, nullptr, tag, body }); });
}

void PostCurrentUiMessage(int id, intptr_t a, intptr_t b)
{
    // The sink is told even when no window is current; -1 and true set this call apart from a
    // broadcast.
    if (UiMessageSink sink = g_sink.load())
        sink(id, a, b, -1, true);
    const int windowId = g_currentWindowId.load();
    // This test is essential: PostToWindows would take -1 as every window.
    if (windowId > 0)
        PostToWindows(windowId, [&](UIManager& manager) { manager.PostMessage(id, a, b); });
}

void BroadcastUiTextMessage(int id, std::string text, intptr_t b, int windowId)
{
    if (UiTextMessageSink sink = g_textSink.load())
        sink(id, text, b, windowId);
    // The text is copied for each window and only the finished message is moved.
    PostToWindows(windowId, [&](UIManager& manager) {
        UiMessage message;
        message.id = id;
        message.param2 = b;
        message.text = text;
        manager.PostMessage(std::move(message));
    });
}

// Storing null switches the sink off, as the posting functions test the pointer they load.
void SetUiMessageSink(UiMessageSink sink)
{
    g_sink.store(sink);
}

void SetUiTextMessageSink(UiTextMessageSink sink)
{
    g_textSink.store(sink);
}

void SetUiReplySink(UiReplySink sink)
{
    g_replySink.store(sink);
}

void SetCurrentUiWindowId(int windowId)
{
    // The id is not checked against the registry; an unknown one makes PostCurrentUiMessage reach
    // no window.
    g_currentWindowId.store(windowId);
}

int CurrentUiWindowId()
{
    return g_currentWindowId.load();
}
