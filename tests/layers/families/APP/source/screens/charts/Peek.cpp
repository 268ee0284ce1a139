// An analysis tab that reaches the main frame by its class instead of through ui/MainFrameHost.h.
#include "screens/frame/MainFrameUI.h"
#include "screens/induction/TriggerRows.h"
