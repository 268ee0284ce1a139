/*
 * Runs the base creation step, then pins the window beneath others.
 */
#include "screens/frame/BgUI.h"

void BgUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    SetStyle(StyleStayAtBottom, true);
}
