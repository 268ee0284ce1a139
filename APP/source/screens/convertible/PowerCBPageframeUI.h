#pragma once
// The bond logic service's broker strategies: seven strategy buttons above the frame's stock list
// (each button's hint is its strategy code); pressing one fills the list with the stocks the
// strategy picks, the analysis tabs showing the selected one; until they come the list shows that it
// loads. The page asks again for the last pressed strategy each time it is shown and at the daily
// reset; a reply asked before another strategy was pressed (or this one again) is dropped, and
// another page's is left alone. Main thread only.
#include "screens/stock/ViewPageframeUI.h"
#include "ui/SelectionReplies.h"

#include <array>
#include <string>

class VC_Button;

class PowerCBPageframeUI : public ViewPageframeUI {
public:
    static constexpr int kStrategyCount = 7;

    PowerCBPageframeUI();

    std::string GetClassName() const override { return "PowerCBPageframeUI"; }
    UI* CreateInstance() const override { return new PowerCBPageframeUI(); }
    std::string GetLayoutFileName() const override { return "ui/powercbpageframeui.xml"; }
    void FitToMainFrame() override;
    // The frame's tab building, then the bond strip packed from the right.
    void BuildTabs(int productMode) override;
    void ReloadGroups() override { }
    void SelectGroup(PageframeGroupItem* item) override;
    void Refresh() override;
    void OnEnter() override;

    void SelectStrategy(VC_Control* control);
    void OnStrategyStocksReady(const std::string& symbols);
    int GetStrategyIndex() const { return m_strategyIndex; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

private:
    std::array<VC_Button*, kStrategyCount> m_strategyButtons {};
    VC_Control* m_infoButton { nullptr };
    int m_strategyIndex { 0 };
    // The strategy went without an answer for want of the service's token: asked again when it comes.
    bool m_awaitsToken { false };
    SelectionReplies m_replies;
};
