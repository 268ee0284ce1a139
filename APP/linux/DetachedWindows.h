#pragma once
// Detached windows by page kind: at most one window per kind, and one per stock for the stock page
// (kind 0), found by the caption the window got when it opened (DetachedWindowTitle.h).
#include <string>

class GameForm;

// The open detached window with this caption's page kind (and, for kind 0, this very caption).
// With a page name, a stock window must also show that stock: the stocks the stock table does not
// know all share the bare caption.
GameForm* FindDetachedForm(const std::string& title, const std::string* pageName = nullptr);
