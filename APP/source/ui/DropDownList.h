#pragma once
// A list that drops down under its open button over the screen's other controls (the group and
// period pickers): the button stays down while the list is open.
class VC_Button;
class VC_Control;
class VC_Listbox;

// Opens or closes the list (brought to the front when opened); the button follows.
void ShowDropDown(VC_Listbox* list, VC_Button* opener, bool open);
// Opens the list when it is closed and closes it when it is open; nothing without a list.
void ToggleDropDown(VC_Listbox* list, VC_Button* opener);
void CloseDropDown(VC_Listbox* list, VC_Button* opener);
// The list as tall as its rows, cut at the bottom of the background; nothing without a list.
void FitDropDownHeight(VC_Listbox* list, int rows, const VC_Control* background);
