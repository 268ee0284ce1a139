#pragma once
// The page frames whose groups are strategy groups on a group strip (GroupStrip) instead of the
// watch-list groups: the page owns its entries (all StrategyGroupItem) and drops them when it
// closes; unless the page handles taps itself, a tap on a group other than the remembered one
// makes it current, remembers its code, forgets the open symbol and selects it. The page keeps one SelectionReplies for the replies of
// the chosen group's requests.
//
// Main thread only.
#include "screens/stock/ViewPageframeUI.h"
#include "screens/strategy/GroupStrip.h"
#include "ui/SelectionReplies.h"

#include <span>

class VC_Button;

class GroupStripPageframeUI : public ViewPageframeUI {
public:
    ~GroupStripPageframeUI() override;

    // The groups read again, the remembered group (or the first) selected.
    void Refresh() override;

    GroupStrip& Strip() { return strip; }
    StrategyGroupItem* CurrentItem() const { return static_cast<StrategyGroupItem*>(currentGroup); }

protected:
    void OnClose() override;

    // Binds the strip to the layout's controls; with `unfilterOnTap` a tapped group's stocks start
    // with the stock list unfiltered.
    void BindStrip(bool unfilterOnTap, GroupStrip::Metrics metrics = {});
    // Binds the strip with the page's own handling of a tap and its own choice of taps.
    void BindStrip(GroupStrip::TapHandler onTap, GroupStrip::TapFilter acceptTap, GroupStrip::Metrics metrics = {});
    // No group current and no entries.
    void ClearGroups();
    // After the entries were rebuilt: the remembered group (or the first) current and selected.
    // False without entries.
    bool SelectRememberedGroup();
    // Empties the open symbol of the page and of its stock list.
    void ForgetSymbol();

    SelectionReplies replies;

private:
    GroupStrip strip;
};
