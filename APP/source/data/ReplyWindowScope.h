#pragma once
// The window whose reply a handler is running on this thread. A request that a handler sends on its
// way (the next list of a chain, the member information after a login) goes to that window, not to
// whichever window happens to be current while the reply runs on the worker.
#include <utility>

class ReplyWindowScope {
public:
    explicit ReplyWindowScope(int windowId) : m_previous(std::exchange(Current(), windowId)) { }
    ~ReplyWindowScope() { Current() = m_previous; }
    ReplyWindowScope(const ReplyWindowScope&) = delete;
    ReplyWindowScope& operator=(const ReplyWindowScope&) = delete;

    // -1 outside a reply handler.
    static int& Current()
    {
        thread_local int windowId = -1;
        return windowId;
    }

private:
    int m_previous;
};
