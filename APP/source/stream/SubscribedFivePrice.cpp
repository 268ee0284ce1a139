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
