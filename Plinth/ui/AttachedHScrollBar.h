#pragma once
// The horizontal scroll bar of a memo, list box or HTML viewer: below its host by default.

#include "Plinth/ui/AttachedScrollBar.h"

class AttachedHScrollBar : public AttachedScrollBar {
public:
    AttachedHScrollBar(VC_Control& host, AttachedScrollHost& scrollHost);
};
