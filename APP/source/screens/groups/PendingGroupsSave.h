#pragma once
// One save of the watch-list groups by a dialog, from the request to the service's answer. The pool
// document becomes the profile's only when the service accepts the array, so a refused save leaves
// profile, data hub and service agreeing; the main frame then rebuilds the hub's groups from it:
//
//     m_save.Send(document, GetClassName());            // OK pressed
//     ... OnEvent(EventStockGroupsSaved, code):
//         if (m_save.Settle(*this, code)) close with OK; else the edits stay for another try
// A dialog that closes with OK once the save is accepted hands every message to CloseOnAnswer first.
// The answer is the screen's to settle whether it is still shown or not: a screen left while its
// save is on its way takes the answer before it looks at whether it is shown, so that the profile
// and the main frame learn of an accepted save and a later save is not held up by this one.
#include "data/StockGroupsDocument.h"

#include <functional>
#include <optional>
#include <string>

class CustomUI;
struct UiMessage;

class PendingGroupsSave {
public:
    // Sends the array through the current window's hub (busy indicator on).
    void Send(const StockGroupsDocument& document, const std::string& tag);
    bool IsPending() const { return m_pool.has_value(); }
    // OK pressed on a group editor: nothing while a save is pending; with no change the dialog
    // closes as cancelled; else the document is sent.
    void Confirm(CustomUI& dialog, bool changed, const std::function<StockGroupsDocument()>& document);
    // The dialog closed as cancelled.
    static void Cancel(CustomUI& dialog);
    // The answer to the pending save. Accepted (0): the pool document goes to the profile and the
    // groups' change is posted to the screen's window; true. Refused: the code's text is shown by
    // the screen, or by its owner when the screen was left meanwhile; false.
    bool Settle(CustomUI& screen, int code);
    // When the message is the answer to the pending save: settles it, hides the screen with the
    // modal result OK if it was accepted while the screen was shown, sets handled and returns
    // true. Otherwise false. Called also while the screen is hidden.
    bool CloseOnAnswer(CustomUI& screen, const UiMessage& message, bool& handled);

private:
    std::optional<std::string> m_pool;
};
