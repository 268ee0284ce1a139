#include "stream/DravelKBars.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"

bool DravelKBars::ParseContent(const std::string& content)
{
    if (content.empty())
        return false;
    TreeNode root;
    const bool parsed = content.front() == '[' ? JsonDocument(&root).ParseObject("{\"kbars\":" + content + "}")
                                               : JsonDocument(&root).ParseObject(content);
    if (parsed) {
        for (TreeNode* bar = root.FindChild("kbars"); bar; bar = root.FindNext())
            bars.push_back(KBar::FromJson(*bar));
    }
    return true;
}
