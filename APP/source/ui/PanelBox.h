#pragma once
// A control's rectangle in display pixels, as the chart painters take it: the paint handlers of
// the chart screens read their panel once, `const auto [left, top, width, height] = PanelBox::Of(panel)`.
#include "Plinth/ui/VC_Control.h"

struct PanelBox {
    float left { 0 };
    float top { 0 };
    float width { 0 };
    float height { 0 };

    static PanelBox Of(const VC_Control& control)
    {
        return { static_cast<float>(control.GetLeft()), static_cast<float>(control.GetTop()),
            static_cast<float>(control.GetWidth()), static_cast<float>(control.GetHeight()) };
    }
};
