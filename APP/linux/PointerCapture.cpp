#include "linux/PointerCapture.h"

#include <SDL.h>

void UsePressedWindowCapture()
{
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
}

void CapturePointerForPress(SDL_Window* pressed)
{
    if (pressed && SDL_GetKeyboardFocus() == pressed)
        SDL_CaptureMouse(SDL_TRUE);
}

void ReleasePointerCapture()
{
    SDL_CaptureMouse(SDL_FALSE);
}
