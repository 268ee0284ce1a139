#pragma once
// What the main frame asks of the stock page frames among its pages: to open the stock it hands
// over, and (the watch-list page only, whose class the main frame checks) to pick a group whose
// stocks arrived and to show the groups again once they were saved.
#include <string>

class StockPageFrame {
public:
    virtual ~StockPageFrame() = default;

    // Opens a stock the main frame hands over: its row in the stock list is selected first.
    virtual void OpenSymbolFromMainFrame(const std::string& symbol) = 0;
    virtual void SelectGroupByName(const std::string& groupId) = 0;
    virtual void Refresh() = 0;
    // The groups were saved: shown again with the stock the trader has open still open.
    virtual void ShowSavedGroups() { Refresh(); }
};
