#include "Plinth/ui/AttachedVScrollBar.h"

AttachedVScrollBar::AttachedVScrollBar(VC_Control& host, AttachedScrollHost& scrollHost)
    : AttachedScrollBar(host, scrollHost, Vertical, { "PA_RIGHT", "PA_LEFT", "PA_NONE" })
{
}
