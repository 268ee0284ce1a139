// The technical-chart screen: its own controls, show and relayout, the period switch that restores
// the period's indicator set, the rows of sub-panels with their switch list, add and delete, the
// stacked sub-charts and their captions.
#include "screens/kline/ViewTechUI.h"

#include "screens/kline/IndicatorSet.h"
#include "Plinth/base/Rect.h"
#include "Plinth/html/HtmlDocument.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "ui/MainFrameHost.h"
#include "shell/UserProfile.h"
#include "ui/ChartPainter.h"
#include "ui/ControlGeometry.h"
#include "ui/DrawPrimitives.h"
#include "ui/MainFrameAccess.h"
#include "ui/ScreenControls.h"
#include "ui/StockInfo.h"

#include <algorithm>
#include <cmath>

namespace {

// The profile file is written this long after the last change of a set.
constexpr float kProfileSaveDelay = 0.5f;

// Finds a row by pointer identity, so one handler can serve a whole column of buttons and still
// learn which row was clicked. The result is 0 to kRows - 1, or -1 for a control outside the
// column.
template <typename T>
int RowOf(const std::array<T*, ViewTechUI::kRows>& row, const VC_Control* control)
{
    for (int i = 0; i < ViewTechUI::kRows; ++i) {
        // The null test comes first because a button missing from the layout leaves a null slot,
        // which a null control would otherwise match.
        if (control && row[static_cast<std::size_t>(i)] == control)
            return i;
    }
    return -1;
}

} // namespace

ViewTechUI::ViewTechUI()
{
    // The documents are made once here and given up in OnClose. After that IndicatorDoc returns
    // null, which is why its users test the result.
    for (auto& doc : indicatorDocs)
        doc = std::make_unique<HtmlDocument>();
}

ViewTechUI::~ViewTechUI() = default;

void ViewTechUI::OnCreate(UICreateContext& context)
{
    // The base goes first, because the inherited panels and viewers are used right after it.
    ViewDetailUI::OnCreate(context);
    // The charts carry the pointer handlers themselves; the lower area stacks the sub-panels.
    for (VC_Control* chart : { m_chartPanel, m_volumePanel }) {
        if (!chart)
            continue;
        // The handlers are copied, changed and set back as a whole, so the ones not named here
        // stay as they were.
        ControlHandlers h = chart->GetHandlers();
        h.userData = this;
        h.OnMouseMove = [this](VC_Control* sender, int x, int y) { OnChartPointerMove(sender, x, y); };
        h.OnDoubleClick = [this](VC_Control* sender, int button, int x, int y) { OnChartDoubleClick(sender, button, x, y); };
        // Only the lower panel gets a new paint handler. The price chart keeps its own and reaches
        // this class through PaintUnderCandles.
        if (chart == m_volumePanel)
            h.OnPaint = [this](VC_Control* sender) { PaintSubCharts(sender); };
        chart->SetHandlers(h);
    }
    m_separator = BindControl(*this, "SeperatePanel");
    m_dotPanel = BindControl(*this, "DotPanel");
    ShowControl(m_dotPanel, false);
    ShowControl(m_bottomPanel, false);
    // The caption viewer only writes and stamps the sub-panels' captions.
    ShowControl(m_subDescriptions[1], false);
    if ((m_switchList = BindControlAs<VC_Listbox>(*this, "SwitchListBox"))) {
        ControlHandlers h = m_switchList->GetHandlers();
        // The list acts on the press itself. OnSwitchListPressed then asks the list which row is
        // selected.
        h.OnMouseDown = [this](VC_Control*, int, int, int) { OnSwitchListPressed(); };
        m_switchList->SetHandlers(h);
    }
    m_nameList = BindControlAs<VC_Listbox>(*this, "NameListBox");
    // This list is never shown. KindNames reads its items as the table of display names.
    ShowControl(m_nameList, false);
    if ((m_addButton = BindControlAs<VC_Button>(*this, "AddButton")))
        OnControlClick(m_addButton, [this](VC_Control* sender) { AddIndicatorPanel(sender); });
    // The controls are looked up by name with the row number at the end, 0 to 4. A row missing
    // from the layout leaves null pointers, so later code tests each button before using it.
    for (int i = 0; i < kRows; ++i) {
        const auto n = static_cast<std::size_t>(i);
        const std::string row = std::to_string(i);
        if ((m_switchButtons[n] = BindControlAs<VC_Button>(*this, "SwitchButton" + row)))
            OnControlClick(m_switchButtons[n], [this](VC_Control* sender) { OnSwitchClicked(sender); });
        if ((m_arrowButtons[n] = BindControlAs<VC_Button>(*this, "ArrawButton" + row)))
            OnControlClick(m_arrowButtons[n], [this](VC_Control* sender) { OnSwitchClicked(sender); });
        if ((m_deleteButtons[n] = BindControlAs<VC_Button>(*this, "DelButton" + row)))
            OnControlClick(m_deleteButtons[n], [this](VC_Control* sender) { OnDeletePanelClicked(sender); });
    }
    // The wheel over either area drives the same scroll bar, so the price chart and the sub-panels
    // move together.
    AddWheelHandler(m_chartPanel, m_scrollBar0);
    AddWheelHandler(m_volumePanel, m_scrollBar0);
}

void ViewTechUI::OnClose()
{
    // A save still waiting for its countdown is written now, because the countdown advances only
    // in Update. Clearing the counter first keeps the same change from being written twice.
    if (m_profileSave > 0) {
        m_profileSave = 0;
        if (UserProfile* profile = UserProfile::Current())
            profile->Save();
    }
    for (auto& doc : indicatorDocs)
        doc.reset();
    ViewDetailUI::OnClose();
}

void ViewTechUI::Update(float seconds)
{
    ViewDetailUI::Update(seconds);
    // Each change of the set restarts the countdown, so a run of quick clicks ends in one write.
    // With changes at 0 and 0.3 seconds the file is written at about 0.8 seconds.
    if (m_profileSave > 0) {
        m_profileSave -= seconds;
        if (m_profileSave <= 0) {
            // The counter goes back to exactly 0, the value that stands for nothing waiting, since
            // a frame normally overshoots below it.
            m_profileSave = 0;
            if (UserProfile* profile = UserProfile::Current())
                profile->Save();
        }
    }
}

void ViewTechUI::OpenStock(const std::string& symbol, int period)
{
    // The base takes the new stock and period first, and periodIndex is read only afterwards. A
    // hidden page stops there: its next show selects the period through ShowPage.
    ViewDetailUI::OpenStock(symbol, period);
    // A window already shown switches to the new stock without being shown again.
    if (IsVisible())
        SelectPeriod(PeriodButton(periodIndex));
}

void ViewTechUI::OnShow(bool shown)
{
    // This calls CustomUI directly and passes over ViewDetailUI, so the steps the page needs on a
    // show have to be in this method or in ShowPage.
    CustomUI::OnShow(shown);
    if (!shown) {
        // A list left open would otherwise still be there, with its switch held down, when the
        // page returns.
        CloseSwitchList();
        return;
    }
    if (MainFrameHost* frame = GetMainFrameHost()) {
        frame->ToolbarNoOp(1);
        frame->SetToolbarButtons(5);
        frame->ShowBottomBar(false);
        frame->SetTitle("");
    }
    ShowPage();
}

void ViewTechUI::ShowPage()
{
    // The page is fitted before the period is chosen, so the parts have their places even if
    // SelectPeriod returns early. SelectPeriod fits it again once the new rows are known.
    FitToMainFrame();
    ShowControl(m_switchList, false);
    detailsPending = false;
    quoteDirty = true;
    // Emptied captions keep the previous stock's numbers from being painted until BuildCaptions
    // fills the documents again.
    for (auto& doc : indicatorDocs) {
        if (doc)
            doc->ClearLines();
    }
    // An emerging-board stock has day bars only; the other buttons stay hidden from then on.
    if (quote && quote->isEmerging) {
        // The period is forced before SelectPeriod runs, so whatever period was asked for, the day
        // button is the one pressed.
        periodIndex = Day;
        for (int i = 0; i < kPeriodCount; ++i) {
            if (i != Day)
                ShowControl(PeriodButton(i), false);
        }
    }
    SelectPeriod(PeriodButton(periodIndex));
}

int ViewTechUI::ChartShareTenths(int) const
{
    // Tenths keep the share in whole numbers: 5 gives the price chart half of the free height for
    // any number of sub-panels. A derived screen can let the share depend on the count.
    return 5;
}

// Lays the page out vertically from both ends: the filter strip is fixed to the bottom, the chart
// takes its share of what is free, and the check strip, the separator and the sub-panels follow
// below it. It must run again whenever the window's height or the number of sub-panels changes,
// because both enter the sums.
void ViewTechUI::FitToMainFrame()
{
    // These four panels carry the whole calculation, so without one of them nothing is moved and
    // no rebuild is asked for. The other controls are optional and tested one by one.
    if (!m_bgPanel || !m_filterPanel || !m_chartPanel || !m_volumePanel)
        return;
    // Only a page inside the main frame takes its height from the frame. A detached page is laid
    // out within the height its background already has.
    if (IsEmbedded()) {
        if (MainFrameAccess* frame = GetMainFrame()) {
            Rect rect;
            frame->GetContentRect(rect, 1);
            m_bgPanel->SetHeight(rect.bottom - rect.top);
        }
    }
    const int bgBottom = ControlBottom(m_bgPanel);
    // The base panel keeps its top and stretches down to the background's lower edge.
    if (m_bgBasePanel)
        m_bgBasePanel->SetHeight(bgBottom - m_bgBasePanel->GetTop());
    m_filterPanel->SetTop(bgBottom - m_filterPanel->GetHeight());
    const int filterTop = m_filterPanel->GetTop();
    if (m_scrollBar0) {
        m_scrollBar0->SetTop(filterTop + (m_filterPanel->GetHeight() - m_scrollBar0->GetHeight()) / 2);
        if (m_addButton)
            m_addButton->SetTop(m_scrollBar0->GetTop());
    }
    const int separator = ControlHeight(m_separator);
    // Example: with the filter strip at 700, a separator of 4, the chart's top at 40, a date axis
    // of 20 and a check strip of 24, the free height is 700 - 8 - 40 - 20 - 24 = 608. A share of 5
    // gives the chart 304.
    const int free = filterTop - 2 * separator - m_chartPanel->GetTop() - ControlHeight(m_xPanel) - ControlHeight(m_checkPanel);
    const int panels = static_cast<int>(panelTypes.size());
    // In a very low window the free height can be negative, and the chart then gets height 0.
    // Multiplying before dividing loses less than one pixel.
    m_chartPanel->SetHeight(std::max(0, free * ChartShareTenths(panels) / 10));
    // The gap between the chart and the check strip is the date axis, which is where DateStampTop
    // puts the dates.
    if (m_checkPanel)
        m_checkPanel->SetTop(ControlBottom(m_chartPanel) + ControlHeight(m_xPanel));
    if (m_separator)
        m_separator->SetTop(ControlBottom(m_checkPanel) + separator);
    // Continuing the example, the check strip ends at 388, the separator runs from 392 to 396, and
    // the sub-panels get 700 - 396 - 4 = 300.
    const int lowerTop = m_separator ? ControlBottom(m_separator) : ControlBottom(m_checkPanel);
    m_volumePanel->SetTop(lowerTop);
    if (m_subDescriptions[1])
        m_subDescriptions[1]->SetTop(lowerTop);
    m_volumePanel->SetHeight(std::max(0, filterTop - lowerTop - separator));
    for (int i = 0; i < panels && i < kRows; ++i) {
        const auto n = static_cast<std::size_t>(i);
        // Multiplying by the row before dividing keeps rounding from adding up: with 303 pixels
        // and five rows the last row starts at 242, not at 4 * 60 = 240. PaintSubCharts uses the
        // same division, so each button lies on its row's caption line. With no panels the loop
        // doesn't run, so there is no division by zero.
        const int y = i * m_volumePanel->GetHeight() / panels + m_volumePanel->GetTop() + separator;
        if (m_switchButtons[n])
            m_switchButtons[n]->SetTop(y);
        if (m_deleteButtons[n])
            m_deleteButtons[n]->SetTop(y);
        // The arrow is centred on its switch button, whose height may differ from its own.
        if (m_arrowButtons[n])
            m_arrowButtons[n]->SetTop(y + (ControlHeight(m_switchButtons[n]) - ControlHeight(m_arrowButtons[n])) / 2);
    }
    if (m_nonePanel) {
        // The picture and the label under it are centred as one block, so both heights are taken
        // off before halving.
        m_nonePanel->SetTop(m_bgPanel->GetTop() + (m_bgPanel->GetHeight() - m_nonePanel->GetHeight() - ControlHeight(m_noneLabel)) / 2);
        if (m_noneLabel)
            m_noneLabel->SetTop(ControlBottom(m_nonePanel));
    }
    if (m_bottomPanel) {
        m_bottomPanel->SetTop(filterTop - m_bottomPanel->GetHeight());
        for (VC_Button* button : m_typeButtons) {
            if (button)
                button->SetTop(m_bottomPanel->GetTop());
        }
        LayoutTypeStrip();
    }
    // This comes after the check strip's panel has its new top, as the boxes are placed in it.
    LayoutCheckStrip();
    if (m_scrollBar0)
        m_scrollBar0->SetPageSize(m_chartPanel->GetWidth());
    // What was built for the old size no longer fits, so a rebuild is requested, and -1 drops a
    // bar whose caption was still waiting.
    rebuildPending = true;
    pendingCaptionBar = -1;
}

void ViewTechUI::SelectPeriod(VC_Control* control)
{
    // A control that is not a period button gives a negative result, and the current period, rows
    // and set all stay.
    const int p = PressPeriodButton(control);
    if (p < 0)
        return;
    ResetForPeriod(p);
    panelTypes.clear();
    offeredPanelTypes.clear();
    // A list left open on a row that the new set may not have closes with the switch.
    CloseSwitchList();
    ShowControl(m_restoreButton, p > Min60);
    // Without a profile the parser gets an empty text, so the same code path yields a set to work
    // with.
    const IndicatorSet set = UserProfile::Current()
        ? IndicatorSet::Parse(IndicatorSet::StoredText(*UserProfile::Current(), p), p)
        : IndicatorSet::Parse(std::string(), p);
    std::size_t box = 0;
    for (Check check : StripChecks(p)) {
        if (VC_CheckBox* checkBox = CheckBox(check)) {
            checkBox->SetChecked(set.Checked(box));
            // The zeros are placeholders for position and width, which LayoutCheckStrip fills in
            // below.
            checkStrip.push_back({ 0, 0, checkBox });
        }
        // The position also advances past a box the layout lacks, so the flags behind it still
        // reach their own boxes. If the second box is missing, the third still reads the third
        // flag.
        ++box;
    }
    LayoutCheckStrip();
    std::vector<std::string> items;
    const std::vector<std::string> names = KindNames();
    // The list's rows and offeredPanelTypes are filled in step, because OnSwitchListPressed turns
    // a row into a kind by its index. A kind without a name therefore gets an empty row instead of
    // being left out.
    for (int kind : IndicatorSet::OfferedKinds(p)) {
        offeredPanelTypes.push_back(kind);
        items.push_back(static_cast<std::size_t>(kind) < names.size() ? names[static_cast<std::size_t>(kind)] : std::string());
    }
    if (m_switchList) {
        m_switchList->SetItems(std::move(items));
        // No row starts out selected, so a press that hits no row isn't taken for an earlier
        // choice.
        m_switchList->SetRowIndex(-1);
        // The list is made as tall as all its rows, and OnSwitchClicked relies on this height when
        // it decides whether the list opens downward or upward.
        m_switchList->SetHeight(m_switchList->GetItemHeight() * static_cast<int>(offeredPanelTypes.size()));
    }
    for (int kind : set.kinds)
        panelTypes.push_back(kind);
    ArmPeriodData(p);
    ShowControl(m_addButton, false);
    // There is always at least one sub-panel after a switch. OnDeletePanelClicked keeps this rule
    // by refusing to remove the last one.
    if (panelTypes.empty())
        panelTypes.push_back(1);
    RefreshRows();
    // The row count may have changed with the set, and both the chart's share and the row tops
    // depend on it.
    FitToMainFrame();
    ShowNoData();
}

std::vector<std::string> ViewTechUI::KindNames() const
{
    // The layout's list keeps each item's line end.
    std::vector<std::string> names = m_nameList ? m_nameList->GetItems() : std::vector<std::string>();
    // Only line ends are cut and no item is dropped, because an item's index is its kind number.
    // Removing an empty one would shift the names behind it.
    for (std::string& name : names) {
        while (!name.empty() && (name.back() == '\n' || name.back() == '\r'))
            name.pop_back();
    }
    return names;
}

// Brings the row buttons into line with panelTypes. Any code that changes the number of rows must
// call it, or buttons would stay visible for rows that are gone.
void ViewTechUI::RefreshRows()
{
    const std::vector<std::string> names = KindNames();
    const int panels = static_cast<int>(panelTypes.size());
    for (int i = 0; i < kRows; ++i) {
        const auto n = static_cast<std::size_t>(i);
        const bool shown = i < panels;
        ShowControl(m_switchButtons[n], shown);
        ShowControl(m_arrowButtons[n], shown);
        // A single remaining row has no delete button, so the user can't empty the lower area.
        ShowControl(m_deleteButtons[n], shown && panels > 1);
        // For a hidden row the kind is set to the name count, which fails the range test below,
        // and panelTypes isn't read past its end.
        const auto kind = shown ? static_cast<std::size_t>(panelTypes[n]) : names.size();
        if (shown && m_switchButtons[n] && kind < names.size())
            m_switchButtons[n]->SetCaption(names[kind]);
    }
    ShowControl(m_addButton, panels < kRows);
}

void ViewTechUI::SaveIndicatorSet()
{
    // Without a profile the change lives only on the screen until the next period switch.
    UserProfile* profile = UserProfile::Current();
    if (!profile)
        return;
    IndicatorSet set;
    // The flags are written in strip order, one character for each box: three boxes with the first
    // and third checked give 101.
    for (const CheckStripEntry& entry : checkStrip)
        set.flags += entry.box && entry.box->IsChecked() ? '1' : '0';
    set.kinds.assign(panelTypes.begin(), panelTypes.end());
    {
        // The lock covers only the replacement of the stored text. The file is written later from
        // Update or OnClose.
        CS_AutoLock guard(profile->GetLock());
        IndicatorSet::StoredText(*profile, periodIndex) = set.Text();
    }
    WriteProfileSoon();
}

void ViewTechUI::WriteProfileSoon()
{
    // Setting the full delay again pushes back a save that is already waiting.
    m_profileSave = kProfileSaveDelay;
}

void ViewTechUI::OnCheckBoxClick(VC_Control* box)
{
    // The set is stored before the base reacts to the click, and the whole strip is read again
    // instead of only the clicked box.
    SaveIndicatorSet();
    ViewDetailUI::OnCheckBoxClick(box);
}

void ViewTechUI::AddIndicatorPanel(VC_Control*)
{
    if (panelTypes.size() < static_cast<std::size_t>(kRows)) {
        const std::vector<int>& offered = IndicatorSet::OfferedKinds(periodIndex);
        // The new row gets the first offered kind that isn't stacked yet: with 1, 2 and 3 offered
        // and 1 and 3 in use it is 2. When all are in use the first offered kind appears twice, so
        // the offered list must not be empty.
        const auto unused = std::find_if(offered.begin(), offered.end(),
            [this](int kind) { return std::find(panelTypes.begin(), panelTypes.end(), kind) == panelTypes.end(); });
        panelTypes.push_back(unused != offered.end() ? *unused : offered.front());
    }
    RefreshRows();
    SaveIndicatorSet();
    FitToMainFrame();
}

void ViewTechUI::OnDeletePanelClicked(VC_Control* button)
{
    const int row = RowOf(m_deleteButtons, button);
    // The row is checked against the current count, and the last sub-panel is never removed. In
    // either case the steps below only refresh what is already there.
    if (panelTypes.size() > 1 && row >= 0 && row < static_cast<int>(panelTypes.size()))
        panelTypes.erase(panelTypes.begin() + row);
    // The list belonged to a row that may be gone.
    CloseSwitchList();
    RefreshRows();
    SaveIndicatorSet();
    // The remaining rows share the height anew, so the layout has to follow the removal.
    FitToMainFrame();
}

// Raises every switch and arrow but leaves the list as it is. CloseSwitchList does both.
void ViewTechUI::ReleaseSwitches()
{
    for (int i = 0; i < kRows; ++i) {
        if (VC_Button* button = SwitchButton(i))
            button->SetDown(false);
        if (VC_Button* button = ArrowButton(i))
            button->SetDown(false);
    }
}

void ViewTechUI::CloseSwitchList()
{
    ReleaseSwitches();
    ShowControl(m_switchList, false);
}

void ViewTechUI::OnSwitchClicked(VC_Control* button)
{
    const int row = RowOf(m_switchButtons, button);
    // A sender that isn't a switch button, an arrow for instance, only raises the buttons.
    if (row < 0) {
        ReleaseSwitches();
        return;
    }
    VC_Button* pressed = SwitchButton(row);
    // The button's own state after the click decides: down opens the list, up closes it. The loop
    // below raises the other rows, so at most one row is active.
    const bool down = pressed->IsDown();
    for (int i = 0; i < kRows; ++i) {
        if (i == row)
            continue;
        if (VC_Button* other = SwitchButton(i))
            other->SetDown(false);
        if (VC_Button* other = ArrowButton(i))
            other->SetDown(false);
    }
    if (VC_Button* arrow = ArrowButton(row))
        arrow->SetDown(down);
    // The row is kept for OnSwitchListPressed, which gets no row from the list and has to know
    // whose kind to replace.
    switchRow = row;
    if (!m_switchList)
        return;
    if (!down) {
        m_switchList->Hide();
        return;
    }
    // The list opens under the button, or above it if it would pass the background's lower edge.
    // With a button from 500 to 520, a list of 300 and an edge at 700, 820 is too low, so the list
    // starts at 200.
    int top = ControlBottom(pressed);
    if (m_bgPanel && top + m_switchList->GetHeight() > ControlBottom(m_bgPanel))
        top = pressed->GetTop() - m_switchList->GetHeight();
    m_switchList->SetTop(top);
    m_switchList->SetLeft(pressed->GetLeft());
    m_switchList->Show();
}

void ViewTechUI::OnSwitchListPressed()
{
    if (!m_switchList)
        return;
    // As an unsigned number, a row index of -1 becomes very large, so the single comparison below
    // rejects both no selection and a row past the end.
    const auto row = static_cast<unsigned>(m_switchList->GetRowIndex());
    const std::vector<std::string>& items = m_switchList->GetItems();
    // A press below the last row, or a row whose sub-panel a delete took away, picks nothing.
    if (row >= items.size() || row >= offeredPanelTypes.size() || switchRow < 0
        || switchRow >= static_cast<int>(panelTypes.size()))
        return;
    // The kind changes in place and the row count stays, so neither the buttons nor the layout
    // need a refresh, only this button's caption.
    panelTypes[static_cast<std::size_t>(switchRow)] = offeredPanelTypes[row];
    if (VC_Button* button = SwitchButton(switchRow))
        button->SetCaption(items[row]);
    CloseSwitchList();
    SaveIndicatorSet();
}

void ViewTechUI::OnChartPointerMove(VC_Control* control, int x, int y)
{
    // Reaching a chart means that the pointer has left the list, so the list closes without a
    // choice.
    if (m_switchList && m_switchList->IsVisible())
        CloseSwitchList();
    ViewDetailUI::OnChartPointerMove(control, x, y);
}

bool ViewTechUI::HoversPriceProfile(const VC_Control* control) const
{
    // Over the sub-panels the pointer's y is not a price.
    return control != m_volumePanel;
}

int ViewTechUI::PriceViewerTop() const
{
    // The price viewer starts lower than on the detail screen, by the height of the price caption.
    return ViewDetailUI::PriceViewerTop() + ControlHeight(m_subDescriptions[0]);
}

void ViewTechUI::BuildCaptions(int barIndex)
{
    // An index outside the bars leaves the captions as they are, so a pointer beyond the data
    // doesn't blank them.
    if (barIndex < 0 || barIndex >= static_cast<int>(bars.size()))
        return;
    const KBarRecord& bar = bars[static_cast<std::size_t>(barIndex)];
    // The first bar has no predecessor, and the caption builders get null for it.
    const KBarRecord* previous = barIndex > 0 ? &bars[static_cast<std::size_t>(barIndex - 1)] : nullptr;
    const IndicatorCaptions::Overlays on = OverlayStates();
    if (VC_HTMLViewer* price = m_subDescriptions[0]) {
        price->documentText = { "<b>", IndicatorCaptions::PriceCaption(bar, previous, on, SubChartStyle::Technical), "</b>" };
        price->ApplyDocument(false, 0);
    }
    VC_HTMLViewer* writer = m_subDescriptions[1];
    if (!writer)
        return;
    // Every kind's caption is laid out now, so that painting only attaches the documents.
    HtmlDocument* own = writer->GetDocument();
    for (int kind = 0; kind < kKindCount; ++kind) {
        HtmlDocument* doc = IndicatorDoc(kind);
        if (!doc)
            continue;
        // One viewer lays out all the captions: it borrows each kind's document, writes into it
        // and moves on to the next.
        writer->SetDocument(doc, true);
        writer->documentText = { "<b>", IndicatorCaptions::KindCaption(kind, bar, previous, on, SubChartStyle::Technical),
            "</b>" };
        writer->ApplyDocument(false, 0);
    }
    // The viewer gets its own document back, so it isn't left attached to one that this screen
    // releases in OnClose.
    writer->SetDocument(own, true);
}

void ViewTechUI::PaintSubCharts(VC_Control* panel)
{
    // The test for empty panelTypes also protects the division by the row count below.
    if (!panel || bars.empty() || panelTypes.empty())
        return;
    ChartPainter& painter = Painter();
    const SubChartView view = SubChartViewOf();
    // The slot stays fractional, so five rows in 303 pixels are 60.6 each and together fill the
    // panel.
    const float slot = static_cast<float>(panel->GetHeight()) / static_cast<float>(panelTypes.size());
    const float separator = static_cast<float>(ControlHeight(m_separator));
    const float caption = static_cast<float>(ControlHeight(SwitchButton(0)));
    VC_HTMLViewer* viewer = m_subDescriptions[1];
    HtmlDocument* own = viewer ? viewer->GetDocument() : nullptr;
    for (std::size_t i = 0; i < panelTypes.size(); ++i) {
        const int kind = panelTypes[i];
        const float offset = static_cast<float>(i) * slot;
        // The kind is range-checked before IndicatorDoc, which indexes its array without a check.
        // A kind outside the range gets no caption.
        if (viewer && kind >= 0 && kind < kKindCount && IndicatorDoc(kind)) {
            viewer->SetDocument(IndicatorDoc(kind), true);
            painter.Stamp(*viewer, viewer->GetLeft(), static_cast<int>(static_cast<float>(panel->GetTop()) + offset + separator),
                nullptr, nullptr);
        }
        painter.ClipOff();
        // Example: with slots of 60, a separator of 4 and a caption of 16, row 2 starts at 120.
        // Its chart begins at 140 and is 40 high, so it ends at 180, where the next slot starts.
        const float top = std::trunc(separator + offset + caption);
        const PanelBox frame { static_cast<float>(panel->GetLeft()), static_cast<float>(panel->GetTop()) + top,
            static_cast<float>(panel->GetWidth()), slot - separator - caption };
        m_subCharts.Draw(kind, painter, view, SubChartStyle::Technical, frame);
    }
    if (viewer)
        viewer->SetDocument(own, true);
}

int ViewTechUI::DateStampTop(const VC_Control& chart) const
{
    return chart.GetTop() + chart.GetHeight();
}

void ViewTechUI::PaintUnderCandles(VC_Control& chart)
{
    // The volume shares the lower half of the price chart.
    const int half = chart.GetHeight() / 2;
    DrawVolumeChart(&chart, half, static_cast<float>(half));
}

void ViewTechUI::DrawVolumeChart(VC_Control* panel, int top, float height)
{
    // Without a positive volume scale there is nothing to draw, and the division by volumeTop
    // below needs it above zero.
    if (!panel || volumeTop <= 0)
        return;
    static const ColorF kOverlayBlue { 16.0f / 255.0f, 169.0f / 255.0f, 207.0f / 255.0f, 128.0f / 255.0f };
    static const ColorF kSeparator { 76.0f / 255.0f, 76.0f / 255.0f, 76.0f / 255.0f, 1.0f };
    ChartPainter& painter = Painter();
    const float L = static_cast<float>(panel->GetLeft());
    const float y0 = static_cast<float>(panel->GetTop() + top);
    const float w = 0.75f * barStep;
    const float width = static_cast<float>(panel->GetWidth());
    const int n = static_cast<int>(bars.size());
    const int first = FirstVisibleBar();
    std::vector<ColorVertex>& bodies = m_overlayVolume;
    bodies.clear();
    // The spacing starts at a full label width, so the first labelled bar in view can get its line
    // at once.
    float spacing = m_dateLabel ? static_cast<float>(m_dateLabel->GetWidth()) : 0.0f;
    for (int j = 0; j < visibleBars && first + j < n; ++j) {
        const float x = (static_cast<float>(j) + 0.5f) * barStep;
        // Bars that lie wholly outside the panel are skipped, while one cut by the edge is still
        // drawn.
        if (x + barStep / 2 < 0 || x - barStep / 2 > width)
            continue;
        const KBarRecord& bar = bars[static_cast<std::size_t>(first + j)];
        // The body hangs from its scaled top to the bottom: with volumeTop 1000, a volume of 250
        // and a height of 80 it starts 60 below y0 and is 20 high.
        const float bodyTop = y0 + static_cast<float>(volumeTop - bar.volume) * height / static_cast<float>(volumeTop);
        const float left = L + x - w / 2, right = L + x + w / 2, bottom = y0 + height;
        // Two triangles make one rectangle, so each bar adds six vertices.
        const PointF corners[6] = { { left, bodyTop }, { left, bottom }, { right, bottom }, { left, bodyTop },
            { right, bottom }, { right, bodyTop } };
        for (const PointF& corner : corners)
            bodies.push_back(ColorVertex::At(corner.x, corner.y, kOverlayBlue));
        spacing += barStep;
        // A line needs a labelled bar and at least one label width since the last line. With a
        // label of 60 and steps of 10, the next line comes six bars later at the earliest.
        if (!bar.periodLabel.empty() && m_dateLabel && spacing >= static_cast<float>(m_dateLabel->GetWidth())) {
            painter.SetColor(kSeparator);
            painter.Line(L + x, y0, L + x, std::trunc(y0 + height), 1.0f);
            spacing = 0;
        }
    }
    // The bodies go out as one batch after the loop, so they lie over the separator lines drawn
    // inside it.
    if (!bodies.empty())
        painter.ColorVertices(bodies, 4);
}
