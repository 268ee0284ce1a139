#include "linux/ClipboardSDL.h"

#include <SDL.h>

bool ClipboardSDL::GetText(std::string& out)
{
    if (!SDL_HasClipboardText())
        return false;
    char* text = SDL_GetClipboardText();
    if (!text)
        return false;
    out = text;
    SDL_free(text);
    return true;
}

bool ClipboardSDL::SetText(const std::string& text)
{
    return SDL_SetClipboardText(text.c_str()) == 0;
}

std::unique_ptr<Clipboard> CreateClipboard()
{
    return std::make_unique<ClipboardSDL>();
}
