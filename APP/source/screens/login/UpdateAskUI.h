#pragma once
// The update question: whether to download the new version now.
#include "screens/dialogs/WarningUI.h"

class UpdateAskUI : public WarningUI {
public:
    std::string GetClassName() const override { return "UpdateAskUI"; }
    UI* CreateInstance() const override { return new UpdateAskUI(); }
    std::string GetLayoutFileName() const override { return "ui/updateaskui.xml"; }
};
