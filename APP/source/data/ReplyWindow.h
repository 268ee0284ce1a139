#pragma once
// The window of the reply whose handler runs on this thread, -1 outside a handler. The window current
// meanwhile is whichever window the main loop is drawing, so a request that a reply handler sends on
// (the daily lists one after the other, a bond table's supplement) is addressed to the window the
// reply answers instead.

// Sets the thread's reply window for the handler's run and restores the one before after it.
class ReplyWindowScope {
public:
    explicit ReplyWindowScope(int windowId);
    ~ReplyWindowScope();
    ReplyWindowScope(const ReplyWindowScope&) = delete;
    ReplyWindowScope& operator=(const ReplyWindowScope&) = delete;

    // The window of the reply being handled on this thread, or -1.
    static int Current();

private:
    int m_outer;
};
