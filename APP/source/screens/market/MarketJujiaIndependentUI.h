#pragma once
// The index mini charts in a detached window (window kind 8): the screen fills its window.
#include "screens/market/MarketJujiaUI.h"

class MarketJujiaIndependentUI : public MarketJujiaUI {
public:
    std::string GetClassName() const override { return "MarketJujiaIndependentUI"; }
    UI* CreateInstance() const override { return new MarketJujiaIndependentUI(); }
    bool IsEmbedded() const override { return false; }

protected:
    void FitBackground(int width, int height) override;
};
