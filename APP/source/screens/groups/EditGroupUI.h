#pragma once
// The group name dialog as the watch-list screens hold it.
#include "screens/groups/AddGroupUI.h"

class EditGroupUI : public AddGroupUI {
public:
    std::string GetClassName() const override { return "EditGroupUI"; }
    UI* CreateInstance() const override { return new EditGroupUI(); }
};
