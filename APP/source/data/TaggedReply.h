#pragma once
// The event of a request's reply, posted to the window that sent the request with the request's tag
// as the message's text (BroadcastUiReply): every screen of the window hears the reply, and the tag
// tells the screen that asked its own reply from another screen's.
#include "net/HTTPRequest.h"
#include "shell/UiMessagePost.h"

#include <cstdint>

inline void PostReply(const HTTPRequest& request, int event, intptr_t a, intptr_t b = 0)
{
    BroadcastUiReply(event, a, b, request.windowId, request.tag);
}

// The same to every window, for the replies that fill a list the screens of every window read.
inline void PostReplyToEveryWindow(const HTTPRequest& request, int event, intptr_t a, intptr_t b = 0)
{
    BroadcastUiReply(event, a, b, -1, request.tag);
}
