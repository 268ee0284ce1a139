#pragma once
// Another screen of the window that waits for a service's token: it hears the token events that
// reach it, as every screen waiting for a token must (a screen that marks a token event handled
// keeps it from the others).
#include "data/DataHubEvents.h"
#include "Plinth/ui/UiMessage.h"
#include "screens/stock/PendingTabUI.h"

#include <algorithm>
#include <vector>

class TokenProbeUI : public PendingTabUI {
public:
    TokenProbeUI() : PendingTabUI("TokenProbeUI") { }
    std::vector<int> heard;

protected:
    void OnEvent(const UiMessage& message, bool& handled) override
    {
        constexpr int kTokenEvents[] = { EventAuthTokenReady, EventOstrelTokenReady, EventTavTokenReady,
            EventCbLogicTokenReady, EventLecturerTokenReady };
        if (std::find(std::begin(kTokenEvents), std::end(kTokenEvents), message.id) != std::end(kTokenEvents))
            heard.push_back(message.id);
        PendingTabUI::OnEvent(message, handled);
    }
};
