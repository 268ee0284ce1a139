// The main frame may include every family below it.
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/groups/SearchUI.h"
#include "screens/login/LoginUI.h"
#include "ui/MainFrameHost.h"
