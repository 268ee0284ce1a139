/*
 * Merges K-bar documents into one series in time order: ParseContent passes each bar it reads to
 * AddBar, which appends, replaces or inserts it.
 */
#include "stream/DravelKBars.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"

namespace {

bool HasTime(const KBar& bar) { return !bar.date.empty() && !bar.hhmm.empty(); }

} // namespace

bool DravelKBars::ParseContent(const std::string& content)
{
    if (content.empty())
        return false;
    TreeNode root;
    // A bare array is wrapped in an object, so both forms are read through the same "kbars"
    // member.
    const bool parsed = content.front() == '[' ? JsonDocument(&root).ParseObject("{\"kbars\":" + content + "}")
                                               : JsonDocument(&root).ParseObject(content);
    if (parsed) {
        for (TreeNode* bar = root.FindChild("kbars"); bar; bar = root.FindNext())
            AddBar(KBar::FromJson(*bar));
    }
    return true;
}

void DravelKBars::AddBar(KBar bar)
{
    if (!HasTime(bar) || bars.empty() || (HasTime(bars.back()) && bar.timeValue > bars.back().timeValue)) {
        bars.push_back(std::move(bar));
        return;
    }
    // A minute the series has is replaced (sent again after a reconnect, or grown); a missing one
    // goes in its place.
    auto place = bars.end();
    // Walks back from the end, skipping untimed bars. Adding 09:02 to 09:01, 09:03 passes 09:03,
    // remembers its place and stops at 09:01, so the bar goes in between.
    for (auto it = bars.rbegin(); it != bars.rend(); ++it) {
        if (!HasTime(*it))
            continue;
        if (it->timeValue == bar.timeValue) {
            *it = std::move(bar);
            return;
        }
        if (it->timeValue < bar.timeValue)
            break;
        place = std::prev(it.base());
    }
    bars.insert(place, std::move(bar));
}
