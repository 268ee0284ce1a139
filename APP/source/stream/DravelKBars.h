#pragma once
// A series of minute bars: the record of one minute K-bar subscription, and what screens read a
// K text of a stock's record into. Every content adds its bars to those held, each minute once: a
// bar of a minute the series has replaces it, so that the bars a restored subscription sends again
// are not counted twice.
#include "stream/KBar.h"
#include "stream/Subscription.h"

class DravelKBars : public Subscription {
public:
    DravelKBars() : Subscription(KindKBars) { }

    bool IsEmpty() const override { return bars.empty(); }
    // A {"kbars":[...]} document or the bare array; true for any non-empty text, read or not.
    bool ParseContent(const std::string& content) override;
    // Adds one bar in time order; bars without a date and time go to the end.
    void AddBar(KBar bar);

    std::vector<KBar> bars;
};
