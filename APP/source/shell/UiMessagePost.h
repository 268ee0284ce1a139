#pragma once
// Posting UI messages from any thread to the windows' screen managers (CustomUIManager), which
// deliver them on the main thread at their next update. Every manager of the process is listed in
// one registry from the end of its constructor to the start of its destructor, so a post never
// reaches one that is being destroyed. A sink, when installed, sees every message
// as well: tests and tools without windows watch the posts through it.

#include <cstdint>
#include <string>

class UIManager;

// Lists the manager under the next window id (1 for the first, never reused) and answers it.
int RegisterUiMessageTarget(UIManager& manager);
// Unlists it; the current window id is cleared when it was this manager's.
void UnregisterUiMessageTarget(UIManager& manager);
// The listed manager of the window id, or null; main thread only.
UIManager* FindUiMessageTarget(int windowId);

// To every window (windowId < 0) or to the window with that id; an id no window has posts nothing.
// A pointer argument is not copied: the poster keeps what it points to alive until delivery.
void BroadcastUiMessage(int id, intptr_t a, intptr_t b, int windowId = -1, void* target = nullptr);
// A reply of the data hub to a request: to the window that sent it, with the request's tag as the
// message's text. Every screen of the window hears every reply; the tag tells the screen that asked
// its own reply from another screen's. The body, when given, is the reply's own answer and travels
// in the message's body. The sink sees it as a message without text.
void BroadcastUiReply(int id, intptr_t a, intptr_t b, int windowId, std::string tag, std::string body = {});
// To the screen manager of the window that was active last.
void PostCurrentUiMessage(int id, intptr_t a, intptr_t b);

// current: posted to the current manager rather than by window id.
using UiMessageSink = void (*)(int id, intptr_t a, intptr_t b, int windowId, bool current);
void SetUiMessageSink(UiMessageSink sink);

// The same, with a text that the message owns (the kick-out notice carries the server's message);
// screens read it from the message's text.
void BroadcastUiTextMessage(int id, std::string text, intptr_t b, int windowId = -1);
using UiTextMessageSink = void (*)(int id, std::string text, intptr_t b, int windowId);
void SetUiTextMessageSink(UiTextMessageSink sink);
// A sink for the replies with their tags: when installed, it sees them in place of the plain sink.
using UiReplySink = void (*)(int id, intptr_t a, intptr_t b, int windowId, const std::string& tag);
void SetUiReplySink(UiReplySink sink);

// The id of the window whose screen manager is current, -1 before there is one. The registry sets
// it when a window becomes current; requests are stamped with it to address their replies.
void SetCurrentUiWindowId(int windowId);
int CurrentUiWindowId();
