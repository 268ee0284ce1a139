#pragma once
// One page of the main frame's page table: the page, the control that keys it (a menu button, a
// hidden page button or a tool button), where going back from it leads, and whether it is the page
// on screen. The frame owns the page.
#include <string>

class CustomUI;
class VC_Control;

class MainFramePageSlot {
public:
    // The page, its layout loaded (hidden) the first time it is asked for; null when the layout
    // cannot be loaded, which also ends the page.
    CustomUI* GetPage();

    // When not empty, the class of the page that going back from this page returns to.
    std::string returnTarget;
    VC_Control* key { nullptr };
    CustomUI* page { nullptr };
    bool current { false };
};
