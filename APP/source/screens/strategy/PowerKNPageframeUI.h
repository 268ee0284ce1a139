#pragma once
// The Kestrin gene strategy page (menu page 26 of product 6) and the base of the star and tactic
// pages: a strip of group tabs (names measured by "UpdateLabel", each tab as wide as its name plus
// the template's margin on both sides) above the stock list. A chosen group asks for its stocks at
// once, the list showing that it loads; the numbers of the page's own reply fill the stock list. The gene page's groups are texts 50002 on
// (count, then name and code per group, three ids apart); a code beginning "VX_O" asks the Kestrin
// service, one beginning "TUKS" the strategy service. Each showing starts at the first group.
#include "screens/strategy/GroupStripPageframeUI.h"

#include <string>
#include <utility>
#include <vector>

class PowerKNPageframeUI : public GroupStripPageframeUI {
public:
    // A group's name and code.
    using GroupEntry = std::pair<std::string, std::string>;

    std::string GetClassName() const override { return "PowerKNPageframeUI"; }
    UI* CreateInstance() const override { return new PowerKNPageframeUI(); }
    std::string GetLayoutFileName() const override { return "ui/powerknpageframeui.xml"; }

    void ReloadGroups() override;
    void SelectGroup(PageframeGroupItem* item) override;
    void OnEnter() override;
    void FitToMainFrame() override;

    virtual void OnInfoClick(VC_Control* control);
    // The numbers of the text, split at ",", fill the stock list in that order.
    void LoadStockNumbers(const std::string& text);

protected:
    void OnCreate(UICreateContext& context) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

    // The page's groups, in strip order.
    virtual std::vector<GroupEntry> ListGroups() const;
    // Sends the request of the group's stocks, tagged with the current selection.
    virtual void RequestGroupStocks(const StrategyGroupItem& item);
    // Whether the event is the reply of a stock request of this page (the events it asks for).
    virtual bool IsStocksReply(int event) const;
    // The groups of a count text followed by groups of name and code, `step` ids apart.
    static std::vector<GroupEntry> GroupsOfTable(int countText, int step);
    // The show of the star and tactic pages: the page as the list pages show it, the group kept.
    void ShowKeepingGroup();

    // The shown group's stocks were refused for want of a token: the new token asks for them again.
    bool awaitingToken { false };
};
