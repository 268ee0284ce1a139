/*
 * Binds the stock list's controls, fits them to the size it is given, and decides which rows the
 * filter bar lets through. Creation looks the controls up by name and wires their events; if one
 * is missing, the list stays unbound and opening it fails. Sizes follow from the background: the
 * filter bar sits on its bottom edge, and the list panel and scroll bar end at that bar. A filter
 * press updates the stored choice, from which row visibility, row layout and selection follow in
 * that order. A scroll position can also be carried across one reload.
 */
#include "screens/stock/ViewStockUI.h"

#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_BitPanel.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Panel.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "data/GameCenter.h"
#include "screens/stock/SignalFilterSettings.h"
#include "screens/stock/StockListOwner.h"
#include "shell/MainWindow.h"
#include "shell/TradingTime.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <utility>

namespace {

// The two integers at the front of a hint, as a text stream reads them: a value not read stays 0.
void ReadHintPair(const std::string& hint, int& first, int& second)
{
    first = 0;
    second = 0;
    // "100 500" gives 100 and 500, "100" gives 100 and 0, and plain text gives 0 and 0. A number
    // too large for an int is stored as the int limit but fails the read, so the second stays 0.
    std::istringstream in(hint);
    if (in >> first)
        in >> second;
}

} // namespace

ViewStockUI::ViewStockUI(StockListOwner* owner) : m_owner(owner) { }

ViewStockUI::~ViewStockUI() = default;

bool ViewStockUI::Open(bool activate)
{
    if (!CustomUI::Open(activate))
        return false;
    // Set in OnCreate, so it says nothing until the base class has opened the screen.
    if (m_bound)
        return true;
    std::string names;
    // The separator goes in front of every name but the first, as in "NumLabel, XPanel".
    for (const std::string& name : m_missingControls)
        names += (names.empty() ? "" : ", ") + name;
    std::printf("%s: the layout lacks the controls the list draws with: %s\n", GetLayoutFileName().c_str(), names.c_str());
    std::fflush(stdout);
    // The base class has opened the screen by now; this undoes it, so that a false result does not
    // leave an open screen behind.
    Close();
    return false;
}

void ViewStockUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_missingControls = BindControls();
    // The promise the rest of the class builds on: once m_bound is true, every pointer in
    // m_controls is set. Methods that test it first can use the controls without null checks.
    m_bound = m_missingControls.empty();
    if (!m_bound)
        return;
    Controls& c = m_controls;
    // Starts from the panel's present handlers, so whatever is not overwritten here is still there
    // after SetHandlers.
    ControlHandlers handlers = c.stockListPanel->GetHandlers();
    handlers.userData = this;
    // The paint and touch lambdas call virtual methods, so a derived list's overrides receive
    // these events without being wired again.
    handlers.OnPaint = [this](VC_Control* sender) { DrawVisibleRows(sender); };
    handlers.OnMouseDown = [this](VC_Control* sender, int, int x, int y) { OnTouchDown(sender, x, y); };
    handlers.OnMouseUp = [this](VC_Control* sender, int, int x, int y) { OnTouchUp(sender, x, y); };
    handlers.OnMouseMove = [this](VC_Control* sender, int x, int y) { OnTouchMove(sender, x, y); };
    c.stockListPanel->SetHandlers(handlers);
    ControlHandlers barHandlers = c.scrollBar->GetHandlers();
    barHandlers.userData = this;
    barHandlers.OnChange = [this](VC_Control*) { OnScrollBar(); };
    c.scrollBar->SetHandlers(barHandlers);
    for (VC_Button* button : c.filterButtons)
        OnControlClick(button, [this](VC_Control* sender) { OnFilterButton(sender); });
    for (VC_Button* button : c.rankButtons)
        OnControlClick(button, [this](VC_Control* sender) { OnHeaderButton(sender); });
    GetScrollCtrl().Attach(c.scrollBar, false);
    AddWheelScroll(c.stockListPanel, c.scrollBar);
    // The plain columns until a load says otherwise: the signal pair lies where EPS and the
    // price-earnings ratio stand, and an empty list shows one pair only.
    ShowHeaderButtons(6, 7);
}

std::vector<std::string> ViewStockUI::BindControls()
{
    Controls& c = m_controls;
    std::vector<std::string> missing;
    // Binds and, unless it stays visible, hides the control; a control the layout lacks, or one of
    // another type than the list paints it as, is reported.
    const auto bind = [&]<typename Control>(Control*& slot, const std::string& name, bool staysVisible = false) {
        // The pointer type declared in Controls is what the layout is checked against: changing a
        // field's type there also changes which control is accepted under that name. The cast
        // gives null both for a missing control and for one of another type.
        slot = dynamic_cast<Control*>(BindControl(*this, name));
        if (!slot) {
            // Binding goes on after a miss, so one failed opening reports all the missing names
            // together.
            missing.push_back(name);
            return;
        }
        if (!staysVisible)
            slot->Hide();
    };
    bind(c.bgPanel, "BgPanel", true);
    bind(c.stockListPanel, "StockListPanel", true);
    bind(c.scrollBar, "ScrollBar", true);
    bind(c.chartPanel, "ChartPanel");
    bind(c.numLabel, "NumLabel");
    for (int i = 0; i < 3; ++i)
        bind(c.stockShinePanels[static_cast<size_t>(i)], "StockShinePanel" + std::to_string(i));
    bind(c.selectPanel, "SelectPanel");
    bind(c.xPanel, "XPanel");
    bind(c.warningPanel, "WarningPanel");
    bind(c.candlePanel, "CandlePanel");
    bind(c.stockNameLabel, "StockNameLabel");
    bind(c.stockNoLabel, "StockNoLabel");
    bind(c.testingLabel, "TestingLabel");
    bind(c.priceLabel, "PriceLabel");
    bind(c.spreadLabel, "SpreadLabel");
    bind(c.volLabel, "VolLabel");
    bind(c.fundsLabel, "FundsLabel");
    bind(c.brokerLabel, "BrokerLabel");
    bind(c.epsLabel, "EpsLabel");
    bind(c.perLabel, "PerLabel");
    bind(c.industryLabel, "IndustryLabel");
    bind(c.typeLabel, "TypeLabel");
    bind(c.banLabel, "BanLabel");
    bind(c.stateLabel, "StateLabel");
    bind(c.chiliLabel, "ChiliLabel");
    bind(c.stockBasePanel, "StockBasePanel");
    bind(c.limitPanel, "LimitPanel");
    bind(c.linePanel, "LinePanel");
    bind(c.noDataPanel, "NoDataPanel");
    bind(c.noDataLabel, "NoDataLabel");
    bind(c.filterPanel, "FilterPanel");
    for (int i = 0; i < kFilterButtonCount; ++i)
        bind(c.filterButtons[static_cast<size_t>(i)], "FilterButton" + std::to_string(i));
    bind(c.tavPanel, "TavPanel");
    bind(c.priorityPanel, "PriorityPanel");
    bind(c.birdPanel, "BirdPanel");
    bind(c.cowPanel, "CowPanel");
    bind(c.crownPanel, "CrownPanel");
    bind(c.spadesPanel, "SpadesPanel");
    bind(c.starPanel, "StarPanel");
    bind(c.goldPanel, "GoldPanel");
    bind(c.conditionLabel, "ConditionLabel");
    bind(c.attackLabel, "AttackLabel");
    bind(c.estimateLabel, "EstimateLabel");
    bind(c.blockTopPanel, "BlockTopPanel");
    bind(c.blockCenPanel, "BlockCenPanel");
    bind(c.blockBtmPanel, "BlockBtmPanel");
    bind(c.histSeperatePanel, "HistSeperatePanel");
    bind(c.histSeperateLabel, "HistSeperateLabel");
    bind(c.histPriceLabel, "HistPriceLabel");
    bind(c.histTimeLabel, "HistTimeLabel");
    bind(c.histSpreadLabel, "HistSpreadLabel");
    bind(c.dotPanel, "DotPanel");
    bind(c.paramLabel, "ParamLabel");
    bind(c.hitBeanLabel, "HitBeanLabel");
    bind(c.hitMessageLabel, "HitMessageLabel");
    // The sort headers are used as real controls and stay visible, while the filter buttons above
    // start hidden until a page lays out its bar.
    for (int i = 0; i < kRankButtonCount; ++i)
        bind(c.rankButtons[static_cast<size_t>(i)], "RankButton" + std::to_string(i), true);
    bind(c.arrawButton, "ArrawButton");
    return missing;
}

void ViewStockUI::OnResize(int width, int height)
{
    if (!m_bound) {
        CustomUI::OnResize(width, height);
        return;
    }
    Controls& c = m_controls;
    int designWidth = 0, designHeight = 0;
    // The background's hint holds the design width and height as two integers.
    ReadHintPair(c.bgPanel->GetHint(), designWidth, designHeight);
    RelayoutFromLayout(width, height, designWidth, designHeight);
    // Set to the exact size given, because everything below is measured from this panel.
    c.bgPanel->SetWidth(width);
    c.bgPanel->SetHeight(height);
    KeepAnchorAtOrigin(*this);

    const int bottom = c.bgPanel->GetTop() + c.bgPanel->GetHeight();
    // The bar must stand on the bottom edge before EndListAtFilterBar runs, which takes the list's
    // end from the bar's top.
    c.filterPanel->SetTop(bottom - c.filterPanel->GetHeight());
    for (VC_Button* button : c.filterButtons)
        button->SetTop(c.filterPanel->GetTop());
    // A shown filter bar keeps the rows above it; without one the list reaches the bottom.
    EndListAtFilterBar(!c.filterPanel->IsVisible());
    // Centres the panel and its label as a pair, counting the label as high as the panel. In a
    // list 500 high with a panel of 100, the panel starts 150 below the list's top and the label
    // 250 below.
    c.noDataPanel->SetTop(c.stockListPanel->GetTop() + (c.stockListPanel->GetHeight() - 2 * c.noDataPanel->GetHeight()) / 2);
    c.noDataLabel->SetTop(c.noDataPanel->GetTop() + c.noDataPanel->GetHeight());
    if (m_sortColumn >= 0 && m_sortColumn < kRankButtonCount) {
        const VC_Button* button = c.rankButtons[static_cast<size_t>(m_sortColumn)];
        // The sort arrow sits at the right end of the sorted column's header, so it has to follow
        // when the header moves.
        c.arrawButton->SetLeft(button->GetLeft() + button->GetWidth() - c.arrawButton->GetWidth());
    }
    SortRows();

    int count = 0;
    int first = -1;
    for (int i = 0; i < kFilterButtonCount; ++i) {
        if (c.filterButtons[static_cast<size_t>(i)]->IsVisible()) {
            ++count;
            if (first < 0)
                first = i;
        }
    }
    // Button 5 is twice as wide, so it takes one part more. Six shown buttons on a bar 700 wide
    // make 7 parts of 100: five buttons of 100 and one of 200.
    if (count > 5)
        ++count;
    // No button is shown, so there is nothing to spread, and the division below would be by zero.
    if (count == 0)
        return;
    const int part = c.filterPanel->GetWidth() / count;
    for (VC_Button* button : c.filterButtons) {
        // All start at the left edge. The first shown button stays there and the loop below chains
        // the later ones to it.
        button->SetLeft(c.bgPanel->GetLeft());
        button->SetWidth(part);
    }
    if (count > 5)
        c.filterButtons[5]->SetWidth(2 * part);
    for (int i = 1; i < kFilterButtonCount; ++i) {
        VC_Button* button = c.filterButtons[static_cast<size_t>(i)];
        // Measures from the slot before, shown or not, so the shown buttons have to be an unbroken
        // run.
        const VC_Button* before = c.filterButtons[static_cast<size_t>(i - 1)];
        if (button->IsVisible() && i > first)
            button->SetLeft(before->GetLeft() + before->GetWidth());
    }
}

// Shows all headers and then hides two, so that an earlier choice leaves no trace. The indices are
// used unchecked and must lie in 0 to 7.
void ViewStockUI::ShowHeaderButtons(int hideFirst, int hideSecond)
{
    for (VC_Button* button : m_controls.rankButtons)
        ShowControl(button, true);
    ShowControl(m_controls.rankButtons[static_cast<size_t>(hideFirst)], false);
    ShowControl(m_controls.rankButtons[static_cast<size_t>(hideSecond)], false);
}

// Hides only: the list panel keeps its height until EndListAtFilterBar(true) or the next resize
// lets it reach the bottom.
void ViewStockUI::HideFilterBar()
{
    ShowControl(m_controls.filterPanel, false);
    for (VC_Button* button : m_controls.filterButtons)
        ShowControl(button, false);
}

void ViewStockUI::EndListAtFilterBar(bool overBar)
{
    Controls& c = m_controls;
    // With the bar at 560 and 40 high and the list starting at 60, the list is 500 high above the
    // bar, or 540 when it reaches over it.
    const int end = c.filterPanel->GetTop() + (overBar ? c.filterPanel->GetHeight() : 0);
    c.stockListPanel->SetHeight(end - c.stockListPanel->GetTop());
    c.scrollBar->SetHeight(c.stockListPanel->GetHeight());
}

void ViewStockUI::SpreadFilterButtons(int first, int last, int parts)
{
    Controls& c = m_controls;
    // parts must not be 0. For buttons 0 to 4 on a bar 700 wide, 5 parts make each 140. A
    // remainder of the division stays empty at the right.
    const int part = c.filterPanel->GetWidth() / parts;
    int left = c.bgPanel->GetLeft();
    for (int i = first; i <= last; ++i) {
        VC_Button* button = c.filterButtons[static_cast<size_t>(i)];
        button->SetWidth(i == 5 && parts == 7 ? 2 * part : part);
        button->SetLeft(left);
        ShowControl(button, true);
        left += button->GetWidth();
    }
}

void ViewStockUI::LayoutFiveColumns()
{
    if (!m_bound)
        return;
    EndListAtFilterBar(false);
    ShowControl(m_controls.filterPanel, true);
    for (VC_Button* button : m_controls.filterButtons)
        ShowControl(button, false);
    SpreadFilterButtons(0, 4, 5);
    ShowHeaderButtons(6, 7);
    SortRows();
    // Acts as a press on the remembered button, which restores its pressed look, reads its price
    // range again, and filters and selects anew. An index out of range gives null, which only
    // filters and selects.
    OnFilterButton(GetFilterButton(m_filterIndex));
}

void ViewStockUI::OnFilterButton(VC_Control* button)
{
    if (!m_bound)
        return;
    Controls& c = m_controls;
    int index = -1;
    for (int i = 0; i < kFilterButtonCount; ++i) {
        if (c.filterButtons[static_cast<size_t>(i)] == button)
            index = i;
    }
    // Buttons 0 to 4 and buttons 6 and up are two groups in which one button is down at a time.
    // Button 5 belongs to neither: it leaves the index and the price range alone, and its own
    // state is read in ApplyRowFilter.
    if (index >= 6) {
        for (int i = 6; i < kFilterButtonCount; ++i)
            c.filterButtons[static_cast<size_t>(i)]->SetDown(i == index);
        m_filterIndex = index;
    } else if (index >= 0 && index <= 4) {
        for (int i = 0; i <= 4; ++i)
            c.filterButtons[static_cast<size_t>(i)]->SetDown(i == index);
        m_filterIndex = index;
        ReadHintPair(button->GetHint(), m_priceFilterLow, m_priceFilterHigh);
    }
    // Filtering comes first, because the selection is made among the rows that are shown.
    ApplyRowFilter();
    RestoreSelection();
}

// The visible buttons decide the rule: button 0 means price ranges, otherwise button 6 means
// signal strength. With neither shown, the rows keep their visibility and are only laid out again.
void ViewStockUI::ApplyRowFilter()
{
    if (!m_bound)
        return;
    Controls& c = m_controls;
    if (c.filterButtons[0]->IsVisible()) {
        // Stale rows are left out only while button 5 is shown and not pressed.
        const bool hideStale = c.filterButtons[5]->IsVisible() && !c.filterButtons[5]->IsDown();
        for (auto& row : m_rows) {
            row->visible = !(hideStale && row->stale);
            // The low end is excluded and the high end included, so adjoining ranges do not share
            // a row: a price of 100 passes for 50 to 100 but not for 100 to 500. A row without a
            // positive price is not judged by range and stays.
            const bool inRange = m_priceFilterLow < row->price && row->price <= m_priceFilterHigh;
            if (row->visible && row->price > 0 && !inRange)
                row->visible = false;
        }
    } else if (c.filterButtons[6]->IsVisible()) {
        const VC_Button* current = GetFilterButton(m_filterIndex);
        // The conditional yields a temporary string, which this reference keeps alive to the end
        // of the block.
        const std::string& hint = current ? current->GetHint() : std::string();
        const char criterion = hint.empty() ? '\0' : hint.front();
        for (auto& row : m_rows) {
            // Kind 1 is strong when both values reach 9 and 7, kind 2 when neither exceeds them;
            // exactly 9 and 7 is strong for both. A kind 1 row with 10 and 6 fails the second test
            // and so appears under '!'. Rows of other kinds show only when the hint is empty.
            const bool strong1 = row->value3 >= 9 && row->value4 >= 7;
            const bool strong2 = row->value3 <= 9 && row->value4 <= 7;
            if (criterion == '\0')
                row->visible = true;
            else if (criterion == '&')
                row->visible = (row->signalKind == 1 && strong1) || (row->signalKind == 2 && strong2);
            else if (criterion == '!')
                row->visible = (row->signalKind == 1 && !strong1) || (row->signalKind == 2 && !strong2);
            else
                row->visible = false;
        }
    }
    LayoutRows();
}

VC_Control* ViewStockUI::GetListPanel() const { return m_controls.stockListPanel; }

VC_Button* ViewStockUI::GetRankButton(int index) const
{
    return index >= 0 && index < kRankButtonCount ? m_controls.rankButtons[static_cast<size_t>(index)] : nullptr;
}

VC_Button* ViewStockUI::GetFilterButton(int index) const
{
    return index >= 0 && index < kFilterButtonCount ? m_controls.filterButtons[static_cast<size_t>(index)] : nullptr;
}

// Reads 0 while no scroll bar is bound, so it can be called before the layout is there.
int ViewStockUI::GetScrollOffset() const { return m_controls.scrollBar ? m_controls.scrollBar->GetPosition() : 0; }

void ViewStockUI::SetScrollOffset(int offset)
{
    if (m_controls.scrollBar)
        m_controls.scrollBar->SetPosition(offset);
}

void ViewStockUI::KeepPlaceThroughNextLoad()
{
    m_keptPlace = GetScrollOffset();
    // The place counts only for a load that begins after this call.
    m_keptPlaceLoading = false;
}

void ViewStockUI::RestoreKeptPlace()
{
    // Taken out whatever happens next, so a kept place serves once at most. If no load has begun
    // since it was kept, it is dropped without scrolling.
    const std::optional<int> place = std::exchange(m_keptPlace, std::nullopt);
    if (!place || !std::exchange(m_keptPlaceLoading, false) || !m_bound)
        return;
    // A shorter list comes to rest at its last rows.
    int bottom = 0;
    for (const auto& row : m_rows) {
        if (row->visible)
            bottom = std::max(bottom, row->top + row->height);
    }
    // With rows down to 900 in a panel of 500, a kept 700 becomes 400. When the rows all fit, the
    // inner max makes the limit 0, since std::clamp needs an upper bound that is not below the
    // lower one.
    SetScrollOffset(std::clamp(*place, 0, std::max(0, bottom - m_controls.stockListPanel->GetHeight())));
}

GameCenter* ViewStockUI::Hub() const { return CurrentHub(); }

int ViewStockUI::ProductMode() const
{
    // The edition and the trading day are read from the main hub, while the filter settings come
    // from the current one; the two calls are not interchangeable.
    const GameCenter* hub = MainHub();
    return hub ? hub->productType : -1;
}

SignalFilterSettings ViewStockUI::FilterSettings() const
{
    const GameCenter* hub = Hub();
    return hub ? SignalFilterSettings::Of(*hub) : SignalFilterSettings {};
}

bool ViewStockUI::IsTradingWindow() const
{
    const GameCenter* hub = MainHub();
    // Without a hub the answer is false, and the clock is asked only on a day the hub trades.
    return hub && hub->TradesToday() && IsTaiwanTimeAtOrAfter(9, 0) && IsTaiwanTimeAtOrBefore(13, 35);
}
