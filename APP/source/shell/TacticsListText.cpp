/*
 * Converts saved strategies between memory and their stored text: the list as a JSON array, and
 * one strategy's conditions as comma-separated numbers.
 */
#include "shell/TacticsListText.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"
#include "shell/IntSplitter.h"
#include "shell/JsonText.h"

std::string TacticsListText(const std::vector<TacticsItem>& items)
{
    std::string text = "[";
    for (const TacticsItem& item : items) {
        // The text already holds "[", so a size above 1 means an item has been written and a comma
        // is due.
        if (text.size() > 1)
            text += ",";
        text += "{\"uid\":" + JsonQuoted(item.uid) + ",\"name\":" + JsonQuoted(item.name) + ",\"tactics\":" + JsonQuoted(item.tactics) + "}";
    }
    return text + "]";
}

bool ReadTacticsListText(const std::string& text, const std::string& member, LockedRecordList<TacticsRecord>& into)
{
    TreeNode document;
    // The array is wrapped as an object's member because ParseObject is given an object; on
    // failure the function returns before any record is added.
    if (!JsonDocument(&document).ParseObject("{" + JsonQuoted(member) + ":" + text + "}"))
        return false;
    for (TreeNode& element : document.children) {
        // Elements are recognised by the member's name among the root's children.
        if (element.name != member)
            continue;
        auto* record = new TacticsRecord;
        record->ReadJson(element);
        into.PushBack(record);
    }
    return true;
}

std::vector<int> TacticsCodes(const std::string& tactics)
{
    return IntSplitter(tactics, ',').Values();
}

std::string TacticsCodesText(const std::vector<int>& codes)
{
    std::string text;
    for (int code : codes) {
        // A number never prints as an empty text, so only the first code sees it empty.
        if (!text.empty())
            text += ",";
        text += std::to_string(code);
    }
    return text;
}
