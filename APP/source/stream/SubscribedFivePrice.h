#pragma once
// The best-five record of one symbol: the latest depth texts of both sides.
#include "stream/Subscription.h"

#include <chrono>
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
    // How long after the levels a trade may come and still be of their moment whatever its prices:
    // the levels and the trades travel on connections of their own, and the levels that follow a
    // trade may come before it.
    static constexpr std::chrono::seconds kOneMoment { 2 };

    // Stamps the levels the stream has just brought with the symbol's newest trade held now (empty
    // for none) and the client's time of their coming.
    void Stamp(const std::string& newestTrade);
    // A trade of the symbol has come (its time and best bid and ask): a newer one than the stamp is
    // of the levels' moment, and becomes their age, when it comes within kOneMoment after them, or
    // at any time after them when its best bid and ask are the levels' best ones and no newer trade
    // at other prices came between (the trade the levels followed can come seconds later on a slow
    // machine or a connection made again after theirs). True when the age moved.
    bool FollowTrade(const std::string& time, double bid, double ask);

    // The book's own age: the time of the symbol's newest trade ("YYYY/MM/DD hh:mm:ss") when the
    // stream last brought its levels, or of a trade of their moment; empty while no trade of the
    // symbol was known then. Copying the levels again later leaves it as it is.
    std::string tradeTime;
    // When the stream last brought the levels, by the client's steady clock.
    std::chrono::steady_clock::time_point stampedAt;

private:
    // A newer trade at other prices came after the levels, beyond the moment: they stand behind it.
    bool overtaken { false };
};
