// An engine file that reaches up into the controls and into the application.
#include "Plinth/base/cslock.h"
#include "Plinth/ui/UI.h"
#include "data/GameCenter.h"
