#pragma once
// What the bond list pages share: the list panel whose paint handler draws the rows with the hidden
// stamp labels, the two type tabs (the list, or the frame's stock list with the analysis tabs), the
// scroll bar, the batched bond quotes, the layout to the main frame's content and a row's click,
// which opens the stock's industry page from the industry stamp or the stock on the stock tab.
// ConvertibleBondUI and ConvertibleBondBeforeUI derive from it. Main thread only.
#include "screens/convertible/BondQuoteBatch.h"
#include "screens/stock/ViewPageframeUI.h"
#include "shell/RetryPause.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class VC_Button;
class VC_Label;
class VC_Scrollbar;

class BondListPage : public ViewPageframeUI {
public:
    BondListPage();
    ~BondListPage() override;

    // Shows the list (type tab 0) or the stock list (1), by the pressed type button.
    virtual void SelectTypeTab(VC_Control* button) = 0;
    // The frame's tab building, then the bond strip packed from the right (tab 13 the bond chart).
    void BuildTabs(int productMode) override;
    int GetScrollPosition() const;
    const BondQuoteBatch& GetQuoteBatch() const { return quoteBatch; }

protected:
    // Binds the shared controls; the list panel's pointer and paint handlers go to the page.
    struct ListHandlers {
        std::function<void(int x, int y)> pressed;
        std::function<void(int x, int y)> released;
        std::function<void(VC_Control* panel)> paint;
    };
    void BindListControls(ListHandlers handlers);
    // Fails the creation with a report naming every missing control: the shared ones, then extra.
    void RefuseWithoutControls(std::vector<std::pair<std::string, const VC_Control*>> extra);
    // Stretches the page and its panels to the main frame's content, packs the analysis tabs from
    // the right and lays the description out again; the scroll bar goes to the bottom with them
    // when stretchScrollBar, else it takes the item panel's height.
    void FitListPanels(bool stretchScrollBar);
    // Puts the frame's stock list on its panel.
    void PlaceStockListOnPanel();
    // The end of a press on the list at a window point over a row whose top (inside the scrolled
    // list) is rowTop: from the industry stamp, the stock's industry page; elsewhere the stock tab
    // with the stock selected (or the row keyed selectKey, when given). Nothing for a stock the
    // stock table lacks.
    void OpenRowStock(const std::string& symbol, int rowTop, int x, int y, const std::string& selectKey = {});
    // Whether the press that ends at the point dragged the list rather than clicking a row.
    bool EndListDrag(int x, int y);

    VC_Control* listPanel { nullptr };
    VC_Control* itemListPanel { nullptr };
    VC_Control* linePanel { nullptr };
    VC_Label* noDataLabel { nullptr };
    VC_Label* contentLabel { nullptr };
    VC_Label* nameLabel { nullptr };
    VC_Label* industryLabel { nullptr };
    VC_Button* arrowButton { nullptr };
    std::array<VC_Button*, 2> typeButtons {};
    VC_Scrollbar* scrollBar { nullptr };
    BondQuoteBatch quoteBatch;
    std::map<std::string, std::string> matchTexts;
    // The list the rows come from was asked again while rows stood (a new day's list, document or
    // bond table): its first quote reply makes the rows anew instead of quoting the rows of the list
    // before, which may name other bonds and hold the day before's values.
    bool rowsToRenew { false };
    // The paces of a refused list the rows come from (the strategy list, the lecturer's document)
    // and of refused first quotes, which make the rows: asked again at the pace, the first refusal
    // of a run told where the page tells refusals.
    RetryPause listRetry;
    RetryPause quoteRetry;
};
