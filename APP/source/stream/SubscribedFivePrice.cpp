/*
 * Keeps the two depth texts of a symbol and decides which trade time they stand for. Stamp starts
 * a new age when levels arrive, and FollowTrade moves it forward until a trade overtakes them.
 */
#include "stream/SubscribedFivePrice.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"
#include "shell/FloatSplitter.h"
#include "stream/StreamText.h"

#include <cmath>

bool SubscribedFivePrice::ParseContent(const std::string& content)
{
    TreeNode root;
    if (!JsonDocument(&root).ParseObject(content))
        return false;
    CopyMember(root, "depthBuy", depthBuy);
    CopyMember(root, "depthSell", depthSell);
    return true;
}

void SubscribedFivePrice::ReadDepth(const std::string& text, DepthLevels& levels)
{
    levels.clear();
    const FloatSplitter numbers(text, ',');
    // Testing i + 1 keeps an empty text from reading anything; "10,5,9.5" gives the one level (10,
    // 5).
    for (unsigned i = 0; i + 1 < numbers.Count(); i += 2)
        levels.emplace_back(static_cast<float>(numbers.Value(i)), static_cast<float>(numbers.Value(i + 1)));
}

void SubscribedFivePrice::Stamp(const std::string& newestTrade)
{
    tradeTime = newestTrade;
    stampedAt = std::chrono::steady_clock::now();
    overtaken = false;
}

bool SubscribedFivePrice::FollowTrade(const std::string& time, double bid, double ask)
{
    // Times compare as text, which is right because the fixed-width form runs from year to second.
    if (IsEmpty() || time.empty() || time <= tradeTime || overtaken)
        return false;
    // The levels' best bid and ask are the trade's: compared in whole hundredths, as the levels
    // come as floats and the trade's prices as doubles.
    const auto same = [](const std::string& side, double price) {
        DepthLevels levels;
        ReadDepth(side, levels);
        return !levels.empty() && price > 0 && std::llround(levels.front().first * 100.0) == std::llround(price * 100.0);
    };
    // Five seconds after the stamp, a newer trade with another bid sets overtaken, and later
    // trades are refused until the next Stamp, even at matching prices.
    if (std::chrono::steady_clock::now() - stampedAt > kOneMoment && !(same(depthBuy, bid) && same(depthSell, ask))) {
        overtaken = true;
        return false;
    }
    tradeTime = time;
    return true;
}
