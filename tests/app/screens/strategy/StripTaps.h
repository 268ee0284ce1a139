#pragma once
// What the strategy page tests read of a page's group strip and how they tap it.
#include "tests/app/screens/ScreenCheckedFrame.h"

#include "screens/stock/ViewPageframeUI.h"
#include "screens/strategy/GroupStrip.h"
#include "ui/GameContext.h"
#include "shell/ShellEvents.h"

#include <algorithm>
#include <functional>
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

// A tap in the middle of an entry of the strip, as the panel's handlers get it (where the entry
// stands, also when the strip's ends hide it).
inline void Tap(GroupStrip& strip, const StrategyGroupItem& item)
{
    const int x = item.stripX - strip.ScrollPosition() + item.stripWidth / 2;
    const int y = strip.Panel()->GetHeight() / 2;
    strip.Down(x, y);
    strip.Up(x, y);
}

// A tap on an entry once it is in sight: an entry that the strip's ends hide is first scrolled into
// it, as a user turns the wheel to reach it.
inline void TapInSight(GroupStrip& strip, const StrategyGroupItem& item)
{
    for (int step = 0; step < 1000; ++step) {
        const int shift = item.stripX - strip.ScrollPosition();
        const int width = strip.Panel()->GetWidth();
        if (shift < strip.LeftCue() && strip.ScrollPosition() > 0)
            strip.ScrollBy(-4);
        else if (shift + item.stripWidth > width - strip.RightCue() && strip.ScrollPosition() < strip.ScrollRange())
            strip.ScrollBy(4);
        else
            break;
    }
    Tap(strip, item);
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

// The marks at the strip's ends that say that more groups lie beyond them.
inline bool IsEndMark(const std::string& text)
{
    return text == "\xE2\x80\xB9" || text == "\xE2\x80\xBA";
}

// The texts the strip's buttons show in a frame's record, left to right: the groups' names, or with
// `marks` the marks at its ends.
inline std::vector<std::string> ShownTabs(const screencheck::Record& record, const std::string& className, bool marks = false)
{
    std::vector<const screencheck::Drawing*> tabs;
    for (const screencheck::Drawing& drawing : record.drawings) {
        if (drawing.isText && drawing.owner == "GroupButton" && record.ClassOf(drawing.screen) == className
            && IsEndMark(drawing.text) == marks)
            tabs.push_back(&drawing);
    }
    std::sort(tabs.begin(), tabs.end(), [](const auto* a, const auto* b) { return a->box.left < b->box.left; });
    std::vector<std::string> names;
    for (const auto* tab : tabs)
        names.push_back(tab->text);
    return names;
}

// Turns the wheel a notch over the middle of the strip, as the window sends it (a negative delta
// scrolls on towards the strip's end).
inline void TurnWheelOver(GameContext& context, const GroupStrip& strip, int delta)
{
    const VC_Control* panel = strip.Panel();
    int position[2] = { panel->GetLeft() + panel->GetWidth() / 2, panel->GetTop() + panel->GetHeight() / 2 };
    context.SendUiMessage(EventWheel, reinterpret_cast<intptr_t>(position), delta);
}

// Every group of the page can be brought into its strip at the window's size: while they do not fit,
// the strip's end says more lies beyond it, the wheel over the strip scrolls it to its end showing
// each group whole on the way, and a tap on the mark at its start brings the first ones back. Each
// frame passes the screen check on the band.
template <typename Page>
void ExpectEveryGroupWithinReach(GameContext& context, Page& page, const std::string& className, const std::string& path,
    const std::function<void()>& frame)
{
    GroupStrip& strip = page.Strip();
    std::vector<std::string> groups;
    for (const auto& item : page.GetGroupItems())
        groups.push_back(item->displayName);
    screencheck::Record record = screentest::CheckedFrame(context, path, frame);
    EXPECT_EQ(BandFindings(record, className), "");
    std::vector<std::string> seen = ShownTabs(record, className);
    ASSERT_LT(seen.size(), groups.size()) << "the groups do not all fit the strip";
    EXPECT_EQ(ShownTabs(record, className, true), std::vector<std::string> { "\xE2\x80\xBA" }) << "more lies right";
    for (int notch = 0; notch < 3 * static_cast<int>(groups.size()) && strip.ScrollPosition() < strip.ScrollRange(); ++notch) {
        const int before = strip.ScrollPosition();
        TurnWheelOver(context, strip, -120);
        ASSERT_GT(strip.ScrollPosition(), before) << "the wheel over the strip scrolls it";
        record = screentest::CheckedFrame(context, path, frame);
        EXPECT_EQ(BandFindings(record, className), "");
        for (const std::string& name : ShownTabs(record, className)) {
            if (std::find(seen.begin(), seen.end(), name) == seen.end())
                seen.push_back(name);
        }
    }
    EXPECT_EQ(strip.ScrollPosition(), strip.ScrollRange());
    EXPECT_EQ(seen, groups) << "every group shown whole on the way";
    EXPECT_EQ(ShownTabs(record, className, true), std::vector<std::string> { "\xE2\x80\xB9" }) << "more lies left";
    // The wheel the other way, and a tap on the mark at the start, go back.
    TurnWheelOver(context, strip, 120);
    EXPECT_LT(strip.ScrollPosition(), strip.ScrollRange());
    const int y = strip.Panel()->GetHeight() / 2;
    for (int tap = 0; tap < static_cast<int>(groups.size()) && strip.ScrollPosition() > 0; ++tap) {
        strip.Down(strip.LeftCue() / 2, y);
        strip.Up(strip.LeftCue() / 2, y);
    }
    EXPECT_EQ(strip.ScrollPosition(), 0) << "the mark at the start brings the first groups back";
}

} // namespace striptest
