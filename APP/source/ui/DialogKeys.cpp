/*
 * Sorts a dialog's message into back, Enter or swallowed arrow keys, and leaves the rest to the
 * caller.
 */
#include "ui/DialogKeys.h"

#include "Plinth/ui/UiMessage.h"
#include "shell/ShellEvents.h"
#include "ui/ScreenEvents.h"

namespace {

constexpr int kKeyEnter = 13;
constexpr int kKeyUp = 38;
constexpr int kKeyDown = 40;

} // namespace

bool HandleDialogKeys(const UiMessage& message, bool& handled, const std::function<void()>& onEnter,
    const std::function<void()>& onBack)
{
    if (message.id == EventGoBack) {
        onBack();
        handled = true;
        return true;
    }
    // Going back arrives as a message of its own, so it is tested before this filter; below it,
    // param1 is a key code.
    if (message.id != EventKeyDown)
        return false;
    if (message.param1 == kKeyEnter) {
        onEnter();
        handled = true;
        return true;
    }
    if (message.param1 == kKeyUp || message.param1 == kKeyDown) {
        handled = true;
        return true;
    }
    return false;
}
