#pragma once
// The best-five record of one symbol: the latest depth texts of both sides.
#include "stream/Subscription.h"

#include <utility>

class SubscribedFivePrice : public Subscription {
public:
    using DepthLevels = std::vector<std::pair<float, float>>; // price, volume from the best level out

    SubscribedFivePrice() : Subscription(KindFivePrice) { }

    bool IsEmpty() const override { return depthBuy.empty() && depthSell.empty(); }
    bool ParseContent(const std::string& content) override;

    // Replaces levels with the complete (price, volume) pairs of the side; an unpaired last number
    // is dropped.
    void GetDepthBuy(DepthLevels& levels) const { ReadDepth(depthBuy, levels); }
    void GetDepthSell(DepthLevels& levels) const { ReadDepth(depthSell, levels); }
    static void ReadDepth(const std::string& text, DepthLevels& levels);

    std::string depthBuy;
    std::string depthSell;
    // The book's own age: the time of the symbol's newest trade ("YYYY/MM/DD hh:mm:ss") when the
    // stream last brought its levels; empty while no trade of the symbol was known then. Copying
    // the levels again later leaves it as it is.
    std::string tradeTime;
};
