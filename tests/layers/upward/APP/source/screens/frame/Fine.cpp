// A screen may include every layer below it and the engine.
#include "Plinth/ui/UI.h"
#include "data/GameCenter.h"
#include "screens/login/LoginUI.h"
#include "ui/CustomUI.h"
