#pragma once
// The Ostrel pool page (menu page 5 of product 0): the strategy page with the pools of texts 700
// (long) and 740 (short) as its groups; each count text says how many groups follow it.
#include "screens/strategy/PowerPageframeUI.h"

class PoolPageframeUI : public PowerPageframeUI {
public:
    std::string GetClassName() const override { return "PoolPageframeUI"; }
    UI* CreateInstance() const override { return new PoolPageframeUI(); }

protected:
    std::vector<int> GroupNameIds(int function) const override;
};
