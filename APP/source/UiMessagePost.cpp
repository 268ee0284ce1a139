#include "UiMessagePost.h"

#include <atomic>

namespace {

std::atomic<UiMessageSink> g_sink { nullptr };

} // namespace

void BroadcastUiMessage(int id, intptr_t a, intptr_t b, int windowId, void*)
{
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
