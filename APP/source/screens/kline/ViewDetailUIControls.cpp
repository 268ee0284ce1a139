// The K-line detail screen's controls: binding the layout, the period switch, the check and type
// strips, the lower-panel kind, the scroll bars kept in step, the date-range fields and the
// restore and back buttons.
#include "screens/kline/ViewDetailUI.h"

#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UIManager.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Panel.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "shell/ColorText.h"
#include "shell/IntSplitter.h"
#include "shell/StringPreset.h"
#include "shell/TextSplitter.h"
#include "ui/ChartPainter.h"
#include "ui/GameContext.h"
#include "ui/ScreenControls.h"

#include <algorithm>

namespace {

// Connects the detail screen's named layout controls to their handlers and rebuilds its state when
// another period is chosen. OnCreate binds the controls first; the other methods work on the
// pointers kept then, which may be null. SelectPeriod drives a switch: it resets shared state such
// as bars and scroll flags, refills the check and type strips, arms the period's data step and
// picks the lower-panel kind. After that the strip boxes and buttons are hidden controls which
// their panels paint and hit-test, using each entry's x less the position of the strip's scroll
// bar.
constexpr const char* kCheckNames[ViewDetailUI::kCheckCount] = { "LongCheckBox", "ShortCheckBox", "EmaCheckBox",
    "Boll1CheckBox", "Boll2CheckBox", "KeltnerCheckBox", "SarCheckBox", "MainforceCheckBox", "ForeignCheckBox",
    "CreditCheckBox", "FinancingCheckBox", "LongEmaCheckBox", "ShortEmaCheckBox", "CalendarCheckBox", "VolumeCheckBox" };

using C = ViewDetailUI;
// List order is the left-to-right order on the strip. StripChecks returns this list for every
// period except Day, so a check added here also turns up for week and month.
const std::vector<C::Check> kMinuteChecks = { C::ShortCheck, C::LongCheck, C::EmaCheck, C::Boll1Check, C::Boll2Check,
    C::KeltnerCheck, C::ShortEmaCheck, C::LongEmaCheck };
const std::vector<C::Check> kDayChecks = { C::ShortCheck, C::LongCheck, C::EmaCheck, C::Boll1Check, C::Boll2Check,
    C::KeltnerCheck, C::SarCheck, C::MainforceCheck, C::ForeignCheck, C::CreditCheck, C::FinancingCheck,
    C::ShortEmaCheck, C::LongEmaCheck, C::CalendarCheck, C::VolumeCheck };

// Returns the lower-panel kinds a period can show, as TypeButton indexes in strip order.
// SelectPeriod also uses the result to decide whether the current kind survives a switch.
std::vector<int> OfferedTypes(int period)
{
    if (period == C::Day) {
        std::vector<int> all;
        for (int i = 0; i < C::kTypeCount; ++i)
            all.push_back(i);
        return all;
    }
    if (period == C::Week || period == C::Month)
        return { 0, 1, 2, 3, 4, 5, 6, 7, 15 };
    return { 0, 1, 2, 3, 4, 15 };
}

// Pointer phases of the strips.
enum : int { PointerDown = 0, PointerMove = 1, PointerUp = 2 };

} // namespace

// Gives null both when the layout has no object of that name and when the object carries no
// control. The const_cast lets this const method reach GetLayout as a non-const call.
VC_Control* ViewDetailUI::Control(const std::string& name) const
{
    LayoutObject* object = const_cast<ViewDetailUI*>(this)->GetLayout().FindObject(name);
    return object ? object->GetControl() : nullptr;
}

// The painter is held as a plain pointer and not owned, so it must outlive its use here. Passing
// null puts DefaultChartPainter back in charge.
void ViewDetailUI::SetPainter(ChartPainter* painter)
{
    m_painter = painter;
}

ChartPainter& ViewDetailUI::Painter() const
{
    return m_painter ? *m_painter : DefaultChartPainter();
}

// Created on first use and owned by stripScroller, so callers must not delete the result. The type
// strip has this scroller to itself, while the check strip uses GetScrollCtrl, which keeps their
// drags apart.
UI_ScrollCtrl* ViewDetailUI::GetStripScrollCtrl()
{
    if (!stripScroller) {
        stripScroller = std::make_unique<UI_ScrollCtrl>(this);
        int width = 0, height = 0;
        if (UIManager* manager = UIManager::GetCurrent())
            manager->GetClientSize(width, height);
        stripScroller->SetFriction(2.0f);
        // The overscroll is a fifth of the client height, read once at creation: a height of 800
        // gives 160. Without a current UIManager the height stays 0 and so does the overscroll.
        stripScroller->SetOverscroll(static_cast<int>(0.2f * static_cast<float>(height)));
    }
    return stripScroller.get();
}

void ViewDetailUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    // Must run before the AddWheelHandler calls below, which pass the panel and scroll bar
    // pointers that it fills in.
    BindControls();
    // Emptied first so that a second OnCreate replaces the colours instead of appending to them.
    palette.clear();
    const TextSplitter colours(GetString(176), ',');
    for (const std::string& piece : colours.Pieces())
        palette.push_back(ParseColorText(piece));
    m_tagTexts = TextSplitter(GetString(175), ',').Pieces();
    m_tagButtons = IntSplitter(GetString(177), ',').Values();
    AddWheelHandler(m_mousePanel, m_scrollBar0);
    AddWheelHandler(m_guideScrollBar, m_scrollBar0);
}

// Looks up each control by its layout name, stores it in its slot and attaches handlers. The
// handlers capture this, so they must not fire after the screen is destroyed.
void ViewDetailUI::BindControls()
{
    const auto bind = [this]<typename T>(T*& slot, const std::string& name, bool hidden) {
        // The cast leaves the slot null when the control is of another type, not just when it is
        // absent. That is why later code tests the slots before using them.
        slot = dynamic_cast<T*>(BindControl(*this, name));
        if (slot && hidden)
            slot->Hide();
        return slot;
    };
    // Returns a copy of the handler set. The blocks below change a few members of the copy and
    // write it back with SetHandlers, so handlers already set for other events stay in place.
    const auto handlers = [](VC_Control* control) { return control->GetHandlers(); };
    bind(m_bgPanel, "BgPanel", false);
    if (bind(m_scrollBar0, "ScrollBar0", false)) {
        ControlHandlers h = handlers(m_scrollBar0);
        h.OnChange = [this](VC_Control*) { OnChartScrolled(); };
        m_scrollBar0->SetHandlers(h);
    }
    bind(m_scrollBar2, "ScrollBar2", true);
    bind(m_scrollBar3, "ScrollBar3", true);
    bind(m_xPanel, "XPanel", true);
    bind(m_xLabel, "XLabel", true);
    bind(m_yPanel, "YPanel", true);
    bind(m_yLabel, "YLabel", true);
    bind(m_nonePanel, "NonePanel", true);
    bind(m_noneLabel, "NoneLabel", true);
    if (bind(m_descriptionViewer, "DescriptionViewer", false)) {
        ControlHandlers h = handlers(m_descriptionViewer);
        h.OnLinkClick = [this](VC_Control* sender, const std::string& link) { OnLinkClicked(sender, link); };
        m_descriptionViewer->SetHandlers(h);
    }
    for (int i = 0; i < 3; ++i)
        bind(m_subDescriptions[static_cast<std::size_t>(i)], "SubDescriptionViewer" + std::to_string(i), false);
    for (int i = 0; i < kPeriodCount; ++i) {
        if (VC_Button* button = bind(m_periodButtons[static_cast<std::size_t>(i)], "DateTimeButton" + std::to_string(i), false))
            OnControlClick(button, [this](VC_Control* sender) { SelectPeriod(sender); });
    }
    bind(m_bgBasePanel, "BgBasePanel", false);
    if (bind(m_mousePanel, "MousePanel", false)) {
        ControlHandlers h = handlers(m_mousePanel);
        h.OnMouseMove = [this](VC_Control* sender, int x, int y) { OnChartPointerMove(sender, x, y); };
        h.OnDoubleClick = [this](VC_Control* sender, int button, int x, int y) { OnChartDoubleClick(sender, button, x, y); };
        m_mousePanel->SetHandlers(h);
    }
    const auto paintWith = [&](VC_Control* control, void (ViewDetailUI::*paint)(VC_Control*)) {
        if (!control)
            return;
        ControlHandlers h = handlers(control);
        // Captures the paint member pointer by value, because the handler runs long after this
        // local lambda and its arguments are gone.
        h.OnPaint = [this, paint](VC_Control* sender) { (this->*paint)(sender); };
        control->SetHandlers(h);
    };
    paintWith(bind(m_chartPanel, "ChartPanel", false), &ViewDetailUI::PaintPriceChart);
    paintWith(bind(m_netFlowPanel, "NetFlowPanel", false), &ViewDetailUI::DrawNetFlow);
    paintWith(bind(m_volumePanel, "VolumePanel", false), &ViewDetailUI::PaintSubChart);
    bind(m_trianglePanel, "TrianglePanel", true);
    for (int i = 0; i < 2; ++i)
        bind(m_separators[static_cast<std::size_t>(i)], "SeperatePanel" + std::to_string(i), false);
    bind(m_numLabel, "NumLabel", true);
    bind(m_dateLabel, "DateLabel", true);
    bind(m_markLabel, "MarkLabel", true);
    bind(m_pendingLabel, "PendingLabel", true);
    bind(m_priceViewer, "PriceViewer", true);
    bind(m_filterPanel, "FilterPanel", false);
    // Loops over the addresses of the two slots, so that bind can fill the members themselves;
    // comparing the address picks the layout name.
    for (VC_Edit** edit : { &m_startEdit, &m_endEdit }) {
        if (bind(*edit, edit == &m_startEdit ? "StartEdit" : "EndEdit", false)) {
            ControlHandlers h = handlers(*edit);
            h.OnMouseDown = [this](VC_Control*, int, int, int) { OnDateFieldPressed(); };
            (*edit)->SetHandlers(h);
        }
    }
    bind(m_editLabel, "EditLabel", false);
    if (bind(m_bottomPanel, "BottomPanel", false)) {
        ControlHandlers h = handlers(m_bottomPanel);
        h.OnMouseDown = [this](VC_Control*, int, int x, int y) { OnStripPointer(true, PointerDown, x, y); };
        h.OnMouseMove = [this](VC_Control*, int x, int y) { OnStripPointer(true, PointerMove, x, y); };
        h.OnMouseUp = [this](VC_Control*, int, int x, int y) { OnStripPointer(true, PointerUp, x, y); };
        h.OnPaint = [this](VC_Control* sender) { DrawTypeStrip(sender); };
        m_bottomPanel->SetHandlers(h);
    }
    if (bind(m_restoreButton, "RestoreButton", false))
        OnControlClick(m_restoreButton, [this](VC_Control*) { RebuildSeries(); });
    if (bind(m_backButton, "BackButton", false))
        OnControlClick(m_backButton, [this](VC_Control* sender) { GoBack(sender); });
    if (bind(m_guideScrollBar, "GuideScrollBar", true)) {
        ControlHandlers h = handlers(m_guideScrollBar);
        h.OnChange = [this](VC_Control*) { OnGuideScrolled(); };
        h.OnPaint = [this](VC_Control* sender) { DrawGuide(sender); };
        m_guideScrollBar->SetHandlers(h);
    }
    // Type buttons start hidden and stay so: DrawTypeStrip paints them inside the bottom panel,
    // and OnStripPointer works out which one was tapped.
    for (int i = 0; i < kTypeCount; ++i)
        bind(m_typeButtons[static_cast<std::size_t>(i)], "TypeButton" + std::to_string(i), true);
    if (bind(m_checkPanel, "CheckPanel", false)) {
        ControlHandlers h = handlers(m_checkPanel);
        h.OnMouseDown = [this](VC_Control*, int, int x, int y) { OnStripPointer(false, PointerDown, x, y); };
        h.OnMouseMove = [this](VC_Control*, int x, int y) { OnStripPointer(false, PointerMove, x, y); };
        h.OnMouseUp = [this](VC_Control*, int, int x, int y) { OnStripPointer(false, PointerUp, x, y); };
        h.OnPaint = [this](VC_Control* sender) { DrawCheckStrip(sender); };
        m_checkPanel->SetHandlers(h);
    }
    // The index is both the place in kCheckNames and the slot in m_checks, so the order of the
    // names has to match the Check values used to look the boxes up.
    for (int i = 0; i < kCheckCount; ++i) {
        // The first seven show at their layout places until the first period switch.
        if (VC_CheckBox* box = bind(m_checks[static_cast<std::size_t>(i)], kCheckNames[i], i >= 7))
            OnControlClick(box, [this](VC_Control* sender) { OnCheckBoxClick(sender); });
    }
    for (int i = 0; i < 2; ++i)
        bind(m_downLabels[static_cast<std::size_t>(i)], "DownLabel" + std::to_string(i), true);
    for (int i = 0; i < 4; ++i)
        bind(m_dialogButtons[static_cast<std::size_t>(i)], "DialogButton" + std::to_string(i), true);
}

const std::vector<ViewDetailUI::Check>& ViewDetailUI::StripChecks(int period)
{
    return period == Day ? kDayChecks : kMinuteChecks;
}

// Presses the period button that matches the control, releases the others and returns its index.
// Null or a control that is no period button releases them all and returns -1, on which
// SelectPeriod stops before resetting anything.
int ViewDetailUI::PressPeriodButton(VC_Control* control)
{
    int p = -1;
    for (int i = 0; i < kPeriodCount; ++i) {
        VC_Button* button = PeriodButton(i);
        if (!button)
            continue;
        const bool pressed = control && button == control;
        button->SetDown(pressed);
        if (pressed)
            p = i;
    }
    return p;
}

// Drops everything that belongs to the previous period. It has to run before the check strip is
// refilled and the data step is armed, since it clears checkStrip and zeroes chain.
void ViewDetailUI::ResetForPeriod(int p)
{
    periodIndex = p;
    cursorShown = false;
    volumeTop = 0;
    // One bar step is twice the triangle's width, so a triangle 5 wide gives 10; 8 is used when
    // that panel is not bound.
    barStep = m_trianglePanel ? 2.0f * static_cast<float>(m_trianglePanel->GetWidth()) : 8.0f;
    priceLabels.clear();
    bars.clear();
    priceProfile.clear();
    for (VC_HTMLViewer* viewer : m_subDescriptions) {
        if (viewer) {
            viewer->documentText.clear();
            viewer->ApplyDocument(false, 0);
        }
    }
    // Hides all boxes, including those the new period offers, because from here on DrawCheckStrip
    // paints them at their scrolled places.
    for (VC_CheckBox* box : m_checks)
        ShowControl(box, false);
    chain.fill(0);
    scrolledBack = false;
    visibleBars = 120;
    windowSlots = 120;
    checkStrip.clear();
}

// Day, week and month each start their own chain step with a tiny positive countdown, distinct
// from the 0 written by the reset. The minute periods only flag a rebuild.
void ViewDetailUI::ArmPeriodData(int p)
{
    if (p == Day)
        ChainCountdown(DayKStep) = 0.001f;
    else if (p == Week)
        ChainCountdown(WeekKStep) = 0.001f;
    else if (p == Month)
        ChainCountdown(MonthKStep) = 0.001f;
    else
        rebuildPending = true;
}

void ViewDetailUI::SelectPeriod(VC_Control* control)
{
    const int p = PressPeriodButton(control);
    if (p < 0)
        return;
    ResetForPeriod(p);
    ClearTypeStrip();
    ShowControl(m_netFlowPanel, false);
    ShowControl(m_subDescriptions[1], false);
    ShowControl(m_separators[1], false);
    ShowControl(m_restoreButton, true);
    // Relies on the enum order: the minute periods must have values up to Min60, and day, week and
    // month must lie above it.
    if (p <= Min60) {
        ShowControl(m_restoreButton, false);
        if (p == Min1) {
            ShowControl(m_netFlowPanel, true);
            ShowControl(m_subDescriptions[1], true);
            ShowControl(m_separators[1], true);
        }
    }
    // Entries start with zero x and width; LayoutCheckStrip fills in both.
    for (Check check : StripChecks(p)) {
        if (VC_CheckBox* box = CheckBox(check))
            checkStrip.push_back({ 0, 0, box });
    }
    LayoutCheckStrip();
    bool offered = false;
    for (int type : OfferedTypes(p)) {
        if (VC_Button* button = TypeButton(type)) {
            auto entry = std::make_unique<TypeStripEntry>();
            entry->button = button;
            typeStrip.push_back(std::move(entry));
            offered = offered || type == subChartType;
        }
    }
    LayoutTypeStrip();
    // The chosen kind is kept if the new period has a button for it, otherwise kind 0 takes over.
    // Kind 7 chosen on Day survives a switch to Week, but a minute period offers only 0 to 4 and
    // 15, so it becomes 0.
    if (!offered)
        subChartType = 0;
    ArmPeriodData(p);
    LayoutChartColumn();
    SelectLowerType(TypeButton(subChartType));
    ShowNoData();
}

void ViewDetailUI::LayoutCheckStrip()
{
    const VC_CheckBox* shortBox = CheckBox(ShortCheck);
    // On this early exit the entries keep zero width, so with the bar at 0 they are neither
    // painted nor hit.
    if (!m_checkPanel || !shortBox)
        return;
    // Half the short box's inset from the panel edge. With an inset of 21 the margin is 10 and the
    // gap 20, so boxes 60 wide start at x 0 and 80.
    const int margin = (shortBox->GetLeft() - m_checkPanel->GetLeft()) / 2;
    const int y = m_checkPanel->GetTop() + (m_checkPanel->GetHeight() - shortBox->GetHeight()) / 2;
    int x = 0;
    for (CheckStripEntry& entry : checkStrip) {
        // All boxes share one resting place; the offset along the strip lives in entry.x and is
        // added only while painting.
        entry.box->SetLeft(shortBox->GetLeft());
        entry.box->SetTop(y);
        entry.box->Tick();
        entry.x = x;
        entry.width = entry.box->GetTotalWidth();
        x += entry.width + 2 * margin;
    }
    if (m_scrollBar2) {
        // The range is the part of the strip that does not fit: 900 of content in a 640 panel
        // gives 260, and a strip that fits gives 0.
        m_scrollBar2->SetMax(std::max(0, x - m_checkPanel->GetWidth()));
        m_scrollBar2->SetMin(0);
        m_scrollBar2->SetPosition(0);
        GetScrollCtrl().Attach(m_scrollBar2, false);
    }
}

// Packs the buttons edge to edge, without the gaps of the check strip, and sets the scroll range
// to the overhang. Needs typeStrip filled first.
void ViewDetailUI::LayoutTypeStrip()
{
    int x = 0;
    for (auto& entry : typeStrip) {
        entry->x = x;
        entry->width = entry->button->GetWidth();
        entry->button->SetTop(m_bottomPanel ? m_bottomPanel->GetTop() : entry->button->GetTop());
        x += entry->width;
    }
    if (m_scrollBar3 && m_bottomPanel) {
        const int panelWidth = m_bottomPanel->GetWidth();
        m_scrollBar3->SetMax(std::max(x, panelWidth) - panelWidth);
        m_scrollBar3->SetAutoDragSize(false);
        m_scrollBar3->SetPosition(0);
        GetStripScrollCtrl()->Attach(m_scrollBar3, false);
    }
}

void ViewDetailUI::ClearTypeStrip()
{
    typeStrip.clear();
}

// Puts exactly the given button down and records its index as the lower-panel kind. With null or a
// foreign control every type button goes up, but subChartType keeps its old value.
void ViewDetailUI::SelectLowerType(VC_Control* button)
{
    int found = -1;
    for (int i = 0; i < kTypeCount; ++i) {
        VC_Button* type = TypeButton(i);
        if (!type)
            continue;
        const bool down = type == button;
        type->SetDown(down);
        if (down)
            found = i;
        // Slot 1 of m_downLabels supplies the text colour for the pressed button and slot 0 that
        // for the others; only the colour is taken over.
        if (const VC_Label* style = m_downLabels[down ? 1 : 0]) {
            TextStyle font = type->GetFont();
            font.textColor = style->GetFont().textColor;
            type->SetFont(font);
        }
    }
    if (found >= 0)
        subChartType = found;
    ShowControl(m_volumePanel, true);
    ShowControl(m_guideScrollBar, false);
    ShowControl(m_subDescriptions[2], true);
    // The guide kind swaps the volume panel and its description for the guide scroll bar, and
    // leaves before the captions of the last bar are refreshed.
    if (found == kGuideType) {
        ShowControl(m_volumePanel, false);
        ShowControl(m_guideScrollBar, true);
        ShowControl(m_subDescriptions[2], false);
        return;
    }
    if (found >= 0)
        RefreshLastBarCaptions();
}

// Feeds one strip's pointer events to its scroller and, on release, treats a short movement as a
// tap on the entry under the pointer.
void ViewDetailUI::OnStripPointer(bool typeStripOn, int phase, int x, int y)
{
    UI_ScrollCtrl* scroller = typeStripOn ? GetStripScrollCtrl() : &GetScrollCtrl();
    VC_Scrollbar* bar = typeStripOn ? m_scrollBar3 : m_scrollBar2;
    if (!scroller || !bar)
        return;
    if (phase == PointerDown) {
        scroller->OnPointerDown(x, y);
        return;
    }
    if (phase == PointerMove) {
        scroller->OnPointerMove(x, y);
        return;
    }
    scroller->OnPointerUp(x, y);
    // Only movement above the threshold counts as a drag; a movement equal to it still selects.
    if (scroller->GetMoved() > DragThresholdY)
        return;
    const int s = bar->GetPosition();
    if (typeStripOn) {
        for (const auto& entry : typeStrip) {
            // Both edges are excluded. An entry at x 80 with width 60 and the bar at 50 covers 30
            // to 90, so 31 to 89 hit it.
            if (entry->x - s < x && x < entry->x - s + entry->width) {
                SelectLowerType(entry->button);
                return;
            }
        }
        return;
    }
    for (const CheckStripEntry& entry : checkStrip) {
        if (entry.x - s < x && x < entry.x - s + entry.width) {
            // The box is hidden and handled by its panel, so the tick is flipped here before the
            // common click handler runs.
            entry.box->SetChecked(!entry.box->IsChecked());
            OnCheckBoxClick(entry.box);
            return;
        }
    }
}

void ViewDetailUI::DrawCheckStrip(VC_Control* panel)
{
    if (!panel || !m_scrollBar2)
        return;
    const int s = m_scrollBar2->GetPosition();
    for (const CheckStripEntry& entry : checkStrip) {
        const int shift = entry.x - s;
        // Skips entries wholly outside the panel: one 60 wide at shift -60 is dropped, at -59 its
        // last column still counts.
        if (shift >= panel->GetWidth() || shift + entry.width <= 0)
            continue;
        const int left = entry.box->GetLeft();
        entry.box->SetLeft(left + shift);
        entry.box->Paint();
        // The resting place must be restored, or the shift would add up with every repaint.
        entry.box->SetLeft(left);
    }
}

void ViewDetailUI::DrawTypeStrip(VC_Control* panel)
{
    if (!panel || !m_scrollBar3)
        return;
    const int s = m_scrollBar3->GetPosition();
    for (const auto& entry : typeStrip) {
        const int shift = entry->x - s;
        if (shift >= panel->GetWidth() || shift + entry->width <= 0)
            continue;
        VC_Button& button = *entry->button;
        const int left = button.GetLeft();
        // Unlike the check boxes, a button is placed from the panel's left edge: panel at 10,
        // entry x 120 and bar at 100 put it at 30.
        button.SetLeft(panel->GetLeft() + shift);
        button.Paint();
        button.SetLeft(left);
    }
}

void ViewDetailUI::OnChartScrolled()
{
    if (!m_scrollBar0)
        return;
    // True while the chart bar stands short of its maximum; ResetForPeriod sets it back to false.
    scrolledBack = m_scrollBar0->GetPosition() < m_scrollBar0->GetMax();
    if (m_guideScrollBar)
        m_guideScrollBar->SetPosition(m_scrollBar0->GetPosition());
    ComputeScales();
}

void ViewDetailUI::OnGuideScrolled()
{
    if (!m_scrollBar0 || !m_guideScrollBar)
        return;
    // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when
    // its bounds are reversed. A guide position of 130 with a chart maximum of 100 becomes 100.
    m_scrollBar0->SetPosition(std::clamp(m_guideScrollBar->GetPosition(), 0, std::max(0, m_scrollBar0->GetMax())));
    ComputeScales();
}

// Either date field opens the same picker. It gets the current bars before it is shown, and
// nothing opens while there are none.
void ViewDetailUI::OnDateFieldPressed()
{
    if (bars.empty())
        return;
    if (TimePickUI* picker = datePicker.Get()) {
        picker->SetDates(bars);
        picker->DoModal(true);
    }
}

// Reflects bars only at the moment of the call, so it must be called again once they are filled.
// SelectPeriod calls it last, after the reset has emptied them.
void ViewDetailUI::ShowNoData()
{
    const bool none = bars.empty();
    ShowControl(m_nonePanel, none);
    ShowControl(m_noneLabel, none);
}
