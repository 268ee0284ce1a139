#pragma once
// The place and size of a layout control that the layout may lack: a missing (null) control reads
// as 0, or as not shown, and the setters leave it alone.
class VC_Control;

int ControlTop(const VC_Control* control);
int ControlBottom(const VC_Control* control);
int ControlRight(const VC_Control* control);
int ControlWidth(const VC_Control* control);
int ControlHeight(const VC_Control* control);
bool ControlShown(const VC_Control* control);

void SetControlTop(VC_Control* control, int top);
void SetControlLeft(VC_Control* control, int left);
void SetControlWidth(VC_Control* control, int width);
void SetControlHeight(VC_Control* control, int height);
