#pragma once
// Draws one layout file on the headless OpenGL ES host, the way a window draws a screen: the
// layout's controls on a UI manager's Desktop, two frames so that controls placed by others
// during the first one are drawn where they end up.

#include "tests/support/HeadlessGL.h"

#include <functional>
#include <string>

class LayoutProject;
class UIManager;

struct LayoutPreview {
    int width { 1920 };
    int height { 1024 };
    // Milliseconds the pointer rests between the two frames, on a settable clock, so that hints
    // the prepared input asked for can show.
    unsigned restMilliseconds { 0 };
    // Runs once the layout is attached, before the first frame: input can be scripted here.
    std::function<void(UIManager& manager, LayoutProject& project)> prepare;
    // Runs after the second frame, while the controls still exist.
    std::function<void(UIManager& manager, LayoutProject& project)> inspect;
};

// Loads the layout through the global file system (XML when its name ends in ".xml", else the
// packed form) and gives back the second frame. False with a reason when the host cannot be made
// or the layout cannot be loaded.
bool RenderLayoutPreview(const std::string& layout, const LayoutPreview& options, testsupport::RgbaImage& frame, std::string& error);
