#pragma once
// The Ostrel strategy page (menu page 6 of product 0): the logic strategies of the Ostrel service in
// two sets of three groups (texts 781 and 791 on). A group is asked for its signal history (five
// days with the history toggle down, else one) when it is chosen; a group whose refresh text is "1"
// 0.1 s after it is chosen and then every minute from 09:00 to 13:30 on trading days, as today's
// signals (or the five days in history mode). The history's reply asks for the strategy's stocks,
// whose reply builds the stock list's rows from both. The pool page (PoolPageframeUI) is this page
// with its own groups.
#include "screens/stock/PolledListPlace.h"
#include "screens/strategy/StrategySetPageframeUI.h"

class PowerPageframeUI : public StrategySetPageframeUI {
public:
    std::string GetClassName() const override { return "PowerPageframeUI"; }
    UI* CreateInstance() const override { return new PowerPageframeUI(); }
    std::string GetLayoutFileName() const override { return "ui/powerpageframeui.xml"; }

    // 1 for the "S" codes, 0 for the "P" codes, -1 for any other.
    static int CodeClass(const std::string& code);

    void OnHistoryClick();
    void RequestStrategyStocks();
    void LoadStrategyRows();
    bool HistoryMode() const;

protected:
    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    std::vector<int> GroupNameIds(int function) const override;

private:
    // Sends the group's history (5 days in history mode, else the days given) or today's signals;
    // false when the hub could not send it.
    bool RequestHistory(const StrategyGroupItem& item, bool timed);
    // The page asked for a new token (none at the show, a 401, an ask the hub could not send): its
    // reply enters the page again. A token another screen asked for (the stock list's high-low
    // match) leaves the page as it is.
    void AwaitToken();

    bool awaitingToken { false };
    // The refresh poll's ask of the group whose rows the list shows: its reply keeps the list
    // where the trader scrolled it.
    PolledListPlace listPlace;
    // A reply's code: true for 0; 401 asks for a new token, other errors are shown.
    bool ReplyOk(int error);
};
