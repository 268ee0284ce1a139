#pragma once
// The window's web view laid over a control: the control's drawn rectangle plus the window's insets
// gives the web view's bounds in the window. Main thread only.
class VC_Control;
class WebViewDialog;

void PlaceWebViewOver(WebViewDialog& view, const VC_Control& area);
