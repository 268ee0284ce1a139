#pragma once
// Detached windows by page kind: at most one window per kind, and one per stock for the stock page
// (kind 0), found by the caption the window got when it opened (DetachedWindowTitle.h).
#include <string>

class GameForm;

// The open detached window with this caption's page kind (and, for kind 0, this very caption).
GameForm* FindDetachedForm(const std::string& title);
