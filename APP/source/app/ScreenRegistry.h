#pragma once
// The composition root of the screens: the one place that names the concrete screen classes of the
// families and hands their makers to what makes screens by class name (DetachedPages.h does the same
// for the detached windows). The families below reach their hosts only through the interfaces in ui/
// (MainFrameAccess, MainFrameHost, StockPageHost) and never include a family of their own level or
// above.

// The analysis tabs of the stock page frames (AnalysisTabFactory), the main frame's pages with its
// index bar and the window's news (MainFrameScreens), the screens the market pages host
// (MarketHostedScreens) and the main frame a login opens (SetMainFrameOpener). The start-up calls
// it, and so do the screens' tests.
void RegisterScreenMakers();
