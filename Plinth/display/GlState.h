#pragma once
// GL state set only where it changes: Mesa flushes its queued draws on every enable or disable,
// even one that changes nothing, and the display and the chart primitives switch state on every
// draw.

void SwitchCapability(unsigned capability, bool on);
void SwitchClientArray(unsigned array, bool on);
