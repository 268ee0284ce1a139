#pragma once
// The keys every modal dialog answers the same way: going back (Escape) runs its back action, Enter
// its Enter action, and Up and Down are swallowed so they do not reach the screens behind it. A
// dialog's OnEvent hands each message here first:
//
//     if (HandleDialogKeys(message, handled, [this] { OnOk(); }, [this] { OnCancel(); }))
//         return;
#include <functional>

struct UiMessage;

// True (and handled set) when the message was one of those keys.
bool HandleDialogKeys(const UiMessage& message, bool& handled, const std::function<void()>& onEnter,
    const std::function<void()>& onBack);
