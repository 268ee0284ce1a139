#pragma once
// A K-line unit of the dashboard's unit mode until the units arrive: a framed tile of the grid that
// says the unit is not available yet. It stands under the unit's class name and takes the cell the
// block gives it.
#include "ui/CustomUI.h"

class PendingUnitUI : public CustomUI {
public:
    std::string GetClassName() const override { return "ViewUnitUI"; }
    UI* CreateInstance() const override { return new PendingUnitUI; }
    std::string GetLayoutFileName() const override { return "ui/pendingunitui.xml"; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnResize(int width, int height) override;

private:
    VC_Control* bgPanel { nullptr };
    VC_Control* titleLabel { nullptr };
    VC_Control* messageLabel { nullptr };
};
