#pragma once
// The fixed colours of the big-K painters (red up, green down, white unchanged, the grey grid and
// the date separators) and the test of an overlay's check box.
#include "Plinth/display/ColorF.h"
#include "Plinth/ui/VC_CheckBox.h"

namespace bigk {

inline constexpr ColorF kRise { 225.0f / 255.0f, 59.0f / 255.0f, 59.0f / 255.0f, 1.0f };
inline constexpr ColorF kFall { 49.0f / 255.0f, 169.0f / 255.0f, 49.0f / 255.0f, 1.0f };
inline constexpr ColorF kWhite { 1.0f, 1.0f, 1.0f, 1.0f };
inline constexpr ColorF kGrid { 0.3f, 0.3f, 0.3f, 1.0f };
inline constexpr ColorF kDateLine { 76.0f / 255.0f, 76.0f / 255.0f, 76.0f / 255.0f, 1.0f };
inline constexpr unsigned kTriangles = 4;
inline constexpr unsigned kTriangleStrip = 5;
inline constexpr int kPriceText = 9;
// The bias is measured against the 20-bar close average.
inline constexpr int kBiasPeriod = 20;

// An overlay counts while its check box is shown and ticked.
inline bool Counts(const VC_CheckBox* box)
{
    return box && box->IsVisible() && box->IsChecked();
}

} // namespace bigk
