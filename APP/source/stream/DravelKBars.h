#pragma once
// A series of minute bars: the record of one minute K-bar subscription, and what screens read a
// K text of a stock's record into. Every content adds its bars to those held.
#include "stream/KBar.h"
#include "stream/Subscription.h"

class DravelKBars : public Subscription {
public:
    DravelKBars() : Subscription(KindKBars) { }

    bool IsEmpty() const override { return bars.empty(); }
    // A {"kbars":[...]} document or the bare array; true for any non-empty text, read or not.
    bool ParseContent(const std::string& content) override;

    std::vector<KBar> bars;
};
