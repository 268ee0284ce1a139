#pragma once
// The Kestrin tactic page (menu page 27 of product 6): the user's saved screening tactics as the
// groups; a chosen tactic asks for the stocks it selects. "EditButton" opens the filter editor
// (FilterEditUI); when it closes, the page asks for the tactics again, and the reply lists them and
// selects the tactic shown before while it still exists, else the first.
#include "screens/strategy/PowerKNPageframeUI.h"

class FilterEditUI;

class PowerKNFilterPageframeUI : public PowerKNPageframeUI {
public:
    std::string GetClassName() const override { return "PowerKNFilterPageframeUI"; }
    UI* CreateInstance() const override { return new PowerKNFilterPageframeUI(); }
    std::string GetLayoutFileName() const override { return "ui/powerknfilterpageframeui.xml"; }

    void SelectGroup(PageframeGroupItem* item) override;
    void OpenGroupEditor() override;

    FilterEditUI* Editor() const { return editor.Peek(); }
    bool ReloadTacticsDue() const { return reloadTactics; }

protected:
    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnChildClosed(UI* child, int result) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    std::vector<GroupEntry> ListGroups() const override;
    void RequestGroupStocks(const StrategyGroupItem& item) override;
    bool IsStocksReply(int event) const override;

private:
    DialogHolder<FilterEditUI> editor { *this };
    bool reloadTactics { false };
};
