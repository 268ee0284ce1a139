#pragma once
// The data hubs the screens talk to: the main window's (logins, the main frame, the main page) and
// the current window's (dialogs that answer in the window that shows them). Without a main window
// (tests and tools run screens in a bare window context) the main hub is the current window's.
class GameCenter;

GameCenter* MainHub();
GameCenter* CurrentHub();
