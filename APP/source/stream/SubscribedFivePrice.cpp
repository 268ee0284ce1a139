#include "stream/SubscribedFivePrice.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"
#include "shell/FloatSplitter.h"
#include "stream/StreamText.h"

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
    for (unsigned i = 0; i + 1 < numbers.Count(); i += 2)
        levels.emplace_back(numbers.Value(i), numbers.Value(i + 1));
}

void SubscribedFivePrice::Stamp(const std::string& newestTrade)
{
    tradeTime = newestTrade;
    stampedAt = std::chrono::steady_clock::now();
}

bool SubscribedFivePrice::FollowTrade(const std::string& time)
{
    if (IsEmpty() || time.empty() || time <= tradeTime || std::chrono::steady_clock::now() - stampedAt > kOneMoment)
        return false;
    tradeTime = time;
    return true;
}
