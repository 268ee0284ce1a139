#pragma once
// The market overview in a detached window (window kind 3): the screen fills its window.
#include "screens/market/MarketUI.h"

class MarketIndependentUI : public MarketUI {
public:
    std::string GetClassName() const override { return "MarketIndependentUI"; }
    UI* CreateInstance() const override { return new MarketIndependentUI(); }
    bool IsEmbedded() const override { return false; }

protected:
    void FitBackground(int width, int height) override;
};
