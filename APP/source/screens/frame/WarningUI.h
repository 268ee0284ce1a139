#pragma once
// A question with a title, a text and one button (OK) or two (OK and Cancel), shown modal over its
// owner. OK or Enter closes it with the result 1, Cancel or Escape with 2; the owner hears the
// result in OnChildClosed.
#include "ui/CustomUI.h"

class VC_Label;

class WarningUI : public CustomUI {
public:
    enum : int { ModeOk = 0, ModeOkCancel = 1 };

    void ShowMessage(const std::string& title, const std::string& text, int mode);

    std::string GetClassName() const override { return "WarningUI"; }
    UI* CreateInstance() const override { return new WarningUI(); }
    std::string GetLayoutFileName() const override { return "ui/warningui.xml"; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnResize(int width, int height) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

private:
    void PlaceButtons();

    VC_Label* m_titleLabel { nullptr };
    VC_Label* m_messageLabel { nullptr };
    VC_Control* m_okButton { nullptr };
    VC_Control* m_cancelButton { nullptr };
    // Where the layout puts OK beside Cancel, at the current size.
    int m_okLeft { 0 };
    int m_mode { ModeOk };
};
