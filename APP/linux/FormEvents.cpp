/*
 * Posts form events through SDL's queue, with the FormEvent value in user.code and the target
 * window in user.windowID.
 */
#include "linux/FormEvents.h"

#include <SDL.h>

uint32_t FormEventType()
{
    static const uint32_t type = SDL_RegisterEvents(1);
    return type;
}

bool PushFormEvent(FormEvent event, uint32_t windowId)
{
    SDL_Event message {};
    message.type = FormEventType();
    message.user.windowID = windowId;
    message.user.code = static_cast<int32_t>(event);
    return SDL_PushEvent(&message) == 1;
}
