// A page that includes a page of its own level: refused, as pages reach each other only through
// the composition root.
#include "screens/dialogs/WarningUI.h"
#include "screens/news/NewsUI.h"
