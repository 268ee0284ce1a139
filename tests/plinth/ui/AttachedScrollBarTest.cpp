// The common rule of attached scroll bars: the range from the host, the clamp, the edge they glue
// to and when they show, for a host that only reports what it is given.

#include "Plinth/ui/AttachedHScrollBar.h"
#include "Plinth/ui/AttachedScrollHost.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/VC_Panel.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// One object plays both roles a bar needs, the control it glues to and the AttachedScrollHost it
// questions, so the constructor passes itself twice to each bar. The answers come straight from
// public fields: a test sets them, ticks, and then reads the bars.
class Host : public VC_Panel, public AttachedScrollHost {
public:
    Host()
    {
        SetBounds(100, 50, 300, 200);
        auto v = std::make_unique<AttachedVScrollBar>(*this, *this);
        auto h = std::make_unique<AttachedHScrollBar>(*this, *this);
        // The raw pointers are taken before the moves below, which leave v and h empty. The bars
        // then belong to the panel as its children.
        vBar = v.get();
        hBar = h.get();
        AddChild(std::move(v));
        AddChild(std::move(h));
    }
    bool GetAutoScroll() const override { return autoScroll; }
    int GetScrollType() const override { return scrollType; }
    void UpdateScrollRange(AttachedScrollBar& bar) override { bar.SetMax(&bar == vBar ? vMax : hMax); }
    void ScrollPositionClamped(AttachedScrollBar& bar) override { clamped = bar.GetPosition(); }

    AttachedVScrollBar* vBar { nullptr };
    AttachedHScrollBar* hBar { nullptr };
    bool autoScroll { true };
    int scrollType { ScrollNone };
    int vMax { 0 };
    int hMax { 0 };
    // Starts at -1 so that a call which never came can be told from a clamp to zero.
    int clamped { -1 };
};

} // namespace

TEST(AttachedScrollBar, GluesToTheChosenEdgeOutsideItsHost)
{
    struct Case {
        int align;
        int vLeft, vTop, vHeight;
        int hLeft, hTop, hWidth;
    };
    // The host spans 100 to 400 across and 50 to 250 down. Near puts the bars at 100 + 300 = 400
    // and 50 + 200 = 250; far subtracts their thickness of 16, giving 84 and 34. With no alignment
    // the bounds set by hand stay as they are.
    const Case cases[] = {
        { AttachedScrollBar::AlignNear, 400, 50, 200, 100, 250, 300 },
        { AttachedScrollBar::AlignFar, 84, 50, 200, 100, 34, 300 },
        { AttachedScrollBar::AlignNone, 7, 8, 9, 7, 8, 9 },
        { 5, 7, 50, 200, 100, 8, 300 }, // unknown: only the span along the edge
    };
    for (const Case& c : cases) {
        Host host;
        for (AttachedScrollBar* bar : { static_cast<AttachedScrollBar*>(host.vBar), static_cast<AttachedScrollBar*>(host.hBar) }) {
            bar->SetBounds(7, 8, 16, 9);
            bar->SetParentAlign(c.align);
        }
        // The loop gave both bars a width of 16, which suits the vertical one. The horizontal bar
        // needs its 16 as height, since that is the amount subtracted when it sits above the host.
        host.hBar->SetBounds(7, 8, 9, 16);
        host.Tick();
        EXPECT_EQ(host.vBar->GetLeft(), c.vLeft) << c.align;
        EXPECT_EQ(host.vBar->GetTop(), c.vTop) << c.align;
        EXPECT_EQ(host.vBar->GetHeight(), c.vHeight) << c.align;
        EXPECT_EQ(host.hBar->GetLeft(), c.hLeft) << c.align;
        EXPECT_EQ(host.hBar->GetTop(), c.hTop) << c.align;
        EXPECT_EQ(host.hBar->GetWidth(), c.hWidth) << c.align;
    }
}

TEST(AttachedScrollBar, ShowsWhenItHasARangeOrTheScrollTypeAsksForIt)
{
    struct Case {
        bool autoScroll;
        int type;
        int vMax, hMax;
        bool vShown, hShown;
    };
    // A range shows a bar only while autoScroll is on, so the third row hides both bars despite
    // ranges of 5. A scroll type shows its bar without any range, and in the last two rows the
    // range of the other direction does not help that other bar.
    const Case cases[] = {
        { true, AttachedScrollHost::ScrollNone, 0, 0, false, false },
        { true, AttachedScrollHost::ScrollNone, 5, 0, true, false },
        { false, AttachedScrollHost::ScrollNone, 5, 5, false, false },
        { true, AttachedScrollHost::ScrollBoth, 0, 0, true, true },
        { false, AttachedScrollHost::ScrollVertical, 0, 9, true, false },
        { false, AttachedScrollHost::ScrollHorizontal, 9, 0, false, true },
    };
    for (const Case& c : cases) {
        Host host;
        host.autoScroll = c.autoScroll;
        host.scrollType = c.type;
        host.vMax = c.vMax;
        host.hMax = c.hMax;
        host.Tick();
        EXPECT_EQ(host.vBar->IsVisible(), c.vShown) << c.type << " " << c.vMax;
        EXPECT_EQ(host.hBar->IsVisible(), c.hShown) << c.type << " " << c.hMax;
    }
}

TEST(AttachedScrollBar, ClampsIntoTheHostsRangeBeforeTheHostReadsIt)
{
    Host host;
    host.vMax = 40;
    // The host's 40 has not reached the bar yet. The tick fetches it through UpdateScrollRange,
    // clamps 90 to 40 and then calls ScrollPositionClamped; had the host been told before the
    // clamp, clamped would hold 90.
    host.vBar->SetPosition(90);
    host.vBar->Tick();
    EXPECT_EQ(host.vBar->GetPosition(), 40);
    EXPECT_EQ(host.clamped, 40);
}

TEST(AttachedScrollBar, ParentAlignIsWrittenFirstWithTheNamesOfItsKind)
{
    Host host;
    LayoutObject object(nullptr, ControlPanel, "p");
    host.vBar->WriteProperties(object, "VScrollBar.");
    host.hBar->WriteProperties(object, "HScrollBar.");
    const PropertyRecord* v = object.GetProperty(object.FindProperty("VScrollBar.ParentAlign"));
    const PropertyRecord* h = object.GetProperty(object.FindProperty("HScrollBar.ParentAlign"));
    ASSERT_TRUE(v && h);
    // FindProperty gives an index into the records, so the smaller index is the one written first.
    EXPECT_LT(object.FindProperty("VScrollBar.ParentAlign"), object.FindProperty("VScrollBar.Position"));
    EXPECT_EQ(v->choice.options, (std::vector<std::string> { "PA_RIGHT", "PA_LEFT", "PA_NONE" }));
    EXPECT_EQ(h->choice.options, (std::vector<std::string> { "PA_BOTTOM", "PA_TOP", "PA_NONE" }));
    EXPECT_GE(object.FindProperty("VScrollBar.MinusButton.Width"), 0);
    // Option 1 of the vertical bar is PA_LEFT, which must read back as AlignFar, the alignment
    // that puts this bar on the left of its host.
    object.GetProperty(object.FindProperty("VScrollBar.ParentAlign"))->choice.selected = 1;
    host.vBar->ReadProperties(object, "VScrollBar.");
    EXPECT_EQ(host.vBar->GetParentAlign(), AttachedScrollBar::AlignFar);
    EXPECT_TRUE(host.vBar->IsVertical());
}
