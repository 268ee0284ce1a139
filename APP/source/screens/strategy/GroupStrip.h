#pragma once
// The horizontal strip of group buttons that the strategy and screening pages show above their
// stock list instead of the watch-list groups: every entry is as wide as its name plus the height of
// the template button, the strip scrolls sideways under the finger, and a tap (a release on the
// entry that was pressed, after a travel no longer than the drag threshold) hands the entry to the
// page. One strip is bound to each page's controls: "GroupPanel" (takes the pointer and paints),
// "GroupButton" (the hidden template painted once per visible entry), "LengthLabel" (the hidden label
// that measures names), "ScrollBar" (the scroll position and range) and, where the layout has it,
// "GroupMarkPanel" (a hidden picture of four marks side by side, a quarter painted over a marked
// entry). The entries are the page frame's group items, all of them StrategyGroupItem. Only the
// entries that stand whole inside the strip are painted and taken by a tap; while the strip holds
// more than it shows, its scroll bar is in sight under it, a "‹" or "›" stands at each end that has
// more beyond it (a tap there brings the next entries in), and the wheel over the strip scrolls it.
//
// Main thread only.
#include "screens/strategy/StrategyGroupItem.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ChartPainter;
class CustomUI;
class VC_BitPanel;
class VC_Button;
class VC_Control;
class VC_Label;
class VC_Scrollbar;

// How a strip measures its entries: the hidden label that measures names, and the margin added to
// each name's width, either the template's height or, with side margins, the template's distance
// from "BgPanel" on each side.
struct GroupStripMetrics {
    std::string label { "LengthLabel" };
    bool sideMargins { false };
};

class GroupStrip {
public:
    using Metrics = GroupStripMetrics;
    using Items = std::vector<std::unique_ptr<PageframeGroupItem>>;
    // The page's choice on a tap of the entry (true: the entry is selected and handed over).
    using TapFilter = std::function<bool(const StrategyGroupItem&)>;
    using TapHandler = std::function<void(StrategyGroupItem&)>;

    // Binds the controls of the page's layout (hides the templates) and the panel's pointer and
    // paint handlers; the page's list scroll controller follows the pointer on the strip.
    void Bind(CustomUI& page, const Items& items, TapHandler onTap, TapFilter acceptTap = {}, Metrics metrics = {});
    void SetPainter(ChartPainter& painter) { m_painter = &painter; }

    // Measures and places every entry and sets the scroll range; toStart scrolls back to the first
    // entry, otherwise the position is only kept inside the range.
    void Layout(bool toStart);
    // The shown entry under a point of the window (strict bounds), or null.
    StrategyGroupItem* HitTest(int x, int y) const;
    // Pointer handlers of the panel; points relative to the panel.
    void Down(int x, int y);
    void Move(int x, int y);
    void Up(int x, int y);
    void Draw();

    int ScrollPosition() const;
    int ScrollRange() const;
    // The strip scrolled by the distance, kept inside its range.
    void ScrollBy(int distance);
    // The room the mark that more lies beyond takes at each end of the strip (0 at an end with
    // nothing beyond it).
    int LeftCue() const;
    int RightCue() const;
    StrategyGroupItem* Pressed() const { return m_pressed; }
    VC_Control* Panel() const { return m_panel; }

    // The group to select after the groups were rebuilt: the first whose code is the remembered
    // one, else the first group, whose code is then remembered; marked selected. Null without groups.
    static StrategyGroupItem* Reselect(const Items& items, std::string& rememberedId);
    static StrategyGroupItem* AsStrategyItem(PageframeGroupItem* item) { return static_cast<StrategyGroupItem*>(item); }

private:
    // The room an entry takes beyond its name's width.
    int Margin() const;
    // The entry stands whole inside the strip at its scroll position, clear of the marks at its ends.
    bool Whole(const StrategyGroupItem& item) const;
    // The side a point of the panel's own (relative to it) falls on when it lies on one of the end
    // marks: -1 the left, 1 the right, 0 neither.
    int CueAt(int x) const;
    void DrawCue(const std::string& mark, int left);

    CustomUI* m_page { nullptr };
    const Items* m_items { nullptr };
    TapHandler m_onTap;
    TapFilter m_acceptTap;
    ChartPainter* m_painter { nullptr };
    Metrics m_metrics;
    VC_Control* m_panel { nullptr };
    VC_Control* m_background { nullptr };
    VC_Button* m_button { nullptr };
    VC_Label* m_lengthLabel { nullptr };
    VC_Scrollbar* m_bar { nullptr };
    VC_BitPanel* m_markPanel { nullptr };
    StrategyGroupItem* m_pressed { nullptr };
    int m_pressedCue { 0 };
};
