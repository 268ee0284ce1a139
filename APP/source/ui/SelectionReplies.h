#pragma once
// The replies of a page's requests. Every screen of a window hears every reply of the window's data
// hub (the pages of the main frame live side by side), so each request of the page carries a tag
// naming the page and the selection (group, strategy, category, run) it was sent for; the hub hands
// the tag back with the reply as the message's text (PostReply). A reply whose tag is not the page's
// is another screen's, whatever its event: the page leaves it alone. Of its own replies the page
// applies only those of its current selection: a reply asked for a selection the page has left since
// (its group chosen again, another group, the page shown again) is dropped, since what the page
// cleared on the new selection is gone from under it.
//
// Main thread only.
#include <string>

struct UiMessage;

class SelectionReplies {
public:
    SelectionReplies();

    // The page chose a group (again): the replies asked so far are of the selection left.
    void NewSelection();
    // The tag of the requests sent for the current selection.
    const std::string& Tag() const { return m_tag; }
    // Whether the message is the reply of a request the page sent (for any selection).
    bool IsOwn(const UiMessage& message) const;
    // Whether the message is the reply of a request sent for the current selection.
    bool IsCurrent(const UiMessage& message) const;

private:
    // "page<number>/": the page's own part of every tag, unique in the run.
    std::string m_owner;
    int m_selection { 0 };
    std::string m_tag;
};
