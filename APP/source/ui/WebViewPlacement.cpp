/*
 * Shifts a control's rectangle by the window's top and left insets and gives it, size unchanged,
 * to the web view.
 */
#include "ui/WebViewPlacement.h"

#include "Plinth/ui/VC_Control.h"
#include "shell/WebViewDialog.h"
#include "ui/ScreenInsets.h"

void PlaceWebViewOver(WebViewDialog& view, const VC_Control& area)
{
    int top = 0, left = 0;
    GetScreenInsets(&top, nullptr, &left, nullptr);
    view.SetBounds(area.GetLeft() + left, area.GetTop() + top, area.GetWidth(), area.GetHeight());
}
