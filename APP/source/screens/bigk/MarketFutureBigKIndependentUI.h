#pragma once
// The index future's day-session big-K chart in a detached window (window kind 6).
#include "screens/bigk/MarketFutureBigKUI.h"

class MarketFutureBigKIndependentUI : public MarketFutureBigKUI {
public:
    explicit MarketFutureBigKIndependentUI(int kind) : MarketFutureBigKUI(kind) { }

    std::string GetClassName() const override { return "MarketFutureBigKIndependentUI"; }
    UI* CreateInstance() const override { return new MarketFutureBigKIndependentUI(kind); }
    bool IsEmbedded() const override { return false; }
};
