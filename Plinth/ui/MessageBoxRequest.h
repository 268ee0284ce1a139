#pragma once
// One question a screen asks through its message box, and the part of a shown box that the
// answer reports back.

#include <string>

struct MessageBoxRequest {
    enum : int { ButtonsOk = 0, ButtonsOkCancel = 1, ButtonsYesNo = 2, ButtonsYesNoCancel = 3 };

    std::string tag;
    std::string text;
    int parameter { 0 };
    int buttonSet { ButtonsOk };

    bool operator==(const MessageBoxRequest&) const = default;
};
