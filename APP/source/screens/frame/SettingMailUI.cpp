/*
 * Adapts the mail form for embedding by replacing its reaction to message boxes and its resizing.
 */
#include "screens/frame/SettingMailUI.h"

#include "ui/ScreenControls.h"

void SettingMailUI::OnMessageBoxResult(const MessageBoxRequest& request, int)
{
    if (request.tag == "succeed")
        ClearContent();
}

void SettingMailUI::OnResize(int width, int height)
{
    FitEmbeddedDialog(*this, GetBgPanel(), width, height);
}
