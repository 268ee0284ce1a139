/*
 * Shows a row of named entries that scrolls sideways and reports a tap on one of them. Bind wires
 * the page's controls and must come before Layout, which measures each entry with a hidden label
 * and gives it a place along the strip. Painting and hit testing both subtract the scroll bar's
 * position from those places and both ask Whole, so an entry that is not drawn can't be tapped
 * either. A press is remembered on the way down and acted on at release, unless the pointer was
 * dragged in between.
 */
#include "screens/strategy/GroupStrip.h"

#include "Plinth/ui/ControlHandlers.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/VC_BitPanel.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "ui/ChartPainter.h"
#include "ui/CustomUI.h"
#include "ui/GameContext.h"
#include "ui/ScreenControls.h"

#include <algorithm>

namespace {

constexpr float kMarkQuarter = 0.25f;
constexpr int kMarkCount = 4;
// The marks at the strip's ends that tell that more entries lie beyond them.
constexpr const char* kMoreLeft = "\xE2\x80\xB9";
constexpr const char* kMoreRight = "\xE2\x80\xBA";

} // namespace

// The page and the item list are kept by address, so both must outlive the strip's use of them.
// The default painter is taken only if none was set before.
void GroupStrip::Bind(CustomUI& page, const Items& items, TapHandler onTap, TapFilter acceptTap, Metrics metrics)
{
    m_page = &page;
    m_metrics = std::move(metrics);
    m_items = &items;
    m_onTap = std::move(onTap);
    m_acceptTap = std::move(acceptTap);
    if (!m_painter)
        m_painter = &DefaultChartPainter();
    m_panel = BindControl(page, "GroupPanel");
    InstallHandlers(m_panel, [this](ControlHandlers& handlers) {
        handlers.OnMouseDown = [this](VC_Control*, int, int x, int y) { Down(x, y); };
        handlers.OnMouseMove = [this](VC_Control*, int x, int y) { Move(x, y); };
        handlers.OnMouseUp = [this](VC_Control*, int, int x, int y) { Up(x, y); };
        handlers.OnPaint = [this](VC_Control*) { Draw(); };
    });
    m_button = BindControlAs<VC_Button>(page, "GroupButton");
    m_lengthLabel = BindControlAs<VC_Label>(page, m_metrics.label);
    m_background = FindLayoutControl(page, "BgPanel");
    m_markPanel = BindControlAs<VC_BitPanel>(page, "GroupMarkPanel");
    // These three serve as templates: the label measures, the button and the mark panel are
    // stamped once per entry by Draw. Left visible, they would also show up at their own layout
    // places.
    for (VC_Control* hidden : { static_cast<VC_Control*>(m_button), static_cast<VC_Control*>(m_lengthLabel),
             static_cast<VC_Control*>(m_markPanel) })
        ShowControl(hidden, false);
    m_bar = BindControlAs<VC_Scrollbar>(page, "ScrollBar");
    if (m_bar) {
        page.GetScrollCtrl().Attach(m_bar, false);
        // The wheel over the strip scrolls it while it holds more than it shows (the bar in sight).
        if (m_panel)
            page.AddWheelScroll(m_panel, m_bar);
    }
}

// Must run again whenever the entries or their names change, since drawing and tapping rely on the
// places set here. With label widths 50 and 70 and a margin of 20, the entries start at 0 and 70
// and the total is 160; a panel 100 wide then gets a scroll range of 60. The remembered press is
// dropped because the entry it points to may be gone.
void GroupStrip::Layout(bool toStart)
{
    m_pressed = nullptr;
    if (!m_items)
        return;
    const int margin = Margin();
    int x = 0;
    for (const auto& item : *m_items) {
        int width = 0;
        if (m_lengthLabel) {
            // The label lays a new caption out (and takes its width) in its tick.
            m_lengthLabel->SetCaption(item->displayName);
            m_lengthLabel->Tick();
            width = m_lengthLabel->GetWidth();
        }
        item->stripX = x;
        item->stripWidth = width + margin;
        x += item->stripWidth;
    }
    if (!m_bar || !m_panel)
        return;
    const int panelWidth = m_panel->GetWidth();
    const int range = std::max(0, std::max(x, panelWidth) - panelWidth);
    m_bar->SetMax(range);
    // Without toStart the user's place is kept, but pulled back if the new range is shorter.
    m_bar->SetPosition(toStart ? 0 : std::clamp(m_bar->GetPosition(), 0, range));
    // A notch of the wheel moves the strip by a third of its width.
    m_bar->SetPageSize(std::max(1, panelWidth / 3));
    // The strip's own width, and the bar in sight while there is more than the strip shows.
    m_bar->SetWidth(panelWidth);
    ShowControl(m_bar, range > 0);
    if (m_page)
        m_page->GetScrollCtrl().Attach(m_bar, false);
}

int GroupStrip::ScrollPosition() const
{
    return m_bar ? m_bar->GetPosition() : 0;
}

int GroupStrip::ScrollRange() const
{
    return m_bar ? m_bar->GetMax() : 0;
}

void GroupStrip::ScrollBy(int distance)
{
    if (m_bar)
        m_bar->SetPosition(std::clamp(m_bar->GetPosition() + distance, 0, std::max(0, m_bar->GetMax())));
}

// The width the left mark takes from the strip: a square of the button's height, or 0 at the start
// of the range. Whole, CueAt and Draw all use it, so the marks are drawn and tapped in the same
// place.
int GroupStrip::LeftCue() const
{
    return m_button && ScrollPosition() > 0 ? m_button->GetHeight() : 0;
}

int GroupStrip::RightCue() const
{
    return m_button && ScrollPosition() < ScrollRange() ? m_button->GetHeight() : 0;
}

// The entry must fit between the end marks now in sight. With a panel 200 wide, both marks 20 wide
// and the strip scrolled by 30, entries must lie within 20 to 180: one at 50 with width 60 spans
// 20 to 80 and fits, one at 40 starts at 10 and doesn't.
bool GroupStrip::Whole(const StrategyGroupItem& item) const
{
    const int shift = item.stripX - ScrollPosition();
    return m_panel && shift >= LeftCue() && shift + item.stripWidth <= m_panel->GetWidth() - RightCue();
}

// Takes x relative to the panel and returns the scroll direction: -1 on the left mark, 1 on the
// right, 0 elsewhere.
int GroupStrip::CueAt(int x) const
{
    if (!m_panel)
        return 0;
    if (x >= 0 && x < LeftCue())
        return -1;
    if (x < m_panel->GetWidth() && x >= m_panel->GetWidth() - RightCue())
        return 1;
    return 0;
}

// Takes the point in the panel's parent coordinates, so callers add the panel's left and top
// first. The comparisons are strict: a point exactly on the border between two entries hits
// neither.
StrategyGroupItem* GroupStrip::HitTest(int x, int y) const
{
    if (!m_panel || !m_items)
        return nullptr;
    const int scroll = ScrollPosition();
    const int left = m_panel->GetLeft();
    const int top = m_panel->GetTop();
    if (!(top < y && y < top + m_panel->GetHeight()))
        return nullptr;
    for (const auto& item : *m_items) {
        const int from = left + item->stripX - scroll;
        // Only what the strip shows is there to tap.
        if (from < x && x < from + item->stripWidth)
            return Whole(*AsStrategyItem(item.get())) ? AsStrategyItem(item.get()) : nullptr;
    }
    return nullptr;
}

void GroupStrip::Down(int x, int y)
{
    if (!m_panel || !m_page)
        return;
    m_page->GetScrollCtrl().OnPointerDown(x, y);
    m_pressed = HitTest(m_panel->GetLeft() + x, m_panel->GetTop() + y);
    // An entry takes precedence; an end mark counts as pressed only where no entry was hit.
    m_pressedCue = m_pressed ? 0 : CueAt(x);
}

void GroupStrip::Move(int x, int y)
{
    if (m_page)
        m_page->GetScrollCtrl().OnPointerMove(x, y);
}

void GroupStrip::Up(int x, int y)
{
    if (!m_panel || !m_page || !m_items)
        return;
    UI_ScrollCtrl& scroll = m_page->GetScrollCtrl();
    scroll.OnPointerUp(x, y);
    StrategyGroupItem* pressed = m_pressed;
    // The press is taken over and cleared ahead of the early returns, so a drag or a refused tap
    // leaves nothing behind for the next release.
    m_pressed = nullptr;
    const int cue = m_pressedCue;
    m_pressedCue = 0;
    if (scroll.GetMoved() > DragThresholdY)
        return;
    // A tap on an end's mark brings in what lies beyond it, most of the strip's width at a time.
    if (cue != 0 && CueAt(x) == cue) {
        // A cue other than 0 implies that m_button exists, as both mark widths are 0 without it.
        // For a panel 200 wide with both marks and a button height of 20 the step is 200 - 20 - 20
        // - 20 = 140, negative for the left mark; ScrollBy stops it at the ends.
        ScrollBy(cue * std::max(1, m_panel->GetWidth() - LeftCue() - RightCue() - m_button->GetHeight()));
        return;
    }
    if (!pressed)
        return;
    // The release must land on the entry that was pressed; sliding onto a neighbour cancels the
    // tap.
    if (HitTest(m_panel->GetLeft() + x, m_panel->GetTop() + y) != pressed)
        return;
    // Asked before any flag changes, so a refused tap leaves the old selection standing.
    if (m_acceptTap && !m_acceptTap(*pressed))
        return;
    for (const auto& item : *m_items)
        item->selected = false;
    pressed->selected = true;
    pressed->tag.clear();
    // The handler runs last, when the selection is already up to date.
    if (m_onTap)
        m_onTap(*pressed);
}

// The space added to each label's width. With sideMargins it is twice the button's inset from the
// background: a button at 30 on a background at 20 gives 20.
int GroupStrip::Margin() const
{
    if (m_metrics.sideMargins)
        return m_button && m_background ? 2 * (m_button->GetLeft() - m_background->GetLeft()) : 0;
    return m_button ? m_button->GetHeight() : 0;
}

// Paints every entry with the one button, changing its width and down state for each stamp. Both
// are saved first and restored at the end, since later measurements and paints read the same
// control.
void GroupStrip::Draw()
{
    if (!m_panel || !m_button || !m_items || !m_painter)
        return;
    const int scroll = ScrollPosition();
    const int width = m_button->GetWidth();
    const bool down = m_button->IsDown();
    for (const auto& entry : *m_items) {
        const StrategyGroupItem* item = AsStrategyItem(entry.get());
        // An entry the strip's edge would cut waits until the strip is scrolled to it: a tab shows
        // its whole name or nothing, and the scroll bar under the strip tells that it goes on.
        if (!Whole(*item))
            continue;
        const int shift = item->stripX - scroll;
        m_button->SetDown(item->selected);
        m_button->SetWidth(item->stripWidth);
        m_painter->Stamp(*m_button, m_button->GetLeft() + shift, m_button->GetTop(), &item->displayName, nullptr);
        // The mark image holds four glyphs side by side, numbered from 1: mark 3 starts at u = 0.5
        // and is 0.25 wide. Other values draw no mark. The full image is put back after each
        // stamp.
        if (item->mark > 0 && item->mark <= kMarkCount && m_markPanel) {
            ImageProperty glyph = m_markPanel->GetGlyph();
            glyph.u = static_cast<float>(item->mark - 1) * kMarkQuarter;
            glyph.width = kMarkQuarter;
            const ImageProperty whole = m_markPanel->GetGlyph();
            m_markPanel->SetGlyph(glyph);
            m_painter->Stamp(*m_markPanel, m_markPanel->GetLeft() + shift, m_markPanel->GetTop(), nullptr, nullptr);
            m_markPanel->SetGlyph(whole);
        }
    }
    // The ends with more beyond them say so.
    m_button->SetDown(false);
    if (LeftCue() > 0)
        DrawCue(kMoreLeft, m_button->GetLeft());
    if (RightCue() > 0)
        DrawCue(kMoreRight, m_button->GetLeft() + m_panel->GetWidth() - RightCue());
    m_button->SetWidth(width);
    m_button->SetDown(down);
}

// Leaves the button at the mark's width; Draw restores it once both ends are done.
void GroupStrip::DrawCue(const std::string& mark, int left)
{
    m_button->SetWidth(m_button->GetHeight());
    m_painter->Stamp(*m_button, left, m_button->GetTop(), &mark, nullptr);
}

// Picks the entry with the remembered id, or the first one if the id is empty or gone, and then
// writes the new id back: "x" remembered over entries a, b, c selects a and becomes "a". An empty
// list returns null and keeps the remembered id for a later fill. Flags on the other entries are
// left as they are.
StrategyGroupItem* GroupStrip::Reselect(const Items& items, std::string& rememberedId)
{
    if (items.empty())
        return nullptr;
    PageframeGroupItem* chosen = nullptr;
    for (const auto& item : items) {
        if (!rememberedId.empty() && item->id == rememberedId) {
            chosen = item.get();
            break;
        }
    }
    if (!chosen) {
        chosen = items.front().get();
        rememberedId = chosen->id;
    }
    chosen->selected = true;
    return AsStrategyItem(chosen);
}
