#pragma once
// The long/short warning scout page (menu page 11 of product 1): the stocks of the latest
// "/topic/longShortWarning" message (the main frame's feed, announced by message 309), each row
// collecting its stock's warnings. Eight filter toggles keep the rows by side and warning count
// (a row's key is (1 << (count - 1)) + 16 for a long last warning, + 32 for a short one); All, Long
// and Short set the toggles and OK applies them. The history toggle switches to the two pool
// streams the page subscribes itself: Long shows "/topic/poolFilter", Short "/topic/poolEmptyFilter",
// unfiltered; leaving history mode brings back the filters last applied.
//
// Until the first warning body the list is empty and the busy sign is up; it comes down with that
// body, when the page hides, or after kBusyLimit seconds without one.
#include "screens/stock/ViewPageframeUI.h"
#include "ui/HeldTopicBodies.h"

#include <array>
#include <set>
#include <string>

class ScoutPageframeUI : public ViewPageframeUI {
public:
    static constexpr int kFilterCount = 4;
    static constexpr int kLongSide = 16;
    static constexpr int kShortSide = 32;
    static constexpr float kBusyLimit = 15;

    ScoutPageframeUI();
    ~ScoutPageframeUI() override;

    std::string GetClassName() const override { return "ScoutPageframeUI"; }
    UI* CreateInstance() const override { return new ScoutPageframeUI(); }
    std::string GetLayoutFileName() const override { return "ui/scoutpageframeui.xml"; }

    void ReloadGroups() override { }
    void Refresh() override { }
    void FitToMainFrame() override;

    void OnFilterClick();
    void OnAllClick();
    void OnLongClick();
    void OnShortClick();
    void OnHistoryClick();
    void OnOkClick();

    // The key of a filter toggle: (1 << index) + the side.
    static int FilterKey(int index, int side) { return (1 << index) + side; }
    const std::set<int32_t>& GetKeys() const { return m_keys; }
    bool IsHistoryMode() const;
    bool IsBusyShown() const { return m_busyShown; }
    const std::string& GetWarningBody() const { return m_warningBody; }
    const std::string& GetPoolId(int side) const { return m_pools[side == 0 ? 0 : 1].id; }

protected:
    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

private:
    struct PoolStream {
        std::string destination;
        std::string id;
        std::string body;
    };

    void SubscribePools();
    // The list of the warnings or of a pool; again: its stream brought it anew (a message, a new
    // subscription, the day's reset), which keeps the trader's place while the list shows it.
    void ShowWarnings(bool again = false);
    void ShowPool(std::size_t pool, bool again = false);
    void ForgetPoolIds();
    // The bodies as the pool, or what it last said on the current market day, has them now: a
    // body that changed is shown where it is shown.
    void ReadHeldBodies();
    void LowerBusy();
    bool PoolShown(std::size_t pool) const;

    std::array<VC_Button*, kFilterCount> m_longFilters {};
    std::array<VC_Button*, kFilterCount> m_shortFilters {};
    VC_Button* m_allButton { nullptr };
    VC_Button* m_longButton { nullptr };
    VC_Button* m_shortButton { nullptr };
    VC_Button* m_historyButton { nullptr };
    VC_Control* m_okButton { nullptr };

    std::set<int32_t> m_keys;
    std::string m_warningBody;
    // What the stock list shows: kListOfWarnings, a pool's index, or kListOfNone.
    static constexpr int kListOfWarnings = -1;
    static constexpr int kListOfNone = -2;
    int m_listOf { kListOfNone };
    // The long pool, then the short one.
    std::array<PoolStream, 2> m_pools;
    // What the warnings and the pools last said today, read while the stream holds nothing of them.
    HeldTopicBodies m_heldBodies;
    bool m_busyShown { false };
    float m_busyLeft { 0 };
};
