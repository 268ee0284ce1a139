#pragma once
// What the screen base asks of the main frame that embedded screens sit in: whether it is there
// and shown, its content area between its top and bottom panels, and the way back to its main
// page; and the pages a list row opens (a stock's industry, its warnings). The main frame registers
// itself while it exists.
#include "Plinth/base/Rect.h"

#include <string>
#include <vector>

class CustomUI;
class DravelStock;
class UI;
class VC_Control;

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
    // The industry page of the stock's industry; 0 when the stock table lacks the number.
    virtual int OpenIndustryPageForStock(const std::string& stockNo)
    {
        (void)stockNo;
        return 0;
    }
    // The warning page with the lines of a stock's warnings.
    virtual void ShowWarningPage(const std::vector<std::string>& lines) { (void)lines; }
    // Whether the stock has an information page, and that page opened on it.
    virtual bool IsStockInInformationStocks(const std::string& stockNo) const
    {
        (void)stockNo;
        return false;
    }
    virtual void OpenInformationForStock(const std::string& stockNo) { (void)stockNo; }
};

void SetMainFrame(MainFrameAccess* frame);
// Null while there is no main frame.
MainFrameAccess* GetMainFrame();
// The main frame when it stands in the screen's own window: null without one and for the screens of
// a detached window, whose content area is that whole window.
MainFrameAccess* MainFrameOf(const UI& screen);

// How a login screen hands over to the main frame (MainFrameUI::OpenAfterLogin): the screen
// closes and the frame opens. The composition root sets it at start-up; without it nothing opens.
using MainFrameOpener = void (*)(UI& loginScreen);
void SetMainFrameOpener(MainFrameOpener opener);
void OpenMainFrameAfterLogin(UI& loginScreen);

// Whether a control of an embedded screen lies wholly below or wholly above the main frame's content
// area (a visible page header counted): list and chart panels draw nothing then. False without a
// main frame and for the screens of detached windows.
bool IsOutsideMainFrameContent(const CustomUI& screen, const VC_Control& control);
