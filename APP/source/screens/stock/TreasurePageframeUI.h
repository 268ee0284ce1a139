#pragma once
// The treasure page of the main menu: the stocks of the Brixwold service's treasure lists in the
// stock list, picked by two function buttons (the first and the second list) or all three lists
// by the history button, an information button, and the usual analysis tabs for the picked stock.
// The page shows no watch-list groups. On trading days the chosen list is asked for again every
// five minutes during the session. A list picked shows that it loads until its own reply comes; the
// replies of a list left since, and another page's (the combined tactics ask the same lists), are
// not applied.
#include "screens/stock/ViewPageframeUI.h"
#include "shell/SessionPoll.h"
#include "ui/SelectionReplies.h"

#include <array>

class TreasurePageframeUI : public ViewPageframeUI {
public:
    TreasurePageframeUI();

    std::string GetClassName() const override { return "TreasurePageframeUI"; }
    UI* CreateInstance() const override { return new TreasurePageframeUI(); }
    std::string GetLayoutFileName() const override { return "ui/treasurepageframeui.xml"; }

    void SelectGroup(PageframeGroupItem*) override { }
    void Refresh() override;
    void OnEnter() override;
    void FitToMainFrame() override;

    void SelectFunction(VC_Control* control);
    void OnHistoryButtonClick();
    void OnInfoButtonClick();

    int GetListKind() const { return listKind; }
    float GetListCountdown(int which) const { return listPolls[which == 1 ? 0 : 1].Countdown(); }

protected:
    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

private:
    VC_Button* funcButton0 { nullptr };
    VC_Button* funcButton1 { nullptr };
    VC_Button* historyButton { nullptr };
    VC_Control* infoButton { nullptr };
    // Bits of the lists shown: 1 the first, 2 the second, 4 the third.
    int listKind { 0 };
    // The first and the second list's polls, every five minutes of the session.
    std::array<SessionPoll, 2> listPolls { SessionPoll { 300.0f, 13, 30 }, SessionPoll { 300.0f, 13, 30 } };
    SelectionReplies replies;
};
