#pragma once
// The main-force tab's scales over the window: the price scale of the close line, the two histograms'
// symmetric scales (the larger magnitude of series A, or C, rounded up to a multiple of 4) and the
// series B lines' scale (whole numbers around the values, a multiple of 4 apart). Slots count as shown
// within the top panel's width and half a pixel past it.
#include "screens/chips/ChipsWindow.h"

#include <cstdint>
#include <string>
#include <vector>

struct MainforceRow;

struct MainforceScales {
    float priceMax { 0 };
    float priceMin { 0 };
    std::string priceFormat;
    int32_t creditBandMax { 0 };
    int32_t creditBandMin { 0 };
    int32_t selfBandMax { 0 };
    int32_t selfBandMin { 0 };
    int32_t lineMax { 0 };
    int32_t lineMin { 0 };
};

MainforceScales ComputeMainforceScales(const std::vector<MainforceRow>& rows, const ChipsWindow& window, float panelWidth);

// The slot of the crosshair for a pointer at x over a panel of the width: the first slot whose body
// (three quarters of the slot, centred) does not lie left of the pointer, or the slot before it when
// the pointer lies in the gap before its body (slot 0 at the left edge); right of the last body, the
// last slot when the pointer lies beyond the panel, else `current` while it is a slot in view (else
// the last slot). -1 without slots.
int PickMainforceSlot(const ChipsWindow& window, float panelWidth, int x, int current);
