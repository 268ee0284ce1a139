/*
 * Casts the registered frame at run time; null stays null.
 */
#include "ui/MainFrameHost.h"

MainFrameHost* GetMainFrameHost()
{
    return dynamic_cast<MainFrameHost*>(GetMainFrame());
}
