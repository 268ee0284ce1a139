#pragma once
// The vertical scroll bar of a memo, list box or HTML viewer: right of its host by default.

#include "Plinth/ui/AttachedScrollBar.h"

class AttachedVScrollBar : public AttachedScrollBar {
public:
    AttachedVScrollBar(VC_Control& host, AttachedScrollHost& scrollHost);
};
