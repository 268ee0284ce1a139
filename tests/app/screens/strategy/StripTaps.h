#pragma once
// What the strategy page tests read of a page's group strip and how they tap it.
#include "tests/app/screens/ScreenCheckedFrame.h"

#include "screens/stock/ViewPageframeUI.h"
#include "screens/strategy/GroupStrip.h"

#include <algorithm>
#include <sstream>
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

// The screen check's findings on the page's group band in a frame's record: its strip's tabs and
// the buttons beside them, one a line.
inline std::string BandFindings(const screencheck::Record& record, const std::string& className)
{
    std::string band;
    std::istringstream lines(screentest::FindingsOf(record, className));
    for (std::string line; std::getline(lines, line);) {
        for (const char* control : { "GroupButton", "GroupPanel", "HistoryButton", "TomorrowButton", "InfoButton", "AddButton" }) {
            if (line.find(control) != std::string::npos) {
                band += line + "\n";
                break;
            }
        }
    }
    return band;
}

// The names the strip's tabs show in a frame's record, left to right.
inline std::vector<std::string> ShownTabs(const screencheck::Record& record, const std::string& className)
{
    std::vector<const screencheck::Drawing*> tabs;
    for (const screencheck::Drawing& drawing : record.drawings) {
        if (drawing.isText && drawing.owner == "GroupButton" && record.ClassOf(drawing.screen) == className)
            tabs.push_back(&drawing);
    }
    std::sort(tabs.begin(), tabs.end(), [](const auto* a, const auto* b) { return a->box.left < b->box.left; });
    std::vector<std::string> names;
    for (const auto* tab : tabs)
        names.push_back(tab->text);
    return names;
}

} // namespace striptest
