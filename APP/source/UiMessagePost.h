#pragma once
// Posting UI messages from any thread to the windows' screen managers, which deliver them on the main
// thread. The screen-manager registry installs the posting when it starts; until then, and in tests
// and tools without windows, messages go to the installed sink, or nowhere.

#include <cstdint>

// To every window (windowId < 0) or to the window with that id.
void BroadcastUiMessage(int id, intptr_t a, intptr_t b, int windowId = -1, void* target = nullptr);
// To the screen manager of the window that was active last.
void PostCurrentUiMessage(int id, intptr_t a, intptr_t b);

// current: posted to the current manager rather than by window id.
using UiMessageSink = void (*)(int id, intptr_t a, intptr_t b, int windowId, bool current);
void SetUiMessageSink(UiMessageSink sink);
