#pragma once
// Keyboard, text and wheel input in the form the screens compare: Windows virtual-key codes, one
// text per typed character, and wheel steps scaled by the scroll lines.
#include <cstdint>
#include <string>
#include <vector>

// The virtual-key codes the screens and controls name (scoped, so that an engine header with the
// same names can sit beside this one).
namespace vk {
enum : int {
    VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11,
    VK_MENU = 0x12, VK_PAUSE = 0x13, VK_CAPITAL = 0x14, VK_ESCAPE = 0x1B, VK_SPACE = 0x20,
    VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26,
    VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_SNAPSHOT = 0x2C, VK_INSERT = 0x2D, VK_DELETE = 0x2E,
    VK_LWIN = 0x5B, VK_RWIN = 0x5C, VK_APPS = 0x5D, VK_NUMPAD0 = 0x60, VK_MULTIPLY = 0x6A,
    VK_ADD = 0x6B, VK_SUBTRACT = 0x6D, VK_DECIMAL = 0x6E, VK_DIVIDE = 0x6F, VK_F1 = 0x70,
    VK_F10 = 0x79, VK_F24 = 0x87, VK_NUMLOCK = 0x90, VK_SCROLL = 0x91, VK_OEM_1 = 0xBA,
    VK_OEM_PLUS = 0xBB, VK_OEM_COMMA = 0xBC, VK_OEM_MINUS = 0xBD, VK_OEM_PERIOD = 0xBE,
    VK_OEM_2 = 0xBF, VK_OEM_3 = 0xC0, VK_OEM_4 = 0xDB, VK_OEM_5 = 0xDC, VK_OEM_6 = 0xDD,
    VK_OEM_7 = 0xDE,
};
} // namespace vk

// The virtual-key code of an SDL key code (layout-dependent, as Windows reports letters); 0 for a
// key the screens have no code for.
int VirtualKeyFromSdl(int32_t sdlKey);

// Keys that Windows reports as system keys (anything with Alt but not Ctrl, Alt itself, F10):
// they never reach the screens as key presses. modifiers are SDL's modifier bits.
bool IsSystemKey(int virtualKey, uint16_t modifiers);

// The typed characters of an SDL text, one UTF-8 text each; control characters (below a space) are
// left out, since they arrive as keys.
std::vector<std::string> TypedCharacters(const std::string& text);

// Wheel scroll lines: there is no desktop-wide setting on Linux, so the Windows default stands.
constexpr int kWheelScrollLines = 3;

// The wheel step the screens get for a turn of the wheel in notches (fractions for smooth wheels):
// 100 per scroll line, so one notch with three lines gives 300, a half notch 150.
int WheelDelta(float notches, int scrollLines);

// Height of the input method's composition font in pixels for a text size in points at the
// window's horizontal scale (negative, as a character height).
int CompositionFontHeight(float scaleX, int fontSize);
