// The composition root names the concrete screens of every family.
#include "screens/frame/MainFrameUI.h"
#include "screens/klinetab/AnalyseKlineUI.h"
#include "screens/stock/ViewPageframeUI.h"
