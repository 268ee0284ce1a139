#pragma once
// The Brixwold strategy page (menu page 7 of product 1): a category picked from "GroupListBox"
// decides the page. Categories 0 and 1 list strategy groups of the string table on the group strip,
// in two modes (FuncButton0/1); a group asks the Brixwold service for its stocks, reads them in the
// pool form, asks the market-data centre's strategy stocks, or is live: its code is a destination
// of the Brixwold stream, whose every message refills the list. Categories 2 and 3 hide the strip
// and list at once the stocks the stock table flags (disposal, split, full delivery or stopped
// trading; attention). Each group's flags text shows the history, info and refresh buttons. A
// reply asked before the page chose another group or category is dropped.
#include "screens/strategy/GroupStripPageframeUI.h"
#include "ui/HeldTopicBodies.h"

#include <array>
#include <string>
#include <vector>

class PowerBrixPageframeUI : public GroupStripPageframeUI {
public:
    // What a group's request is, by the string id of its code text (and the code's prefix).
    enum class GroupKind { None, BrixwoldStocks, BrixwoldPool, StrategyStocks, BrixwoldStrategy, Live };
    // The controls that make the strip (shown with it) and those below it (moved by its height).
    static constexpr int kStripGroupId = 32;
    static constexpr int kBelowStripGroupId = 16;
    // Bits of a group's flags text.
    static constexpr int kHistoryFlag = 1;
    static constexpr int kInfoFlag = 2;
    static constexpr int kRefreshFlag = 16;

    PowerBrixPageframeUI();

    std::string GetClassName() const override { return "PowerBrixPageframeUI"; }
    UI* CreateInstance() const override { return new PowerBrixPageframeUI(); }
    std::string GetLayoutFileName() const override { return "ui/powerbrixpageframeui.xml"; }

    void ReloadGroups() override;
    void SelectGroup(PageframeGroupItem* item) override;
    void OnEnter() override;
    void FitToMainFrame() override;
    void OnGroupPicked() override;

    void OnFuncButton(VC_Control* control);
    void OnHistoryButton();
    void OnRefreshButton();
    void OnInfoButton();

    static GroupKind KindOf(int textId, const std::string& code);
    // The string id of the group list of a category (0 or 1) and mode; 0 for other categories.
    static int ListTextId(int category, int mode);
    // The stocks of the stock table that a flag category (2 or 3) lists, in table order.
    static std::vector<std::string> FlaggedStocks(int category);

    int GetMode() const { return mode; }
    int GetCategory() const { return category; }

protected:
    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

private:
    // Shows the strip (and moves the controls below it down) when it is hidden, or the reverse.
    void RevealStrip(bool reveal);
    void SubscribeLiveGroup();
    void ReleaseLiveGroup();
    void ShowStreamBody(const std::string& body);
    void ShowStreamList();
    void LoadStrategyStocks(const std::string& joined);
    void ShowGroupButtons(int flags);
    // The market-data centre's strategy stocks of the group.
    void AskStrategyStocks(const StrategyGroupItem& group);
    // A reply's error: 0 true; 401 ignored, or the market-data token dropped for the strategy
    // stocks; others shown.
    bool ReplyOk(int error, bool marketData);
    // The replies that fill the stock list.
    static bool IsListReply(int event);

    VC_Button* selectGroupButton { nullptr };
    VC_Control* groupBasePanel { nullptr };
    std::array<VC_Button*, 2> funcButtons {};
    VC_Button* historyButton { nullptr };
    VC_Control* refreshButton { nullptr };
    VC_Control* infoButton { nullptr };
    // The destination the page holds for the current live group (empty without one).
    std::string liveDestination;
    // What the live groups' destinations last said today, read while the pool holds nothing.
    HeldTopicBodies heldBodies;
    int mode { 0 };
    int category { 0 };
    // The current group's strategy stocks were refused for the market-data token, or could not be
    // asked without one: the new token asks them.
    bool awaitingToken { false };
};
