#pragma once
// The data hubs the screens talk to: the main window's (logins, the main frame, the main page) and
// the current window's (dialogs that answer in the window that shows them). Without a main window
// (tests and tools run screens in a bare window context) the main hub is the current window's.
#include <string>

class GameCenter;

GameCenter* MainHub();
GameCenter* CurrentHub();
// The market day the services tell now by the main hub's calendar ("YYYYMMDD"; the clock's rule
// without a hub): what a figure of the day is kept for.
std::string MainMarketDay();
