#pragma once
// The thumb of a track bar: centred on the position while at rest, held on the track while
// dragged, and setting the position from its centre as it moves.

#include "Plinth/ui/VC_BitPanel.h"

class VC_Trackbar;

class VC_TrackbarTick : public VC_BitPanel {
public:
    explicit VC_TrackbarTick(VC_Trackbar& owner);

    void Tick() override;
    void MouseMove(int x, int y) override;

private:
    VC_Trackbar& m_owner;
};
