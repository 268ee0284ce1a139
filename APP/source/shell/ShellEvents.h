#pragma once
// The numbered UI events of the window shell: input turned into messages for the screens, and the
// window's own notices. Pointer positions travel as a pointer to two ints {x, y}, valid while the
// message is being dispatched.

enum ShellEvent : int {
    EventEscape = 1,
    EventSelectPage = 9, // a page frame: a = the page's class name (a text) or 0, b = the page index
    EventShowMessage = 28, // any layer: a message box with the message's text
    EventScreenshotSaved = 337, // a = 1 when the file was written, b = the path (a text)
    EventPointerDown = 345, // a = the button (0 primary), b = the position
    EventPointerMove = 346,
    EventPointerUp = 347,
    EventSecondaryClick = 348, // b = the last pointer position
    EventWheel = 349, // a = the position, b = the wheel delta (120 a notch)
    EventKeyDown = 350, // a = the virtual-key code
    EventKeyUp = 351,
    EventTextInput = 352, // a = the UTF-8 text
    EventTextFocus = 355, // a = the control that took the keyboard focus, 0 when none has it
    EventDailyReset = 358,
    EventWindowResized = 360,
};
