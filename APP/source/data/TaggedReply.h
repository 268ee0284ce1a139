#pragma once
// The event of a request's reply, posted to the window that sent the request with the request's tag
// as the message's text (BroadcastUiReply): every screen of the window hears the reply, and the tag
// tells the screen that asked its own reply from another screen's.
#include "net/HTTPRequest.h"
#include "shell/UiMessagePost.h"

#include <cstdint>
#include <string>
#include <utility>

inline void PostReply(const HTTPRequest& request, int event, intptr_t a, intptr_t b = 0)
{
    BroadcastUiReply(event, a, b, request.windowId, request.tag);
}

// The reply of a list request, carrying the stock codes of this reply (joined with ",") in the
// message's body: the page that asked lists them from there, whatever reply writes the hub next.
inline void PostListReply(const HTTPRequest& request, int event, intptr_t a, std::string symbols, intptr_t b = 0)
{
    BroadcastUiReply(event, a, b, request.windowId, request.tag, std::move(symbols));
}

// The same to every window, for the replies that fill a list the screens of every window read.
inline void PostReplyToEveryWindow(const HTTPRequest& request, int event, intptr_t a, intptr_t b = 0)
{
    BroadcastUiReply(event, a, b, -1, request.tag);
}
inline void PostListReplyToEveryWindow(const HTTPRequest& request, int event, intptr_t a, std::string symbols)
{
    BroadcastUiReply(event, a, 0, -1, request.tag, std::move(symbols));
}
