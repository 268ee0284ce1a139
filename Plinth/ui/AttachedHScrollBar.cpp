#include "Plinth/ui/AttachedHScrollBar.h"

AttachedHScrollBar::AttachedHScrollBar(VC_Control& host, AttachedScrollHost& scrollHost)
    : AttachedScrollBar(host, scrollHost, Horizontal, { "PA_BOTTOM", "PA_TOP", "PA_NONE" })
{
}
