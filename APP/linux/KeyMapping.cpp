/*
 * Translates SDL's key codes, typed text and wheel turns into the values the screens compare. The
 * functions share no state and call nothing of each other, so they can be used in any order. Keys
 * with consecutive codes on both sides are converted by offset, the rest one by one, and an
 * unmatched key gives 0.
 */
#include "linux/KeyMapping.h"

#include <SDL.h>

#include <cmath>

using namespace vk;

int VirtualKeyFromSdl(int32_t key)
{
    // SDL's letter codes are lower-case ASCII while the virtual-key codes are the capitals: SDLK_c
    // is two past SDLK_a and gives 'C'.
    if (key >= SDLK_a && key <= SDLK_z)
        return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9)
        return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return VK_F1 + (key - SDLK_F1);
    // SDL's codes for F13 to F24 do not follow on from F12, so they need a range of their own; F13
    // gives 0x70 + 12 = 0x7C.
    if (key >= SDLK_F13 && key <= SDLK_F24)
        return VK_F1 + 12 + (key - SDLK_F13);
    // SDL numbers the keypad's 0 after its 9, so 0 cannot join this range and has its case in the
    // switch.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return VK_NUMPAD0 + 1 + (key - SDLK_KP_1);
    switch (key) {
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_RETURN: case SDLK_KP_ENTER: case SDLK_RETURN2: return VK_RETURN;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL: case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT: case SDLK_RALT: return VK_MENU;
    case SDLK_PAUSE: return VK_PAUSE;
    case SDLK_CAPSLOCK: return VK_CAPITAL;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_END: return VK_END;
    case SDLK_HOME: return VK_HOME;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_PRINTSCREEN: return VK_SNAPSHOT;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_LGUI: return VK_LWIN;
    case SDLK_RGUI: return VK_RWIN;
    case SDLK_APPLICATION: return VK_APPS;
    case SDLK_KP_0: return VK_NUMPAD0;
    case SDLK_KP_MULTIPLY: return VK_MULTIPLY;
    case SDLK_KP_PLUS: return VK_ADD;
    case SDLK_KP_MINUS: return VK_SUBTRACT;
    case SDLK_KP_PERIOD: case SDLK_KP_DECIMAL: return VK_DECIMAL;
    case SDLK_KP_DIVIDE: return VK_DIVIDE;
    case SDLK_NUMLOCKCLEAR: return VK_NUMLOCK;
    case SDLK_SCROLLLOCK: return VK_SCROLL;
    case SDLK_SEMICOLON: return VK_OEM_1;
    case SDLK_EQUALS: return VK_OEM_PLUS;
    case SDLK_COMMA: return VK_OEM_COMMA;
    case SDLK_MINUS: return VK_OEM_MINUS;
    case SDLK_PERIOD: return VK_OEM_PERIOD;
    case SDLK_SLASH: return VK_OEM_2;
    case SDLK_BACKQUOTE: return VK_OEM_3;
    case SDLK_LEFTBRACKET: return VK_OEM_4;
    case SDLK_BACKSLASH: return VK_OEM_5;
    case SDLK_RIGHTBRACKET: return VK_OEM_6;
    case SDLK_QUOTE: return VK_OEM_7;
    default: return 0;
    }
}

bool IsSystemKey(int virtualKey, uint16_t modifiers)
{
    if (virtualKey == VK_MENU || virtualKey == VK_F10)
        return true;
    // Ctrl together with Alt is let through because Windows reports AltGr that way.
    return (modifiers & KMOD_ALT) != 0 && (modifiers & KMOD_CTRL) == 0;
}

std::vector<std::string> TypedCharacters(const std::string& text)
{
    std::vector<std::string> characters;
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t length = 1;
        // The lead byte tells how long the UTF-8 sequence is: 0xC3 of "é" gives two bytes.
        if (lead >= 0xF0)
            length = 4;
        else if (lead >= 0xE0)
            length = 3;
        else if (lead >= 0xC0)
            length = 2;
        // A sequence cut off at the end of the text is dropped; without this check substr would
        // return a partial character.
        if (i + length > text.size())
            break;
        if (lead >= 0x20)
            characters.push_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

int WheelDelta(float notches, int scrollLines)
{
    const int wheelUnits = static_cast<int>(std::lround(notches * 120.0f));
    return static_cast<int>(static_cast<float>(wheelUnits * scrollLines) / 120.0f * 100.0f);
}

int CompositionFontHeight(float scaleX, int fontSize)
{
    // 16/12 is pixels per point at 96 dpi: size 12 at scale 1.5 gives -24. The fraction is cut
    // off.
    return static_cast<int>(scaleX * static_cast<float>(-fontSize) * 16.0f / 12.0f);
}
