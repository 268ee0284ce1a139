#include "ui/MainFrameAccess.h"

namespace {

MainFrameAccess* g_mainFrame = nullptr;

} // namespace

void SetMainFrame(MainFrameAccess* frame)
{
    g_mainFrame = frame;
}

MainFrameAccess* GetMainFrame()
{
    return g_mainFrame;
}
