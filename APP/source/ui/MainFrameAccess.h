#pragma once
// What the screen base asks of the main frame that embedded screens sit in: whether it is there
// and shown, its content area between its top and bottom panels, and the way back to its main
// page. The main frame registers itself while it exists.
#include "Plinth/base/Rect.h"

#include <string>

class DravelStock;
class UI;

class MainFrameAccess {
public:
    virtual ~MainFrameAccess() = default;

    // The main frame's own screen.
    virtual UI* GetFrameScreen() = 0;
    virtual void GetContentRect(Rect& rect, int flag) = 0;
    virtual void OpenMainPage(bool flag) = 0;
    // Applies the frame's last cached quote of the symbol to its record in the subscription hub;
    // the record, or null.
    virtual DravelStock* GetDravelStock(const std::string& symbol)
    {
        (void)symbol;
        return nullptr;
    }
};

void SetMainFrame(MainFrameAccess* frame);
// Null while there is no main frame.
MainFrameAccess* GetMainFrame();
