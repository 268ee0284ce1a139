#pragma once
// The dashboard block of a detached window: the same grid over the whole window, starting from the
// first group, without the add-stock tile; its setting button asks for the units per row and a
// stock opened from a tile shows in the window's own detail page.
#include "screens/dashboard/ViewBlockUI.h"

class ViewIndependentDetailUI;

class ViewIndependentBlockUI : public ViewBlockUI {
public:
    std::string GetClassName() const override { return "ViewIndependentBlockUI"; }
    UI* CreateInstance() const override { return new ViewIndependentBlockUI; }
    std::string GetLayoutFileName() const override { return "ui/viewindependentblockui.xml"; }
    bool IsEmbedded() const override { return false; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnShow(bool shown) override;
    void OnResize(int width, int height) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    Rect VisibleRect() const override;
    void OpenStockDetail(const std::string& symbol, int value) override;

private:
    VC_Control* settingButton { nullptr };
    DialogHolder<ViewIndependentDetailUI> detailScreen { *this };
};
