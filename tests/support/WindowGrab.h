#pragma once
// A picture of a window as an X display shows it, taken over the test's own connection to the
// display (what ImageMagick's "import -window" gives, without starting a program and encoding a
// file for every look).

#include "tests/support/SavedPicture.h"

#include <string>

// The window's pixels as the screen shows them (windows stacked over it included), top row first,
// three channels; windowId is a number as xdotool prints it, or "root" for the whole screen. The part of the window outside the screen stays black. False when
// the display or the window cannot be read.
bool GrabWindow(const std::string& displayName, const std::string& windowId, SavedPicture& picture);

// Writes the picture as a PNG file (the quickest compression: the tests keep many frames that
// people look at once).
bool WritePicture(const SavedPicture& picture, const std::string& path);
