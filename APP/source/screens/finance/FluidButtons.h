#pragma once
// The button rows both valuation-band tabs share: the date-range and average-window rows, each with
// one of its three buttons held down, and the info button whose hint names the first of the three
// texts of its note.
#include <array>

class UIManager;
class VC_Button;
class VC_Control;

// Holds the pressed button of the row down and lets the others up; its place in the row, or -1
// (every button up) when it is none of them.
int PressFluidButton(const std::array<VC_Button*, 3>& row, const VC_Control* pressed);
// The info button's note as a warning through the manager.
void ShowFluidNote(UIManager* manager, const VC_Control* infoButton);
