// The stock page frame may include the group dialogs and the dialog kit below it.
#include "screens/dialogs/ManualUI.h"
#include "screens/groups/AddStockUI.h"
#include "screens/stock/ViewPageframeUI.h"
