#pragma once
// The condition page (menu page 29 of product 2): one ready-made screening condition at a time,
// picked on a strip of groups under three type buttons (the first two with a buy and a sell mode),
// and the stocks that meet it in the stock list, each with its cow-bear topic. The groups are the
// string table's condition tables (ConditionTable.h); a group asks the market-data centre or the
// product's strategy service for its list, or filters the stock table at once. A reply asked for
// a group the page has left since (another group chosen, or this one asked again) is dropped.
#include "screens/strategy/ConditionTable.h"
#include "screens/strategy/GroupStripPageframeUI.h"

#include <array>
#include <string>
#include <vector>

class ConditionTavPageframeUI : public GroupStripPageframeUI {
public:
    static constexpr int kTypeCount = 3;

    ConditionTavPageframeUI();

    std::string GetClassName() const override { return "ConditionTavPageframeUI"; }
    UI* CreateInstance() const override { return new ConditionTavPageframeUI(); }
    std::string GetLayoutFileName() const override { return "ui/conditiontavpageframeui.xml"; }

    void ReloadGroups() override;
    void SelectGroup(PageframeGroupItem* item) override;
    void OnEnter() override;
    void FitToMainFrame() override;

    void OnTypeButton(VC_Control* control);
    void OnFuncButton(VC_Control* control);
    void OnRefreshButton();

    int GetType() const { return type; }
    int GetMode() const { return mode; }
    // The string id of the count text of a type and mode.
    static int TableBase(int type, int mode);

protected:
    void OnCreate(UICreateContext& context) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

private:
    // The stock numbers into the stock list, in the source's order, with their cow-bear topics.
    void LoadStocks(const std::vector<std::string>& symbols);
    // The list of the source could not be asked for want of its service's token.
    void AwaitToken(GameCenter& hub, ConditionSource source);
    void LoadSignalSymbols(int queue);
    void LoadMatchedHistoryStocks();
    // The replies that fill the stock list.
    static bool IsListReply(int event);
    // The reply's error: 0 true; 401 drops the market-data token, or asks the product's strategy
    // service for a new one; others are shown.
    bool ReplyOk(int error, bool productService);

    std::array<VC_Button*, kTypeCount> typeButtons {};
    std::array<VC_Button*, 2> funcButtons {};
    VC_Control* groupBasePanel { nullptr };
    VC_Control* refreshButton { nullptr };
    VC_Control* infoButton { nullptr };
    int mode { 0 };
    int type { 0 };
    // A list was refused for want of a token, or could not be asked without one: the new token of
    // its service (market data, or the product's strategy service) enters the page again. A token
    // another screen asked for changes nothing here.
    bool awaitingToken { false };
    bool awaitingTavToken { false };
};
