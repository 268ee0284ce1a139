#pragma once
// The strategy pages of the sibling logic services (Ostrel, Lumetra): two function tabs choose a set
// of strategy groups from the string table (a group is its name, its code at the next id and, where
// the page reads it, its auto-refresh text "1" after that), shown on the group strip above the stock
// list. The page asks for the current group when its request marker (the entry's tag) is empty;
// what it asks and what it makes of the replies is the subclass's.
//
// Main thread only.
#include "screens/strategy/GroupStripPageframeUI.h"
#include "shell/SessionPoll.h"

#include <array>
#include <string>
#include <vector>

class StrategySetPageframeUI : public GroupStripPageframeUI {
public:
    static constexpr int kFunctionCount = 2;
    // The delay between a selection and its request.
    static constexpr float kSoon = 0.1f;

    void ReloadGroups() override;
    void SelectGroup(PageframeGroupItem* item) override;
    void OnEnter() override;
    void FitToMainFrame() override;

    // The click of a function tab: the tab checked, its set listed; another control unchecks both.
    void SelectFuncButton(VC_Control* control);

    int GetFunctionIndex() const { return functionIndex; }
    float GetRefreshCountdown() const { return refreshPoll.Countdown(); }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnShow(bool shown) override;

    // The name ids of the set of the function tab, in strip order.
    virtual std::vector<int> GroupNameIds(int function) const = 0;
    // Whether a group's auto-refresh text (name id + 2) is read.
    virtual bool ReadsRefreshFlag() const { return true; }

    // A refreshing group's list, asked on a pick and every minute of the session.
    SessionPoll refreshPoll { 60.0f, 13, 30 };
    VC_Button* historyButton { nullptr };
    VC_Control* infoButton { nullptr };

private:
    std::array<VC_Button*, kFunctionCount> funcButtons {};
    int functionIndex { 0 };
};
