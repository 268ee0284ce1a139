#pragma once
// The on-screen keyboard text fields ask for when they gain and lose the focus. A desktop has a
// real keyboard: showing only gives the current window the keyboard focus, and both answer false.
#include <string>

class SoftKeyboard {
public:
    virtual ~SoftKeyboard() = default;

    virtual bool Show(const std::string& text, int keyboardKind, int flags) = 0;
    virtual bool Hide() = 0;
};

SoftKeyboard* GetSoftKeyboard();
