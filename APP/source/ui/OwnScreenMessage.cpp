#include "ui/OwnScreenMessage.h"

#include "Plinth/ui/UI.h"
#include "Plinth/ui/UiMessage.h"

namespace {

void Deliver(UI& screen, const UiMessage& message, bool& handled)
{
    screen.OnEvent(message, handled);
    // A screen may close a child on the message: the children are copied first.
    for (UI* child : screen.GetChildren().Copy()) {
        if (handled)
            return;
        if (child)
            Deliver(*child, message, handled);
    }
}

} // namespace

bool SendToOwnScreens(UI& sender, int id, std::intptr_t param1, std::intptr_t param2)
{
    if (!sender.IsLoaded())
        return false;
    const UiMessage message { id, param1, param2, &sender, {} };
    bool handled = false;
    Deliver(sender, message, handled);
    return handled;
}
