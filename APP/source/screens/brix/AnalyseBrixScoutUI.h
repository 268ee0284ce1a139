#pragma once
// The Brix scout tab: the Brix chart tab with a third list beside the ticks and the large-trade
// view, the stock's scout signals of the pool-history topics ("/topic/poolHistoryDaily." and
// "/topic/poolEmptyHistoryDaily." with the stock code) newest first, each day under a date header,
// each row with the day's run of its side's letters, its place in the day and its type, its time,
// price and change. The topics are taken for the shown stock and let go with it. Main thread only.
#include "screens/brix/AnalyseBrixChartUI.h"
#include "screens/brix/ScoutItems.h"
#include "screens/induction/TriggerRows.h"

#include <array>
#include <string>
#include <vector>

class VC_Scrollbar;

class AnalyseBrixScoutUI : public AnalyseBrixChartUI {
public:
    using AnalyseBrixChartUI::AnalyseBrixChartUI;

    std::string GetClassName() const override { return "AnalyseBrixScoutUI"; }
    UI* CreateInstance() const override { return new AnalyseBrixScoutUI(*pageFrame); }
    std::string GetLayoutFileName() const override { return "ui/analysebrixscoutui.xml"; }

    void SelectList(VC_Control* button) override;
    void RebuildScoutList();
    void LayoutScoutItems();
    void DrawItemList(VC_Control* panel);

    const std::vector<ScoutItem>& Items() const { return scoutItems; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnShow(bool shown) override;
    void Update(float seconds) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void ArrangePanels() override;

    // One of the two topics: its destination, the subscription id it arrived on and its body.
    struct Topic {
        std::string destination;
        std::string id;
        std::string body;
    };
    void AimTopics();
    void ReadTopic(Topic& topic);

    std::array<VC_Button*, 3> menuButtons {};
    VC_Control* itemListPanel { nullptr };
    VC_Control* boardPanel { nullptr };
    TriggerRowTemplates row;
    VC_Label* noneLabel { nullptr };
    VC_Scrollbar* scrollBar { nullptr };
    std::array<Topic, 2> topics;
    std::vector<ScoutItem> scoutItems;
};
