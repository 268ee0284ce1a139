/*
 * Hands each message to the installed function on the caller's own thread, and drops it when none
 * is installed; the sinks and the window id are separate atomics.
 */
#include "UiMessagePost.h"

#include <atomic>

namespace {

std::atomic<UiMessageSink> g_sink { nullptr };
std::atomic<UiTextMessageSink> g_textSink { nullptr };
std::atomic<int> g_currentWindowId { -1 };

} // namespace

void BroadcastUiMessage(int id, intptr_t a, intptr_t b, int windowId, void*)
{
    // One load serves both the test and the call, so a sink cleared meanwhile cannot become null
    // between them.
    if (UiMessageSink sink = g_sink.load())
        sink(id, a, b, windowId, false);
}

void PostCurrentUiMessage(int id, intptr_t a, intptr_t b)
{
    if (UiMessageSink sink = g_sink.load())
        sink(id, a, b, -1, true);
}

void SetUiMessageSink(UiMessageSink sink)
{
    g_sink.store(sink);
}

void BroadcastUiTextMessage(int id, std::string text, intptr_t b, int windowId)
{
    if (UiTextMessageSink sink = g_textSink.load())
        sink(id, std::move(text), b, windowId);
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
