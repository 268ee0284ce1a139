#include "CustomUIManager.h"

#include "cslock.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace {

// Lives from static initialisation to exit; lock order: this lock, then a manager's list lock.
struct Registry {
    CS_Lock lock;
    std::vector<CustomUIManager*> managers;
    int counter { 0 };
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

std::atomic<UiMessageSink> g_sink { nullptr };
std::atomic<UiTextMessageSink> g_textSink { nullptr };
std::atomic<int> g_currentWindowId { -1 };

template <typename Post>
void PostToWindows(int windowId, Post&& post)
{
    Registry& registry = TheRegistry();
    CS_AutoLock guard(registry.lock);
    // Re-read the end after each post: nothing here may assume the list kept its length.
    for (std::size_t i = 0; i < registry.managers.size(); ++i) {
        CustomUIManager* manager = registry.managers[i];
        if (windowId < 0 || manager->GetWindowId() == windowId)
            post(*manager);
    }
}

} // namespace

CustomUIManager::CustomUIManager()
{
    Registry& registry = TheRegistry();
    CS_AutoLock guard(registry.lock);
    m_windowId = ++registry.counter;
    registry.managers.push_back(this);
}

CustomUIManager::~CustomUIManager()
{
    {
        Registry& registry = TheRegistry();
        CS_AutoLock guard(registry.lock);
        auto it = std::find(registry.managers.begin(), registry.managers.end(), this);
        if (it != registry.managers.end())
            registry.managers.erase(it);
    }
    int expected = m_windowId;
    g_currentWindowId.compare_exchange_strong(expected, -1);
}

CustomUIManager* CustomUIManager::FindByWindowId(int windowId)
{
    Registry& registry = TheRegistry();
    CS_AutoLock guard(registry.lock);
    for (CustomUIManager* manager : registry.managers) {
        if (manager->GetWindowId() == windowId)
            return manager;
    }
    return nullptr;
}

void BroadcastUiMessage(int id, intptr_t a, intptr_t b, int windowId, void* target)
{
    if (UiMessageSink sink = g_sink.load())
        sink(id, a, b, windowId, false);
    PostToWindows(windowId,
        [&](CustomUIManager& manager) { manager.PostMessage(id, a, b, static_cast<UI*>(target)); });
}

void PostCurrentUiMessage(int id, intptr_t a, intptr_t b)
{
    if (UiMessageSink sink = g_sink.load())
        sink(id, a, b, -1, true);
    const int windowId = g_currentWindowId.load();
    if (windowId > 0)
        PostToWindows(windowId, [&](CustomUIManager& manager) { manager.PostMessage(id, a, b); });
}

void BroadcastUiTextMessage(int id, std::string text, intptr_t b, int windowId)
{
    if (UiTextMessageSink sink = g_textSink.load())
        sink(id, text, b, windowId);
    PostToWindows(windowId, [&](CustomUIManager& manager) {
        UiMessage message;
        message.id = id;
        message.param2 = b;
        message.text = text;
        manager.PostMessage(std::move(message));
    });
}

void SetUiMessageSink(UiMessageSink sink)
{
    g_sink.store(sink);
}

void SetUiTextMessageSink(UiTextMessageSink sink)
{
    g_textSink.store(sink);
}

void SetCurrentUiWindowId(int windowId)
{
    g_currentWindowId.store(windowId);
}

int CurrentUiWindowId()
{
    return g_currentWindowId.load();
}
