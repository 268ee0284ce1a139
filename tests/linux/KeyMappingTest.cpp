// Keys reach the screens as Windows virtual-key codes, typed text one character at a time, and
// the wheel in steps of 100 per scroll line.

#include "linux/KeyMapping.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using namespace vk;

// Zero is the answer for a key with no mapping, here volume up. Left and right Shift fold into one
// code, as do the two Ctrl keys, and keypad Enter is the same as the main Enter.
TEST(KeyMapping, SdlKeysBecomeVirtualKeyCodes)
{
    // The rows at the ends of a range matter most, because SDL's keycodes are not laid out like
    // the virtual-key codes. SDL leaves a gap between F12 and F13, while here 0x7B is followed
    // directly by 0x7C, and SDL puts keypad 0 after keypad 9, while VK_NUMPAD0 (0x60) comes first
    // and 9 is 0x69. One fixed offset per range would fail these rows.
    struct Case { SDL_Keycode key; int expected; } cases[] = {
        { SDLK_a, 'A' }, { SDLK_z, 'Z' }, { SDLK_0, '0' }, { SDLK_9, '9' },
        { SDLK_F1, VK_F1 }, { SDLK_F12, 0x7B }, { SDLK_F13, 0x7C }, { SDLK_F24, VK_F24 },
        { SDLK_KP_0, VK_NUMPAD0 }, { SDLK_KP_9, 0x69 }, { SDLK_KP_ENTER, VK_RETURN },
        { SDLK_KP_PLUS, VK_ADD }, { SDLK_KP_MINUS, VK_SUBTRACT }, { SDLK_KP_MULTIPLY, VK_MULTIPLY },
        { SDLK_KP_DIVIDE, VK_DIVIDE }, { SDLK_KP_PERIOD, VK_DECIMAL },
        { SDLK_RETURN, VK_RETURN }, { SDLK_ESCAPE, VK_ESCAPE }, { SDLK_BACKSPACE, VK_BACK },
        { SDLK_TAB, VK_TAB }, { SDLK_SPACE, VK_SPACE }, { SDLK_DELETE, VK_DELETE },
        { SDLK_INSERT, VK_INSERT }, { SDLK_HOME, VK_HOME }, { SDLK_END, VK_END },
        { SDLK_PAGEUP, VK_PRIOR }, { SDLK_PAGEDOWN, VK_NEXT },
        { SDLK_LEFT, VK_LEFT }, { SDLK_UP, VK_UP }, { SDLK_RIGHT, VK_RIGHT }, { SDLK_DOWN, VK_DOWN },
        { SDLK_LSHIFT, VK_SHIFT }, { SDLK_RSHIFT, VK_SHIFT }, { SDLK_LCTRL, VK_CONTROL },
        { SDLK_RCTRL, VK_CONTROL }, { SDLK_LALT, VK_MENU },
        { SDLK_SEMICOLON, VK_OEM_1 }, { SDLK_EQUALS, VK_OEM_PLUS }, { SDLK_COMMA, VK_OEM_COMMA },
        { SDLK_MINUS, VK_OEM_MINUS }, { SDLK_PERIOD, VK_OEM_PERIOD }, { SDLK_SLASH, VK_OEM_2 },
        { SDLK_BACKQUOTE, VK_OEM_3 }, { SDLK_LEFTBRACKET, VK_OEM_4 }, { SDLK_BACKSLASH, VK_OEM_5 },
        { SDLK_RIGHTBRACKET, VK_OEM_6 }, { SDLK_QUOTE, VK_OEM_7 },
        { SDLK_VOLUMEUP, 0 }, { SDLK_UNKNOWN, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(VirtualKeyFromSdl(c.key), c.expected) << SDL_GetKeyName(c.key);
}

// Alt itself and F10 count as system keys with no modifier held; other keys need Alt without Ctrl.
TEST(KeyMapping, AltChordsAreSystemKeysButAltGrIsNot)
{
    struct Case { int key; uint16_t modifiers; bool system; } cases[] = {
        { 'A', KMOD_NONE, false },
        { 'A', KMOD_LALT, true },
        { 'A', KMOD_LALT | KMOD_LCTRL, false }, // AltGr arrives as Ctrl+Alt
        { VK_MENU, KMOD_NONE, true },
        { VK_F10, KMOD_NONE, true },
        { VK_F1 + 3, KMOD_NONE, false }, // F4
        { VK_ESCAPE, KMOD_LSHIFT, false },
    };
    // A failure prints the modifiers as a decimal mask: left Alt with left Ctrl is 0x100 + 0x40,
    // shown as 320.
    for (const Case& c : cases)
        EXPECT_EQ(IsSystemKey(c.key, c.modifiers), c.system) << c.key << " " << c.modifiers;
}

TEST(KeyMapping, TextIsSplitIntoWholeCharactersWithoutControlCharacters)
{
    using Texts = std::vector<std::string>;
    // The first byte of a UTF-8 character gives its length: 0xE4 and 0xE6 start three bytes, 0xF0
    // starts four. In the last row 0xE4 has only one byte after it, so it yields nothing, yet the
    // "x" before it is kept.
    struct Case { std::string text; Texts expected; } cases[] = {
        { "ab", { "a", "b" } },
        { "\xE4\xB8\xAD\xE6\x96\x87", { "\xE4\xB8\xAD", "\xE6\x96\x87" } },    // two CJK characters
        { "\xF0\x9F\x98\x80", { "\xF0\x9F\x98\x80" } },                        // outside the BMP: kept whole
        { "a\bb\t\r", { "a", "b" } },                                          // control characters dropped
        { " ", { " " } },
        { "x\xE4\xB8", { "x" } },                                              // a cut sequence is dropped
    };
    for (const Case& c : cases)
        EXPECT_EQ(TypedCharacters(c.text), c.expected);
}

TEST(KeyMapping, WheelStepsAreOneHundredPerScrollLine)
{
    // The sign follows the notches, and fractions count: 0.5 * 3 * 100 = 150. In the smallest row,
    // one 120th of 300 is 2.5, cut to 2, where 0.01 * 300 would come to about 3.
    struct Case { float notches; int lines; int delta; } cases[] = {
        { 1.0f, 3, 300 }, { -1.0f, 3, -300 }, { 0.5f, 3, 150 }, { 2.0f, 3, 600 },
        { 1.0f, 1, 100 }, { 0.0f, 3, 0 },
        { 0.01f, 3, 2 }, // one 120th of a notch, as a smooth wheel reports it
    };
    for (const Case& c : cases)
        EXPECT_EQ(WheelDelta(c.notches, c.lines), c.delta) << c.notches << " notches, " << c.lines << " lines";
}

// The size is in points at 96 per inch, and the result is negative, which in a Windows font height
// means character height, not cell height.
TEST(KeyMapping, CompositionFontFollowsTheHorizontalScale)
{
    EXPECT_EQ(CompositionFontHeight(0.77f, 12), -12); // -12.32 truncated toward zero
    EXPECT_EQ(CompositionFontHeight(1.0f, 12), -16);
    // 18 points are 18 * 96 / 72 = 24 pixels, and 24 * 1.5 = 36.
    EXPECT_EQ(CompositionFontHeight(1.5f, 18), -36);
}

} // namespace
