#pragma once
// The engine's part of a message box: it shows the request handed to it and arranges the buttons
// of the request's button set. The application derives its box from it (class name, layout with a
// text area and the buttons, how the text is drawn); the answer goes back to the opening screen.

#include "Plinth/ui/UI.h"

class MessageBoxUI : public UI {
public:
    MessageBoxUI();

    void OnShow(bool shown) override;
    // Shows the request as the owner's modal box (UI::ShowMessageBox hands it each request when its
    // turn comes). A box whose window shows one box at a time may keep the request until then.
    virtual void Present(const MessageBoxRequest& request, bool disableOwners);

    void SetRequest(const MessageBoxRequest& request) { m_request = request; }
    const MessageBoxRequest& GetRequest() const { return m_request; }
    int GetButtonGap() const { return m_buttonGap; }
    void SetButtonGap(int gap) { m_buttonGap = gap; }

private:
    MessageBoxRequest m_request;
    int m_buttonGap { 16 };
};
