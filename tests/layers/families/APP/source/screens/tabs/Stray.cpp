// A screen in a family that is not declared in the levels: refused until it is.
#include "ui/CustomUI.h"
