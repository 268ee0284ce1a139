// A transport file that reaches up into the screens: the layer check refuses it.
#include "net/HTTPRequest.h"
#include "screens/login/LoginUI.h"
