/*
 * Keeps a row of three buttons exclusive and sends an info button's note to the manager as a
 * warning message.
 */
#include "screens/finance/FluidButtons.h"

#include "Plinth/base/TextConvert.h"
#include "Plinth/ui/UIManager.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Button.h"
#include "shell/StringPreset.h"
#include "ui/ScreenEvents.h"

int PressFluidButton(const std::array<VC_Button*, 3>& row, const VC_Control* pressed)
{
    int index = -1;
    for (std::size_t i = 0; i < row.size(); ++i) {
        // Empty places are skipped, so a null pressed never matches one and yields -1.
        if (!row[i])
            continue;
        const bool down = pressed && row[i] == pressed;
        row[i]->SetDown(down);
        if (down)
            index = static_cast<int>(i);
    }
    return index;
}

void ShowFluidNote(UIManager* manager, const VC_Control* infoButton)
{
    if (!infoButton || !manager)
        return;
    int first = 0;
    ExtractInt(infoButton->GetHint(), first);
    UiMessage message;
    message.id = EventShowWarning;
    // A hint of 8700 joins texts 8700, 8701 and 8702, with no separator added.
    message.text = GetString(first) + GetString(first + 1) + GetString(first + 2);
    manager->DispatchMessage(message);
}
