#pragma once
// What a screen holds of the day (the lists it took, its topics' bodies), marked with the daily
// resets counted when it took them (SessionRearmCount, moved by the reset and by a wake from a
// sleep). A screen hidden through a reset hears none of its message: at its next show the mark
// tells it that what it holds is of the day before, and it asks again. The one rule of every
// screen that keeps something of the day while it is hidden.
//
// A screen marks when it takes what it holds (or, one that marks its lists stale until each is
// asked again, when it hides) and asks ResetSince at its show; nothing marked, nothing is stale.
#include "shell/SessionPoll.h"

class SessionMark {
public:
    // What the screen holds now is of the session running now.
    void Take()
    {
        m_taken = true;
        m_rearm = SessionRearmCount();
    }
    // Nothing held any more (another stock, the screen emptied).
    void Forget() { m_taken = false; }
    // A reset came since the mark was taken: what the screen took then is of the day before.
    bool ResetSince() const { return m_taken && m_rearm != SessionRearmCount(); }

private:
    bool m_taken { false };
    unsigned m_rearm { 0 };
};
