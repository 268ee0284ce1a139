// A dialog of the kit that reaches up into the stock page frame: the layer check refuses it.
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/stock/ViewPageframeUI.h"
#include "ui/StockPageHost.h"
