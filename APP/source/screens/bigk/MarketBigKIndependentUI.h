#pragma once
// The index big-K chart in a detached window (window kinds 4 and 5).
#include "screens/bigk/MarketBigKUI.h"

class MarketBigKIndependentUI : public MarketBigKUI {
public:
    explicit MarketBigKIndependentUI(int kind) : MarketBigKUI(kind) { }

    std::string GetClassName() const override { return "MarketBigKIndependentUI"; }
    UI* CreateInstance() const override { return new MarketBigKIndependentUI(kind); }
    bool IsEmbedded() const override { return false; }
};
