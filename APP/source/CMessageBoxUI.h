#pragma once
// The application's message box: a centred dialog with a title, the question's text and the buttons
// of its button set. A screen makes one its message-box child in OnCreate (Create); the answer goes
// back to that screen's OnMessageBoxResult with the question's tag.
#include "MessageBoxUI.h"

class VC_Label;

class CMessageBoxUI : public MessageBoxUI {
public:
    // A loaded box, or null when its layout cannot be read.
    static CMessageBoxUI* Create();

    std::string GetClassName() const override { return "CMessageBoxUI"; }
    UI* CreateInstance() const override { return new CMessageBoxUI(); }
    std::string GetLayoutFileName() const { return "ui/messageboxui.xml"; }

    void OnCreate(UICreateContext& context) override;
    void OnShow(bool shown) override;

private:
    VC_Label* m_messageLabel { nullptr };
};
