#pragma once
// The message box of the second layout ("messageboxui2.xml"): the same box, its buttons, keys and
// answers, drawn from its own layout. No screen asks through it yet; one that wants it makes it
// its box as CMessageBoxUI::CreateFor does.
#include "screens/dialogs/CMessageBoxUI.h"

class CMessageBoxUI2 : public CMessageBoxUI {
public:
    // A loaded box, or null (and nothing left behind) when its layout cannot be read.
    static CMessageBoxUI2* Create();

    std::string GetClassName() const override { return "CMessageBoxUI2"; }
    UI* CreateInstance() const override { return new CMessageBoxUI2(); }
    std::string GetLayoutFileName() const override { return "ui/messageboxui2.xml"; }
};
