#pragma once
// The replies a page awaits, each with the selection its request was sent for. The data hub answers
// one request after the other in the order asked, so the reply of an event that arrives is the
// oldest one awaited; a reply asked for a selection the page has left since (its group chosen again,
// another group) is not applied, since what the page cleared on the new selection is gone from
// under it. A reply the page did not ask for (none awaited) counts as the current selection's.
// The page takes every reply it awaits, also while it is hidden: one left untaken would be taken
// for the next.
//
// Main thread only.
#include <deque>
#include <map>

class SelectionReplies {
public:
    // The page chose a group (again): every reply awaited so far is of the selection left.
    void NewSelection() { ++m_selection; }
    // A request whose reply is the event; only one the hub handed over (sent) is awaited.
    void Asked(int event, bool sent);
    // The reply of the event arrived: whether it is to be applied.
    bool TakeCurrent(int event);

private:
    int m_selection { 0 };
    std::map<int, std::deque<int>> m_awaited;
};
