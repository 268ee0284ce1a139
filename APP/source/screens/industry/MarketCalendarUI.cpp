/*
 * Shows the market calendar as two scrolling strips, dates above their event types, and puts the
 * stocks of the selected type into the stock list. Showing the page, entering it, a new token or a
 * run-out countdown merely sets m_refreshWanted; Update then builds the rows from the hub's
 * records or asks the hub for them. Selection runs downward: BuildRows or a click picks a date,
 * SelectDate rebuilds the type strip, and SelectTypeGroup fills the list. Both strips are painted
 * by stamping one hidden button per entry, so hit testing repeats the painting arithmetic.
 */
#include "screens/industry/MarketCalendarUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/HolderRecords.h"
#include "data/StockPreset.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/industry/MarketCalendarRows.h"
#include "screens/stock/ViewStockUI.h"
#include "shell/Countdown.h"
#include "shell/PresetDB.h"
#include "shell/StringPreset.h"
#include "ui/ChartPainter.h"
#include "ui/GameContext.h"
#include "ui/MainFrameHost.h"
#include "ui/ScreenControls.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

// Exit, Logout and Search.
constexpr int kToolbarButtons = 13;
constexpr int kEventTypesText = 174;

// The position of a name in the result is the type index that AddEvent checks and stores under.
// Empty parts are skipped and take no index: "a,,b" gives a at 0 and b at 1. The last part ends at
// the text's size, which moves start past it and ends the loop.
std::vector<std::string> EventTypes()
{
    std::vector<std::string> types;
    const std::string text = GetString(kEventTypesText);
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            types.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return types;
}

std::string TaiwanToday()
{
    std::tm now {};
    GetTaiwanLocalTime(now);
    char text[40];
    // tm counts years from 1900 and months from 0. The zero padding matters, as ChooseDate first
    // compares this text with the row dates character by character.
    std::snprintf(text, sizeof text, "%04d%02d%02d", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);
    return text;
}

} // namespace

MarketCalendarUI::MarketCalendarUI()
    : m_painter(&DefaultChartPainter())
{
    strategyFeedEnabled = false;
}

MarketCalendarUI::~MarketCalendarUI() = default;

void MarketCalendarUI::OnCreate(UICreateContext& context)
{
    ViewPageframeUI::OnCreate(context);
    m_groupPanel = BindControl(*this, "GroupPanel");
    if (m_groupPanel) {
        // The handlers are read, changed and set back, so those the panel already had for other
        // events stay in place.
        ControlHandlers handlers = m_groupPanel->GetHandlers();
        handlers.OnMouseDown = [this](VC_Control*, int, int x, int y) { OnDatesDown(x, y); };
        handlers.OnMouseMove = [this](VC_Control*, int x, int y) { OnDatesMove(x, y); };
        handlers.OnMouseUp = [this](VC_Control*, int, int x, int y) { OnDatesUp(x, y); };
        handlers.OnPaint = [this](VC_Control*) { DrawDates(); };
        m_groupPanel->SetHandlers(handlers);
    }
    m_groupButton = BindControlAs<VC_Button>(*this, "GroupButton");
    // The button stays hidden as a control: it serves as the stamp for each date in DrawDates, and
    // its width sets the width of a date in LayoutDates. TitleButton does the same for the types.
    ShowControl(m_groupButton, false);
    m_typePanel = BindControl(*this, "TypePanel");
    if (m_typePanel) {
        ControlHandlers handlers = m_typePanel->GetHandlers();
        handlers.OnMouseDown = [this](VC_Control*, int, int x, int y) { OnTypesDown(x, y); };
        handlers.OnMouseMove = [this](VC_Control*, int x, int y) { OnTypesMove(x, y); };
        handlers.OnMouseUp = [this](VC_Control*, int, int x, int y) { OnTypesUp(x, y); };
        handlers.OnPaint = [this](VC_Control*) { DrawTypes(); };
        m_typePanel->SetHandlers(handlers);
    }
    m_titleButton = BindControlAs<VC_Button>(*this, "TitleButton");
    ShowControl(m_titleButton, false);
    m_epsLabel = BindControl(*this, "EpsLabel");
    ShowControl(m_epsLabel, false);
    m_scrollBar3 = BindControlAs<VC_Scrollbar>(*this, "ScrollBar3");
    ShowControl(m_scrollBar3, false);
    m_scrollBar4 = BindControlAs<VC_Scrollbar>(*this, "ScrollBar4");
    ShowControl(m_scrollBar4, false);
}

// Created on first use, so Update and the mouse handlers can call this without checking whether
// rows were ever built.
UI_ScrollCtrl& MarketCalendarUI::GetDateScrollCtrl()
{
    if (!m_dateScroll)
        m_dateScroll = NewScrollCtrl();
    return *m_dateScroll;
}

UI_ScrollCtrl& MarketCalendarUI::GetTypeScrollCtrl()
{
    if (!m_typeScroll)
        m_typeScroll = NewScrollCtrl();
    return *m_typeScroll;
}

void MarketCalendarUI::OnShow(bool shown)
{
    if (!shown) {
        ViewPageframeUI::OnShow(false);
        return;
    }
    ShowAsListPage(kToolbarButtons);
    ShowControl(addButton, true);
    OpenSymbol({}, {});
    largeTradeCountdown = 0;
    // The rows are not built here; the next Update sees the flag and either builds them or sends
    // the request.
    m_refreshWanted = true;
    std::printf("calendar: page shown\n");
    std::fflush(stdout);
}

void MarketCalendarUI::OnEnter()
{
    ViewPageframeUI::OnEnter();
    m_refreshWanted = true;
}

void MarketCalendarUI::FitToMainFrame()
{
    if (!bgPanel)
        return;
    // Without a main frame the panel's own size stands in, which leaves its height unchanged.
    Rect content { 0, 0, bgPanel->GetWidth(), bgPanel->GetHeight() };
    if (MainFrameAccess* frame = GetMainFrame())
        frame->GetContentRect(content, 1);
    bgPanel->SetHeight(content.bottom - content.top);
    // Both inner panels are stretched to end at the same bottom edge as bgPanel, each keeping its
    // own top.
    const int bottom = bgPanel->GetTop() + bgPanel->GetHeight();
    for (VC_Control* panel : { bgBasePanel, stockListPanel }) {
        if (panel)
            panel->SetHeight(bottom - panel->GetTop());
    }
    // The strips are laid out again because the scroll range depends on the panel width as well as
    // on the number of entries.
    LayoutDates();
    LayoutTypes();
    // All tab buttons are hidden first, then the first two are brought back, whatever was shown
    // before.
    for (VC_Button* button : tabButtons)
        ShowControl(button, false);
    ShowControl(tabButtons[0], true);
    ShowControl(tabButtons[1], true);
    PlaceStockList();
    for (auto& [name, slot] : tabScreens) {
        if (slot.shown) {
            PlaceTabScreen(slot);
            break;
        }
    }
}

void MarketCalendarUI::Update(float seconds)
{
    ViewPageframeUI::Update(seconds);
    GetDateScrollCtrl().Update(seconds);
    GetTypeScrollCtrl().Update(seconds);
    // The countdown is the one handed to m_calendarRetry in OnEvent; when it runs out, the
    // calendar is wanted again.
    if (RunsOut(m_calendarCountdown, seconds))
        m_refreshWanted = true;
    if (!m_refreshWanted)
        return;
    // Cleared before the work, so one wish leads to one build or one request rather than one per
    // frame. A request's outcome comes back through OnEvent.
    m_refreshWanted = false;
    GameCenter* hub = Hub();
    if (!hub)
        return;
    if (hub->marketCalendarList.Count() > 0)
        BuildRows();
    else
        hub->RequestMarketCalendar({}, true, GetClassName());
}

void MarketCalendarUI::OnEvent(const UiMessage& message, bool& handled)
{
    // Messages that arrive while the page is hidden are passed over; OnShow sets m_refreshWanted
    // anyway when the page returns.
    if (!IsVisible())
        return;
    // A calendar asked for without a token (just after one was dropped, on a 401 or at a daily
    // reset) was never sent: the new token asks again while the hub holds none.
    m_calendarRetry.TokenCame(message);
    // This sets the flag without claiming the message, which still goes on to the base class
    // below.
    if (message.id == EventAuthTokenReady && message.param1 == 0)
        m_refreshWanted = true;
    if (message.id != EventMarketCalendarEmpty) {
        if (!handled)
            ViewPageframeUI::OnEvent(message, handled);
        return;
    }
    handled = true;
    const int error = static_cast<int>(message.param1);
    // Refused, the calendar is asked again: with the new token after a 401, at the pace of every
    // refusal after another, whose first of a run is told.
    if (m_calendarRetry.Took(Hub(), EventMarketCalendarEmpty, error, m_calendarCountdown))
        BuildRows();
    else if (m_calendarRetry.Tell())
        ShowErrorCode(error);
}

// --- the strips ---

void MarketCalendarUI::FitStripBar(VC_Scrollbar* bar, int totalWidth, const VC_Control* panel)
{
    if (!bar || !panel)
        return;
    // The range is the part of the strip that does not fit: 10 entries of 80 in a panel of 300
    // give 800 - 300 = 500, while 3 entries give 0. A position beyond a shrunken range is pulled
    // back, or the strip would stay scrolled past its end.
    const int max = std::max(0, std::max(totalWidth, panel->GetWidth()) - panel->GetWidth());
    bar->SetMax(max);
    if (bar->GetPosition() > max)
        bar->SetPosition(max);
    bar->SetAutoDragSize(false);
}

void MarketCalendarUI::LayoutDates()
{
    const int w = m_groupButton ? m_groupButton->GetWidth() : 0;
    int total = 0;
    for (std::size_t k = 0; k < m_rows.size(); ++k) {
        // x counts from the start of the strip, without the scroll position; painting and hit
        // testing each subtract that themselves. Without the button the width is 0, and no date
        // can be drawn or hit.
        m_rows[k].x = static_cast<int>(k) * w;
        m_rows[k].width = w;
        total += w;
    }
    FitStripBar(m_scrollBar3, total, m_groupPanel);
}

void MarketCalendarUI::LayoutTypes()
{
    const int w = m_titleButton ? m_titleButton->GetWidth() : 0;
    int total = 0;
    for (std::size_t k = 0; k < groupItems.size(); ++k) {
        groupItems[k]->stripX = static_cast<int>(k) * w;
        groupItems[k]->stripWidth = w;
        total += w;
    }
    FitStripBar(m_scrollBar4, total, m_typePanel);
    if (m_scrollBar4)
        m_scrollBar4->SetMin(0);
}

void MarketCalendarUI::DrawDates()
{
    if (!m_groupPanel || !m_groupButton)
        return;
    const int position = m_scrollBar3 ? m_scrollBar3->GetPosition() : 0;
    for (const MarketCalendarRecord& row : m_rows) {
        const int shift = row.x - position;
        // Entries wholly outside the panel are skipped. With a width of 80 and position 100, the
        // first entry has shift -100 and is left out, while the second, at -20, is still drawn in
        // part.
        if (shift >= m_groupPanel->GetWidth() || shift + row.width <= 0)
            continue;
        m_groupButton->SetDown(row.selected);
        m_painter->Stamp(*m_groupButton, m_groupButton->GetLeft() + shift, m_groupButton->GetTop(), &row.caption, nullptr);
    }
    // The one button carries the pressed look of whichever entry was stamped last, so it is put
    // back to up.
    m_groupButton->SetDown(false);
}

void MarketCalendarUI::DrawTypes()
{
    if (!m_typePanel || !m_titleButton)
        return;
    const int position = m_scrollBar4 ? m_scrollBar4->GetPosition() : 0;
    for (const auto& item : groupItems) {
        const int shift = item->stripX - position;
        if (shift >= m_typePanel->GetWidth() || shift + item->stripWidth <= 0)
            continue;
        m_titleButton->SetDown(item->selected);
        m_painter->Stamp(*m_titleButton, m_titleButton->GetLeft() + shift, m_titleButton->GetTop(), &item->displayName, nullptr);
    }
    m_titleButton->SetDown(false);
}

// Expects the point in the coordinates the panel's own left and top are given in, which is why the
// mouse handlers add those first. The edges themselves do not count as hits. The pointer leads
// into m_rows and holds until the rows are next rebuilt.
MarketCalendarRecord* MarketCalendarUI::HitTestDate(int x, int y)
{
    if (!m_groupPanel)
        return nullptr;
    const int position = m_scrollBar3 ? m_scrollBar3->GetPosition() : 0;
    const int top = m_groupPanel->GetTop();
    for (MarketCalendarRecord& row : m_rows) {
        const int left = m_groupPanel->GetLeft() + row.x - position;
        if (left < x && x < left + row.width && top < y && y < top + m_groupPanel->GetHeight())
            return &row;
    }
    return nullptr;
}

PageframeGroupItem* MarketCalendarUI::HitTestType(int x, int y)
{
    if (!m_typePanel)
        return nullptr;
    const int position = m_scrollBar4 ? m_scrollBar4->GetPosition() : 0;
    const int top = m_typePanel->GetTop();
    for (const auto& item : groupItems) {
        const int left = m_typePanel->GetLeft() + item->stripX - position;
        if (left < x && x < left + item->stripWidth && top < y && y < top + m_typePanel->GetHeight())
            return item.get();
    }
    return nullptr;
}

void MarketCalendarUI::OnDatesDown(int x, int y)
{
    GetDateScrollCtrl().OnPointerDown(x, y);
    MarketCalendarRecord* row = m_groupPanel ? HitTestDate(x + m_groupPanel->GetLeft(), y + m_groupPanel->GetTop()) : nullptr;
    // The pressed date is kept as an index, not a pointer, because m_rows can be rebuilt between
    // press and release; BuildRows then sets it to -1.
    m_pressedRow = row ? static_cast<int>(row - m_rows.data()) : -1;
}

void MarketCalendarUI::OnDatesMove(int x, int y)
{
    GetDateScrollCtrl().OnPointerMove(x, y);
}

void MarketCalendarUI::OnDatesUp(int x, int y)
{
    UI_ScrollCtrl& scroll = GetDateScrollCtrl();
    scroll.OnPointerUp(x, y);
    // The scroll control has to see the release first, then its travelled distance tells a drag
    // from a click. Past the threshold the gesture was a scroll and selects nothing.
    if (scroll.GetMoved() > DragThresholdY || !m_groupPanel) {
        m_pressedRow = -1;
        return;
    }
    MarketCalendarRecord* row = HitTestDate(x + m_groupPanel->GetLeft(), y + m_groupPanel->GetTop());
    // A click counts when press and release fall on the same date; sliding onto a neighbour within
    // the threshold leaves the selection as it was.
    if (!row || row - m_rows.data() != m_pressedRow)
        return;
    for (MarketCalendarRecord& other : m_rows)
        other.selected = false;
    row->selected = true;
    SelectDate(*row);
}

void MarketCalendarUI::OnTypesDown(int x, int y)
{
    GetTypeScrollCtrl().OnPointerDown(x, y);
    // A pointer will do here, as groupItems owns each item separately, so growing the list does
    // not move them. SelectDate resets it before clearing the items.
    m_pressedType = m_typePanel ? HitTestType(x + m_typePanel->GetLeft(), y + m_typePanel->GetTop()) : nullptr;
}

void MarketCalendarUI::OnTypesMove(int x, int y)
{
    GetTypeScrollCtrl().OnPointerMove(x, y);
}

void MarketCalendarUI::OnTypesUp(int x, int y)
{
    UI_ScrollCtrl& scroll = GetTypeScrollCtrl();
    scroll.OnPointerUp(x, y);
    if (scroll.GetMoved() > DragThresholdY || !m_typePanel) {
        m_pressedType = nullptr;
        return;
    }
    PageframeGroupItem* item = HitTestType(x + m_typePanel->GetLeft(), y + m_typePanel->GetTop());
    if (!item || item != m_pressedType)
        return;
    // One type is selected at a time, so the old mark is cleared before the new one is set.
    for (const auto& other : groupItems)
        other->selected = false;
    item->selected = true;
    SelectTypeGroup(item);
}

// --- rows ---

void MarketCalendarUI::BuildRows()
{
    m_rows.clear();
    // The index referred to the rows just cleared, so a press begun before the rebuild can no
    // longer select a date.
    m_pressedRow = -1;
    const std::string today = TaiwanToday();
    const std::vector<std::string> types = EventTypes();
    if (GameCenter* hub = Hub()) {
        LockedRecordList<GameCenter::CalendarData>& list = hub->marketCalendarList;
        for (std::size_t i = 0; i < static_cast<std::size_t>(list.Count()); ++i) {
            const RefPtr<GameCenter::CalendarData> record = list.At(i);
            // Records without a usable type, or whose value is the word "null", make no event.
            // This runs before AddEvent, so a date with nothing but such records gets no row.
            if (!record || record->categoryIndex < 0 || record->text2 == "null")
                continue;
            // The cast yields null both for an unknown stock number and for an entry of another
            // kind, and either way the record is skipped.
            const auto* stock = dynamic_cast<const StockPreset*>(GetStockTable().FindByKey(record->text1));
            if (!stock || (stock->IsListed != 1 && stock->IsListed != 2))
                continue;
            market_calendar::AddEvent(m_rows, types, { record->text1, record->text2, record->text3, record->categoryIndex });
        }
    }
    // Must come before the scroll position is set below: it gives each row its x and the bar its
    // new maximum.
    LayoutDates();
    GetDateScrollCtrl().Attach(m_scrollBar3, false);
    const int chosen = market_calendar::ChooseDate(m_rows, today);
    std::printf("calendar: %zu dates, date %d chosen\n", m_rows.size(), chosen);
    std::fflush(stdout);
    if (chosen < 0)
        return;
    MarketCalendarRecord& row = m_rows[static_cast<std::size_t>(chosen)];
    row.selected = true;
    // Brings the chosen date to the left edge of the strip, as far as the scroll range allows.
    if (m_scrollBar3)
        m_scrollBar3->SetPosition(row.x);
    SelectDate(row);
}

// Takes its row by value, so nothing here depends on m_rows staying in place. The caller marks the
// date as selected; this replaces the types and the stock list that follow from it.
void MarketCalendarUI::SelectDate(MarketCalendarRecord row)
{
    // Reset before the items go, or OnTypesUp could compare against an item that no longer exists.
    m_pressedType = nullptr;
    ClearGroupItems();
    for (std::size_t k = 0; k < row.typeNames.size() && k < row.cells.size(); ++k) {
        // Types without events get no entry, so a position in groupItems is not a type index:
        // cells of 2, 0 and 1 events give two entries, the second being type 2.
        if (row.cells[k].empty())
            continue;
        auto item = std::make_unique<PageframeGroupItem>();
        item->displayName = row.typeNames[k];
        item->stockNumbers = market_calendar::StocksOfCell(row.cells[k]);
        groupItems.push_back(std::move(item));
    }
    LayoutTypes();
    if (m_scrollBar4)
        m_scrollBar4->SetPosition(0);
    GetTypeScrollCtrl().Attach(m_scrollBar4, false);
    if (groupItems.empty())
        return;
    // A newly selected date opens on its first type that has events, and the stock list follows at
    // once.
    groupItems.front()->selected = true;
    SelectTypeGroup(groupItems.front().get());
}

void MarketCalendarUI::SelectTypeGroup(PageframeGroupItem* item)
{
    ViewStockUI* list = GetStockList();
    if (!item || !list)
        return;
    // The current symbol is cleared before the new stocks go in, so the one chosen under the
    // previous type is not carried into this list.
    list->SetCurrentSymbol({});
    list->SetStockList({ item->stockNumbers.begin(), item->stockNumbers.end() });
}
