#pragma once
// The index future's after-hours big-K chart in a detached window (window kind 7).
#include "screens/bigk/MarketFutureAfterHoursBigKUI.h"

class MarketFutureAfterHoursBigKIndependentUI : public MarketFutureAfterHoursBigKUI {
public:
    explicit MarketFutureAfterHoursBigKIndependentUI(int kind) : MarketFutureAfterHoursBigKUI(kind) { }

    std::string GetClassName() const override { return "MarketFutureAfterHoursBigKIndependentUI"; }
    UI* CreateInstance() const override { return new MarketFutureAfterHoursBigKIndependentUI(kind); }
    bool IsEmbedded() const override { return false; }
};
