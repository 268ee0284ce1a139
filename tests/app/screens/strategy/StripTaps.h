#pragma once
// What the strategy page tests read of a page's group strip and how they tap it.
#include "screens/stock/ViewPageframeUI.h"
#include "screens/strategy/GroupStrip.h"

#include <string>
#include <vector>

namespace striptest {

// The codes of the page's groups, in strip order.
inline std::vector<std::string> Codes(const ViewPageframeUI& page)
{
    std::vector<std::string> codes;
    for (const auto& item : page.GetGroupItems())
        codes.push_back(item->id);
    return codes;
}

inline StrategyGroupItem* Item(const ViewPageframeUI& page, std::size_t index)
{
    return static_cast<StrategyGroupItem*>(page.GetGroupItems().at(index).get());
}

// A tap in the middle of an entry of the strip, as the panel's handlers get it.
inline void Tap(GroupStrip& strip, const StrategyGroupItem& item)
{
    const int x = item.stripX - strip.ScrollPosition() + item.stripWidth / 2;
    const int y = strip.Panel()->GetHeight() / 2;
    strip.Down(x, y);
    strip.Up(x, y);
}

} // namespace striptest
