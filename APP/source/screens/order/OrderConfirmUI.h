#pragma once
// The base of the order dialogs that ask for one confirmation: the value list of what is about to be
// sent, OK and Cancel. OK closes it with ResultOk and its opener sends what it shows; Cancel and
// Escape close it with ResultCancel. Enter does nothing, so that no key sends an order by itself.
#include "ui/CustomUI.h"

class VC_Listbox;

class OrderConfirmUI : public CustomUI {
public:
    void OnOk();
    void OnCancel();

protected:
    // Binds the panels, OK and Cancel and the value list, and anchors the message box.
    void OnCreate(UICreateContext& context) override;
    void OnActivate(bool) override { }
    void OnMessageBoxResult(const MessageBoxRequest&, int) override { }
    void OnEvent(const UiMessage& message, bool& handled) override;

    VC_Listbox* m_content { nullptr };
};
