#pragma once
// The K-line detail screen in a detached block window: the window's size instead of the main
// frame's content area, no main-frame toolbar, back fades the screen out to its block, and the
// description links do nothing.
#include "screens/kline/ViewDetailUI.h"

class ViewIndependentDetailUI : public ViewDetailUI {
public:
    std::string GetClassName() const override { return "ViewIndependentDetailUI"; }
    UI* CreateInstance() const override { return new ViewIndependentDetailUI(); }
    bool IsEmbedded() const override { return false; }
    void GoBack(VC_Control* control) override;
    void OnLinkClicked(VC_Control* control, const std::string& link) override;

protected:
    void OnResize(int width, int height) override;
};
