#pragma once
// A page of the main frame that a later release brings, in the one placeholder form (PendingUI):
// it stands in the page table under the page's own class name, so that navigation by class works.
// Its title is the page's menu caption when it has one.
#include "ui/PendingUI.h"

class PendingPageUI : public PendingUI {
public:
    explicit PendingPageUI(std::string className) : PendingUI(std::move(className), "ui/pendingpageui.xml", {}) { }

    UI* CreateInstance() const override { return new PendingPageUI(GetClassName()); }
};
