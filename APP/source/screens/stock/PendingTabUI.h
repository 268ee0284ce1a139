#pragma once
// An analysis tab that a later release brings, in the one placeholder form (PendingUI): it stands
// in a stock page frame's tab map under the tab's own class name, so that the strip finds it by
// that name, with the tab's caption as its title, and fills whatever area the page frame gives it.
#include "ui/PendingUI.h"

#include <string>

class PendingTabUI : public PendingUI {
public:
    explicit PendingTabUI(std::string className) : PendingUI(std::move(className), "ui/pendingtabui.xml", {}) { }

    UI* CreateInstance() const override { return new PendingTabUI(GetClassName()); }
};
