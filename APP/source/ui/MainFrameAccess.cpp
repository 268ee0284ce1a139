/*
 * Keeps the one registered main frame and the function that opens it, both as plain pointers that
 * are not owned here. Screens reach the frame through MainFrameOf, which also compares windows,
 * and IsOutsideMainFrameContent builds on that.
 */
#include "ui/MainFrameAccess.h"

#include "Plinth/ui/VC_Control.h"
#include "ui/CustomUI.h"

#include <limits>

namespace {

MainFrameAccess* g_mainFrame = nullptr;
MainFrameOpener g_mainFrameOpener = nullptr;

} // namespace

void SetMainFrame(MainFrameAccess* frame)
{
    g_mainFrame = frame;
}

MainFrameAccess* GetMainFrame()
{
    return g_mainFrame;
}

MainFrameAccess* MainFrameOf(const UI& screen)
{
    if (!g_mainFrame)
        return nullptr;
    // Every screen belongs to the manager of the window it was made in.
    const UI* frameScreen = g_mainFrame->GetFrameScreen();
    // Only two known, different managers rule the frame out; a missing one counts as the same
    // window.
    if (frameScreen && frameScreen->GetManager() && screen.GetManager() && frameScreen->GetManager() != screen.GetManager())
        return nullptr;
    return g_mainFrame;
}

void SetMainFrameOpener(MainFrameOpener opener)
{
    g_mainFrameOpener = opener;
}

void OpenMainFrameAfterLogin(UI& loginScreen)
{
    if (g_mainFrameOpener)
        g_mainFrameOpener(loginScreen);
}

bool IsOutsideMainFrameContent(const CustomUI& screen, const VC_Control& control)
{
    MainFrameAccess* frame = screen.IsEmbedded() ? MainFrameOf(screen) : nullptr;
    if (!frame)
        return false;
    // With these limits a frame that leaves the rectangle untouched puts no control outside.
    Rect content { 0, std::numeric_limits<int>::min(), 0, std::numeric_limits<int>::max() };
    frame->GetContentRect(content, 1);
    return control.GetTop() > content.bottom || control.GetTop() + control.GetHeight() < content.top;
}
