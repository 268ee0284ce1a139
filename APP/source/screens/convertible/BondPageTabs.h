#pragma once
// The bond pages' strip of analysis tab buttons, packed from the right.
#include <array>

class VC_Button;
class VC_Control;
class ViewPageframeUI;

// Tab 11 stays; 10 down to 1 go each directly left of the next, then 13 left of 1 and 0 left of 13
// (left of 1 when 13 is missing or hidden; 12 stays where it is); the plus button goes left of
// tab 0 with half its own width between.
// tabs[n] is tab button n, null when the layout lacks it.
void PackBondPageTabs(const std::array<VC_Button*, 14>& tabs, VC_Control* plusButton);

// The same for a page frame's tab buttons 0 to 13.
void PackBondPageTabs(const ViewPageframeUI& page, VC_Control* plusButton);
