/*
 * Holds what K-line units have in common: the controls, their layout, the choice of period and the
 * window of visible bars. SelectPeriod empties the bars and arms the countdowns for new requests;
 * when data is there, RebuildBars calls the build method of the period and then sets the
 * indicators, the scroll range and the scales. OnResize stretches the frame and leaves the
 * division of the inner panels to ArrangePanels, which SelectPeriod also calls because the funds
 * panel comes and goes. OnCreate has to finish before a show takes effect, which the created flag
 * records.
 */
#include "screens/dashboard/ViewUnitUI.h"

#include "Plinth/html/HtmlDocument.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UIManager.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/dashboard/ViewBlockUI.h"
#include "shell/Countdown.h"
#include "shell/BarIndicators.h"
#include "shell/BarWindow.h"
#include "shell/StringPreset.h"
#include "shell/TextRoutines.h"
#include "data/GameCenter.h"
#include "ui/ChartPainter.h"
#include "ui/DropDownList.h"
#include "ui/ScreenHubs.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/StockInfo.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kTitleText = 98;
constexpr int kSearchPeriodValue = 6;
constexpr int kDefaultVisibleBars = 60;

// These readers take a null control and count it as 0 or hidden, so the layout sums below need no
// test for each control.
int Left(const VC_Control* c) { return c ? c->GetLeft() : 0; }
int Top(const VC_Control* c) { return c ? c->GetTop() : 0; }
int Width(const VC_Control* c) { return c ? c->GetWidth() : 0; }
int Height(const VC_Control* c) { return c ? c->GetHeight() : 0; }
bool Visible(const VC_Control* c) { return c && c->IsVisible(); }

void SetCaption(VC_Button* button, const std::string& text)
{
    if (button)
        button->SetCaption(text);
}

// A button that opens and closes its list; a press on a row picks it and closes the list.
void BindDropList(VC_Button* button, VC_Listbox* list, VC_Button* arrow, std::function<void(int)> pick)
{
    OnControlClick(button, [list, arrow](VC_Control*) { ShowDropDown(list, arrow, !Visible(list)); });
    if (!list)
        return;
    ControlHandlers handlers = list->GetHandlers();
    // The handler keeps plain pointers to the list and the arrow, so both must live as long as it
    // does.
    handlers.OnMouseDown = [list, arrow, pick = std::move(pick)](VC_Control*, int, int, int) {
        const int row = list->GetRowIndex();
        // A press that leaves no valid row picks nothing, but the list still closes.
        if (row >= 0 && row < list->RowCount())
            pick(row);
        CloseDropDown(list, arrow);
    };
    list->SetHandlers(handlers);
}

} // namespace

// Gives null both when the layout has no object of that name and when the object has no control.
// The cast is there so that a const method can reach GetLayout; only a lookup follows.
VC_Control* ViewUnitUI::GetControl(const char* name) const
{
    LayoutObject* object = const_cast<ViewUnitUI*>(this)->GetLayout().FindObject(name);
    return object ? object->GetControl() : nullptr;
}

void ViewUnitUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    bgPanel = BindControl(*this, "BgPanel");
    if (bgPanel)
        context.anchor = GetLayout().FindObject("BgPanel");
    minPanel = BindControl(*this, "MinPanel");
    for (int i = 0; i < 7; ++i)
        mainPanels[static_cast<std::size_t>(i)] = BindControl(*this, "MainPanel" + std::to_string(i));
    scrollBar = BindControlAs<VC_Scrollbar>(*this, "ScrollBar");
    if (scrollBar) {
        ControlHandlers handlers = scrollBar->GetHandlers();
        handlers.OnChange = [this](VC_Control*) { OnScrollChanged(); };
        scrollBar->SetHandlers(handlers);
    }
    trianglePanel = BindControl(*this, "TrianglePanel");
    ShowControl(trianglePanel, false);
    chartPanel = BindControl(*this, "ChartPanel");
    fundsPanel = BindControl(*this, "FundsPanel");
    volumePanel = BindControl(*this, "VolumePanel");
    // The three panels share the mouse handlers and differ only in their paint handler. Existing
    // handlers are kept by changing a copy of the set and writing it back.
    for (VC_Control* panel : { chartPanel, fundsPanel, volumePanel }) {
        if (!panel)
            continue;
        ControlHandlers handlers = panel->GetHandlers();
        handlers.OnMouseMove = [this](VC_Control*, int x, int y) { OnPanelMouseMove(x, y); };
        handlers.OnDoubleClick = [this](VC_Control*, int, int x, int y) { OnPanelDoubleClick(x, y); };
        if (panel == chartPanel)
            handlers.OnPaint = [this](VC_Control* sender) { DrawChart(sender); };
        else if (panel == fundsPanel)
            handlers.OnPaint = [this](VC_Control* sender) { DrawFundsPanel(sender); };
        else
            handlers.OnPaint = [this](VC_Control* sender) { DrawVolumePanel(sender); };
        panel->SetHandlers(handlers);
    }
    numLabel = BindControl(*this, "NumLabel");
    dateLabel = BindControl(*this, "DateLabel");
    xPanel = BindControl(*this, "XPanel");
    xLabel = BindControl(*this, "XLabel");
    for (VC_Control* control : { numLabel, dateLabel, xPanel, xLabel })
        ShowControl(control, false);
    periodButton = BindControlAs<VC_Button>(*this, "DateTimeButton");
    periodArrowButton = BindControlAs<VC_Button>(*this, "DateTimeArrawButton");
    periodListBox = BindControlAs<VC_Listbox>(*this, "DateListBox");
    typeButton = BindControlAs<VC_Button>(*this, "TypeButton");
    typeArrowButton = BindControlAs<VC_Button>(*this, "TypeArrawButton");
    typeListBox = BindControlAs<VC_Listbox>(*this, "TypeListBox");
    BindDropList(periodButton, periodListBox, periodArrowButton, [this](int row) { SelectPeriod(row); });
    BindDropList(typeButton, typeListBox, typeArrowButton, [this](int row) { SelectType(row); });
    // The element type is spelled out because the list mixes list box and button pointers, from
    // which a plain braced list could not deduce one type.
    for (VC_Control* control : std::initializer_list<VC_Control*> { periodListBox, typeButton, typeArrowButton, typeListBox })
        ShowControl(control, false);
    deleteButton = BindControlAs<VC_Button>(*this, "DeleteButton");
    ShowControl(deleteButton, false);
    OnControlClick(deleteButton, [this](VC_Control*) {
        // Removal goes through the owning block by symbol; without such an owner or without a
        // stock the click has no effect.
        if (auto* block = dynamic_cast<ViewBlockUI*>(GetOwner()); block && stock)
            block->RemoveStock(stock->symbol);
    });
    searchButton = BindControlAs<VC_Button>(*this, "SearchButton");
    OnControlClick(searchButton, [this](VC_Control*) {
        UIManager* manager = GetManager();
        if (!stock || !manager)
            return;
        UiMessage message;
        message.id = EventOpenDetailPage;
        message.param2 = kSearchPeriodValue;
        message.text = stock->symbol;
        manager->DispatchMessage(message);
    });
    nameViewer = BindControlAs<VC_HTMLViewer>(*this, "NameViewer");
    if (nameViewer) {
        ControlHandlers handlers = nameViewer->GetHandlers();
        handlers.OnLinkClick = [this](VC_Control*, const std::string& target) { OnNameLinkClicked(target); };
        nameViewer->SetHandlers(handlers);
    }
    realTimeViewer = BindControlAs<VC_HTMLViewer>(*this, "RealTimeViewer");
    priceViewer = BindControlAs<VC_HTMLViewer>(*this, "PriceViewer");
    fundsViewer = BindControlAs<VC_HTMLViewer>(*this, "FundsViewer");
    volumeViewer = BindControlAs<VC_HTMLViewer>(*this, "VolumeViewer");
    AddWheelHandler(chartPanel, chartPanel);
    AddWheelHandler(volumePanel, volumePanel);
    // Set last, when the controls are bound. OnShow and RestartFeed test it before they select a
    // period.
    created = true;
}

void ViewUnitUI::OnResize(int width, int height)
{
    (void)width, (void)height;
    if (!bgPanel)
        return;
    int designWidth = 0, designHeight = 0;
    // The panel's hint carries the design size as two numbers: "400 300" lays the unit out at 400
    // by 300 first. A hint that cannot be read leaves both at 0 and that step is skipped.
    std::sscanf(bgPanel->GetHint().c_str(), "%d %d", &designWidth, &designHeight);
    if (designWidth > 0)
        RelayoutFromLayout(designWidth, designHeight, designWidth, designHeight);
    int requestedWidth = 0, requestedHeight = 0;
    GetRequestedSize(requestedWidth, requestedHeight);
    // The panel only grows here; the right and bottom edges used below are taken after that.
    bgPanel->SetWidth(std::max(bgPanel->GetWidth(), requestedWidth));
    bgPanel->SetHeight(std::max(bgPanel->GetHeight(), requestedHeight));
    const int right = Left(bgPanel) + Width(bgPanel);
    const int bottom = Top(bgPanel) + Height(bgPanel);
    if (deleteButton && minPanel) {
        // The button keeps its distance from the right edge, now measured on the enlarged panel.
        // With minPanel ending at 300, bgPanel at 420 and the button at 270, it moves to 390 and
        // is still 30 from the edge.
        deleteButton->SetLeft(deleteButton->GetLeft() + right - (Left(minPanel) + Width(minPanel)));
        if (searchButton)
            searchButton->SetLeft(deleteButton->GetLeft());
    }
    // The name ends one button width short of the search button; the clamp keeps the width from
    // going negative.
    if (nameViewer && searchButton)
        nameViewer->SetWidth(std::max(0, Left(searchButton) - Left(nameViewer) - Width(searchButton)));
    const int margin = Left(mainPanels[0]) - Left(bgPanel);
    // The frame is stretched only when its seven pieces exist, since they are placed from one
    // another.
    if (std::all_of(mainPanels.begin(), mainPanels.end(), [](VC_Control* c) { return c != nullptr; })) {
        const int rightLeft = right - Width(mainPanels[1]) - margin;
        mainPanels[1]->SetLeft(rightLeft);
        mainPanels[4]->SetLeft(rightLeft);
        // The middle pieces reach one margin past the left edge of piece 1, so that piece has to
        // be moved first.
        const int middleWidth = Left(mainPanels[1]) + margin - Left(mainPanels[2]);
        mainPanels[2]->SetWidth(middleWidth);
        mainPanels[5]->SetWidth(middleWidth);
        const int lowTop = bottom - Height(mainPanels[3]);
        for (int i : { 3, 4, 5 })
            mainPanels[static_cast<std::size_t>(i)]->SetTop(lowTop);
        // Piece 6 fills the height between the bottom of piece 0 and the top of piece 5, so it
        // comes after the bottom row.
        mainPanels[6]->SetTop(Top(mainPanels[0]) + Height(mainPanels[0]));
        mainPanels[6]->SetHeight(Top(mainPanels[5]) - Top(mainPanels[6]));
    }
    // Must come after the frame pieces, whose positions it reads, and before the type button,
    // which takes its top from the volume line placed here.
    ArrangePanels();
    if (typeButton) {
        typeButton->SetTop(Top(volumeViewer));
        if (typeArrowButton)
            typeArrowButton->SetTop(Top(typeButton) + (Height(typeButton) - Height(typeArrowButton)) / 2);
        // The type list opens upwards: its bottom edge meets the top of the button.
        if (typeListBox)
            typeListBox->SetTop(Top(typeButton) - Height(typeListBox));
        if (volumeViewer)
            volumeViewer->SetLeft(Left(typeButton));
    }
    if (scrollBar) {
        scrollBar->SetTop(Top(mainPanels[5]));
        scrollBar->SetWidth(std::max(0, Width(bgPanel) - 2 * margin - Left(scrollBar)));
        // The page size is held at 1 or more, even when the chart has no width.
        scrollBar->SetPageSize(std::max(1, Width(chartPanel)));
    }
    for (VC_HTMLViewer* viewer : { nameViewer, realTimeViewer, priceViewer, fundsViewer, volumeViewer }) {
        // The stored documents are applied again because the widths of their viewers may have
        // changed.
        if (viewer)
            viewer->ApplyDocument(false, 0);
    }
    KeepAnchorAtOrigin(*this);
    SetClientSize(Width(bgPanel), Height(bgPanel));
    // The width of a bar depends on the chart's width, so the bars and their window are worked out
    // anew.
    RebuildBars();
}

// Divides the room between the price line and the bottom frame row among the chart panels, from
// top to bottom. Each control is placed under the one before it, so the order of the place calls
// matters. Nothing is moved if one of the controls it measures from is missing.
void ViewUnitUI::ArrangePanels()
{
    if (!bgPanel || !mainPanels[0] || !mainPanels[5] || !mainPanels[6] || !chartPanel || !volumePanel)
        return;
    const int margin = Left(mainPanels[0]) - Left(bgPanel);
    const int right = Left(bgPanel) + Width(bgPanel);
    const int w = right - margin - Left(mainPanels[6]);
    mainPanels[6]->SetWidth(w);
    if (volumeViewer)
        volumeViewer->SetWidth(w);
    if (priceViewer)
        priceViewer->SetWidth(w);
    if (realTimeViewer)
        realTimeViewer->SetWidth(right - Left(realTimeViewer));
    // The width of numLabel is kept free to the right of the chart, and the label is put there
    // further down.
    const int chartWidth = right - Left(chartPanel) - Width(numLabel);
    const auto place = [](VC_Control* control, int top) {
        if (control)
            control->SetTop(top);
    };
    if (Visible(fundsPanel)) {
        if (fundsViewer)
            fundsViewer->SetWidth(w);
        // What remains after the text lines and the date label is shared as a half and two
        // quarters: 400 gives the chart 200 and the funds and volume panels 100 each.
        const int h = Top(mainPanels[5]) - Height(volumeViewer) - Height(priceViewer) - Top(priceViewer) - Height(fundsViewer)
            - Height(dateLabel);
        chartPanel->SetHeight(std::max(0, h / 2));
        fundsPanel->SetHeight(std::max(0, h / 4));
        volumePanel->SetHeight(std::max(0, h / 4));
        for (VC_Control* panel : { chartPanel, fundsPanel, volumePanel })
            panel->SetWidth(std::max(0, chartWidth));
        place(chartPanel, Top(priceViewer) + Height(priceViewer));
        place(fundsViewer, Top(chartPanel) + Height(chartPanel));
        place(fundsPanel, Top(fundsViewer) + Height(fundsViewer));
        place(volumeViewer, Top(fundsPanel) + Height(fundsPanel));
    } else {
        // Without the funds panel the chart starts at the top of the price line instead of below
        // it, so that line's height is not taken off. A remainder of 400 gives the chart 300 and
        // the volume 100.
        const int h = Top(mainPanels[5]) - Height(volumeViewer) - Height(dateLabel) - Top(priceViewer);
        chartPanel->SetHeight(std::max(0, 3 * h / 4));
        volumePanel->SetHeight(std::max(0, h / 4));
        for (VC_Control* panel : { chartPanel, volumePanel })
            panel->SetWidth(std::max(0, chartWidth));
        place(chartPanel, Top(priceViewer));
        place(volumeViewer, Top(chartPanel) + Height(chartPanel));
    }
    if (numLabel)
        numLabel->SetLeft(Left(chartPanel) + chartWidth);
    // Placed after both branches, as each of them has just moved the volume line.
    place(volumePanel, Top(volumeViewer) + Height(volumeViewer));
    place(dateLabel, Top(volumePanel) + Height(volumePanel));
}

// Switches the unit to another stock and gives up the subscriptions of the one before. The period
// is set directly, so this method leaves the bars, the button text and the panels alone; the
// SelectPeriod call in OnShow brings them into line.
void ViewUnitUI::SetStock(StockInfo* info)
{
    stock = info;
    streamKey.clear();
    Subscriptions().ReleaseAll();
    Rearm();
    period = 0;
    barsDirty = false;
}

// Arms the bar requests of each period with the same short wait, while the funds countdown starts
// at 0.
void ViewUnitUI::Rearm()
{
    for (SessionPoll& poll : minutePolls)
        poll.Start(0.1f);
    dayCountdown = weekCountdown = monthCountdown = 0.1f;
    fundsCountdown = 0;
}

void ViewUnitUI::RearmAfterError()
{
    // Asked once for each refusal, so that the polls and the countdowns below share one pause.
    const float pause = refusedRetry.Refused();
    const auto rearm = [pause](float& countdown) { ArmNoLaterThan(countdown, pause); };
    for (SessionPoll& poll : minutePolls)
        poll.StartWithin(pause);
    for (float* countdown : { &dayCountdown, &weekCountdown, &monthCountdown })
        rearm(*countdown);
    fundsCountdown = 0;
}

void ViewUnitUI::RestartFeed()
{
    Subscriptions().ReleaseAll();
    streamKey.clear();
    // SelectPeriod arms the countdowns itself and also empties the bars. The path below it keeps
    // the bars, as the unit is then at period 0 already or not created yet.
    if (created && period != 0) {
        SelectPeriod(0);
        return;
    }
    Rearm();
    period = 0;
}

void ViewUnitUI::ShowUnit()
{
    // A first spacing of half the frame margin, rounded down: a margin of 5 gives 2. RebuildBars
    // replaces it as soon as there are bars.
    barSpacing = static_cast<float>((Left(mainPanels[0]) - Left(bgPanel)) / 2);
    RefreshTitle();
}

void ViewUnitUI::OnShow(bool shown)
{
    CustomUI::OnShow(shown);
    // Hidden, the unit's own subscription set lets go of its keys; nothing else is touched.
    if (!shown || !created)
        return;
    ShowUnit();
    SetClientSize(Width(bgPanel), Height(bgPanel));
    if (periodListBox)
        periodListBox->SetRowIndex(period);
    CloseDropDown(periodListBox, periodArrowButton);
    // Crosshair, held scroll position and hover state start afresh with each show; -1 stands for
    // no bar.
    holdScroll = crosshairOn = false;
    pendingInfoBar = -1;
    hoverIndex = -1;
    // Choosing the current period again empties the bars and arms the requests, so a shown unit
    // loads its data anew.
    SelectPeriod(period);
}

void ViewUnitUI::RefreshTitle()
{
    if (!stock || !nameViewer)
        return;
    // Multiplied before dividing, so little is lost to rounding: a font size of 18 gives 22 and 12
    // gives 14.
    const int size = nameViewer->GetFont().size * 22 / 18;
    const std::string title = GetString(kTitleText, size, HtmlEscaped(stock->name), HtmlEscaped(stock->symbol));
    // The first character of a link tells OnNameLinkClicked what was clicked: 1 for the stock, 2
    // for its classification. The stock's texts are escaped so that markup characters in them show
    // as text.
    SetDocument(nameViewer,
        { "<b>", "<a href=\"1=", HtmlEscaped(stock->symbol), "\">", title, "</a> ", "<a href=\"2=",
            HtmlEscaped(stock->classifyCode), "\"><font color=\"#10a9cf\">", HtmlEscaped(stock->classification),
            "</font></a>", "</b>" });
    // The funds line is emptied with the title, so figures of the previous stock do not stay under
    // a new name.
    SetDocument(fundsViewer, {});
}

void ViewUnitUI::OnNameLinkClicked(const std::string& link)
{
    // The shortest link accepted has a digit, the equals sign and one more character.
    if (link.size() < 3 || !stock)
        return;
    const int id = link[0] == '1' ? EventOpenStock : link[0] == '2' ? EventOpenIndustryOfStock : 0;
    UIManager* manager = GetManager();
    if (id == 0 || !manager)
        return;
    UiMessage message;
    message.id = id;
    // Both kinds of link send the symbol of the current stock; the part after the equals sign is
    // not used.
    message.text = stock->symbol;
    manager->DispatchMessage(message);
}

// Without a hub the day counts as one without trading.
bool ViewUnitUI::TradingDay()
{
    GameCenter* hub = MainHub();
    return hub && hub->TradesToday();
}

const char* ViewUnitUI::ChangeText(double change)
{
    return change > 0 ? "#e13b3b" : change < 0 ? "#31a931" : "#ffffff";
}

// The same three colours as in ChangeText, as fractions of 255: the red part e1 is 225, and 225 /
// 255 is 0.882. A change that is neither above nor below zero, NaN included, is white.
ColorF ViewUnitUI::ChangeColour(double change)
{
    if (change > 0)
        return { 0.882f, 0.231f, 0.231f, 1.0f };
    if (change < 0)
        return { 0.192f, 0.663f, 0.192f, 1.0f };
    return { 1.0f, 1.0f, 1.0f, 1.0f };
}

ColorF ViewUnitUI::GridColour(bool chart)
{
    return chart ? ColorF { 0.298f, 0.298f, 0.298f, 1.0f } : ColorF { 0.3f, 0.3f, 0.3f, 1.0f };
}

void ViewUnitUI::SelectPeriod(int row)
{
    // For an emerging stock any row asked for becomes the day period, and the period button can no
    // longer be pressed.
    if (stock && stock->isEmerging) {
        if (periodButton)
            periodButton->SetPickable(false);
        row = unitbars::kPeriodDay;
    }
    const int rows = periodListBox ? periodListBox->RowCount() : 8;
    if (periodListBox)
        periodListBox->SetRowIndex(row);
    // A row out of range leaves the period and its bars unchanged. Without a list box eight rows
    // are assumed, so 7 is the last one accepted.
    if (row < 0 || row >= rows)
        return;
    period = row;
    if (periodListBox && row < static_cast<int>(periodListBox->GetItems().size()))
        SetCaption(periodButton, periodListBox->GetItems()[static_cast<std::size_t>(row)]);
    barsDirty = true;
    Rearm();
    visibleBars = kDefaultVisibleBars;
    windowSlots = kDefaultVisibleBars;
    holdScroll = false;
    // The old period's bars are dropped so that they are not taken for bars of the new one.
    // Clearing the flag after it lets RebuildBars report the new bars once.
    bars.clear();
    barsReported = false;
    pendingInfoBar = -1;
    // The funds panel and its line show on the 1-minute bars, the only period whose funds flow is
    // asked for.
    const bool funds = period == 0 && stock != nullptr;
    ShowControl(fundsPanel, funds);
    ShowControl(fundsViewer, funds);
    // Called after the funds panel has been shown or hidden, because its visibility decides how
    // the height is divided.
    ArrangePanels();
}

void ViewUnitUI::SelectType(int row)
{
    if (typeListBox)
        typeListBox->SetRowIndex(row);
    const int rows = typeListBox ? typeListBox->RowCount() : 5;
    // Five rows are assumed without a list box. A row out of range keeps the present type.
    if (row < 0 || row >= rows)
        return;
    typeIndex = row;
    if (typeListBox && row < static_cast<int>(typeListBox->GetItems().size()))
        SetCaption(typeButton, typeListBox->GetItems()[static_cast<std::size_t>(row)]);
    ShowLatestBarInfo();
}

// Builds the bars of the current period and then brings what depends on them up to date. The build
// methods are virtual, so a derived unit supplies its own data through the same steps.
void ViewUnitUI::RebuildBars()
{
    switch (period) {
    case unitbars::kPeriodDay:
        BuildDayBars();
        break;
    case unitbars::kPeriodWeek:
        BuildWeekBars();
        break;
    case unitbars::kPeriodMonth:
        BuildMonthBars();
        break;
    // A period that is not day, week or month is treated as a minute period.
    default:
        BuildMinuteBars();
        break;
    }
    // With no bars the scroll range and the scales stay as they were.
    if (bars.empty())
        return;
    // Reported once for each selection of a period, so repeated rebuilds do not fill the output.
    if (!barsReported) {
        barsReported = true;
        std::printf("%s: %zu bars of period %d\n", GetClassName().c_str(), bars.size(), period);
        std::fflush(stdout);
    }
    // Worked out after the build, which may just have changed the last bar.
    ComputeBarIndicators(bars);
    ShowLatestBarInfo();
    const int count = static_cast<int>(bars.size());
    if (windowSlots <= 0)
        windowSlots = kDefaultVisibleBars;
    visibleBars = BarsInWindow(windowSlots, count);
    barSpacing = visibleBars > 0 ? BarSlotWidth(static_cast<float>(Width(chartPanel)), windowSlots, visibleBars) : 0.0f;
    if (scrollBar) {
        // The scroll position is the index of the first visible bar. With 200 bars and 60 visible
        // the maximum is 140, which shows bars 140 to 199.
        const int maximum = std::max(0, count - visibleBars);
        scrollBar->SetMax(maximum);
        // Unless the scroll position is held, the window follows the newest bar.
        if (!holdScroll)
            scrollBar->SetPosition(maximum);
        // A held position may lie beyond a range that has shrunk: 150 becomes 140 when the maximum
        // is 140.
        scrollBar->SetPosition(std::clamp(scrollBar->GetPosition(), 0, maximum));
    }
    // Comes last, when the visible window and the scroll position are settled.
    ComputeScales();
}

int ViewUnitUI::GetFirstVisible() const
{
    return scrollBar ? scrollBar->GetPosition() : 0;
}

// The pieces are stored in the viewer, which is what lets OnResize apply the same document again
// without building it anew.
void ViewUnitUI::SetDocument(VC_HTMLViewer* viewer, std::vector<std::string> pieces)
{
    if (!viewer)
        return;
    viewer->documentText = std::move(pieces);
    viewer->ApplyDocument(false, 0);
}

// Uses the painter set on this unit, or else the default one, so callers get a reference and need
// no null test.
ChartPainter& ViewUnitUI::Painter() const
{
    return m_painter ? *m_painter : DefaultChartPainter();
}
