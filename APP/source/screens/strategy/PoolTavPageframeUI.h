#pragma once
// The product's pool page (menu page 14 of product 2): the strategy page with the long and short
// pools as its groups. A pool is asked for 0.1 s after it is chosen and, on trading days during
// the session, again 30 s after each half hour counted from 09:00.
#include "screens/strategy/PowerTavPageframeUI.h"

class PoolTavPageframeUI : public PowerTavPageframeUI {
public:
    std::string GetClassName() const override { return "PoolTavPageframeUI"; }
    UI* CreateInstance() const override { return new PoolTavPageframeUI(); }
    std::string GetLayoutFileName() const override { return "ui/pooltavpageframeui.xml"; }

    void FillStockList() override;
    // Seconds from the Taiwan time of day (seconds after 09:00) to the next request: 30 s after the
    // next half-hour mark.
    static float NextPoolDelay(long secondsSince0900);

protected:
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    std::vector<int> GroupNameIds(int function) const override;
    void SendGroupRequest(const StrategyGroupItem& item) override;
};
