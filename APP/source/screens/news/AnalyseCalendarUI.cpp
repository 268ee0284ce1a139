/*
 * Showing the tab, a change of stock, a new token or an elapsed countdown clears the loaded flag,
 * and the next Update with a stock and a hub does the loading. Replies come back through OnEvent,
 * which rebuilds the timeline or the news rows. The timeline has no control per event:
 * BuildCalendar fills items, LayoutItems gives them positions and the scroll bar its range, and
 * DrawItems stamps a few hidden template controls at those positions less the scroll position.
 * News rows live in the list box, with newsLinks running parallel to them so that a tap finds its
 * link.
 */
#include "screens/news/AnalyseCalendarUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/HolderRecords.h"
#include "data/NewsItem.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/base/Rect.h"
#include "Plinth/display/Canvas.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/ControlHandlers.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/chips/ChipsTabSupport.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/news/InformationText.h"
#include "shell/Countdown.h"
#include "shell/ExternalLinks.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "shell/TextRoutines.h"
#include "ui/ChartPainter.h"
#include "ui/ControlGeometry.h"
#include "ui/GameContext.h"
#include "ui/KLineChartShapes.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"
#include "ui/StockPageHost.h"

#include <algorithm>
#include <cstdio>

namespace {

// Short enough to run out on the next frame, but not 0: Update takes a reloadCountdown of 0 to
// mean that no reload is waiting.
constexpr float kNextFrame = 0.001f;
constexpr int kNewsCount = 300;
// The keywords that make an upcoming event the headline, in order of preference.
constexpr int kKeywordTexts[] = { 171, 172, 173 };
constexpr ColorF kCellRule { 0.3f, 0.3f, 0.3f, 1 };
constexpr ColorF kBlack { 0, 0, 0, 1 };

// Today's Taiwan date as "YYYYMMDD", the form of the events' dates.
std::string TaiwanToday()
{
    // tm_year counts from 1900 and tm_mon from 0, so 125, 2 and 5 give "20250305". The zero
    // padding makes string order the same as date order, which BuildCalendar's comparison with
    // today rests on.
    std::tm now {};
    GetTaiwanLocalTime(now);
    return StringPrintf("%04d%02d%02d", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);
}

// Whether the hub's calendar holds events of the stock (it may hold another stock's).
bool HoldsEventsOf(GameCenter& hub, const std::string& symbol)
{
    // A stock without events gives false just as a calendar not yet fetched does, so such a stock
    // is asked for again on each load.
    for (int i = 0; i < hub.calendarList.Count(); ++i) {
        RefPtr<GameCenter::CalendarData> record = hub.calendarList.At(static_cast<std::size_t>(i));
        if (record && record->text1 == symbol)
            return true;
    }
    return false;
}

} // namespace

AnalyseCalendarUI::AnalyseCalendarUI(StockPageHost& frame)
    : pageFrame(&frame)
{
}

AnalyseCalendarUI::~AnalyseCalendarUI() = default;

ChartPainter& AnalyseCalendarUI::Painter() const
{
    // The painter given to SetPainter is a bare pointer that this class never deletes, so it must
    // stay alive while it is set.
    return m_painter ? *m_painter : DefaultChartPainter();
}

void AnalyseCalendarUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    bgPanel = BindControl(*this, "BgPanel");
    newsBasePanel = BindControl(*this, "NewsBasePanel");
    calendarBasePanel = BindControl(*this, "CalendarBasePanel");
    latestLabel = BindControlAs<VC_HTMLViewer>(*this, "LatestLabel");
    scrollBar = BindControlAs<VC_Scrollbar>(*this, "ScrollBar");
    itemListPanel = BindControl(*this, "ItemListPanel");
    // The timeline is painted by hand inside this panel; the panel's children serve only as
    // patterns for it.
    InstallHandlers(itemListPanel, [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* panel) { DrawItems(*panel); }; });
    dotPanel = BindControl(*this, "DotPanel");
    linePanel = BindControl(*this, "LinePanel");
    timeLabel = BindControlAs<VC_Label>(*this, "TimeLabel");
    eventLabel = BindControlAs<VC_Label>(*this, "EventLabel");
    noneLabel = BindControl(*this, "NoneLabel");
    for (std::size_t k = 0; k < downLabels.size(); ++k)
        downLabels[k] = BindControlAs<VC_Label>(*this, "DownLabel" + std::to_string(k));
    // These controls stay hidden because DrawItems uses them as templates: their positions, sizes
    // and font colours decide how each row looks, so a change to them in the layout changes every
    // row.
    for (VC_Control* hidden : { dotPanel, linePanel, static_cast<VC_Control*>(timeLabel), static_cast<VC_Control*>(eventLabel),
             noneLabel, static_cast<VC_Control*>(downLabels[0]), static_cast<VC_Control*>(downLabels[1]),
             static_cast<VC_Control*>(downLabels[2]) })
        ShowControl(hidden, false);
    newsListBox = BindControlAs<VC_Listbox>(*this, "NewsListBox");
    InstallHandlers(newsListBox, [this](ControlHandlers& h) {
        // Press and move go straight to the scroll controller, while the release goes through
        // OnNewsRowReleased, which has to tell a drag from a tap.
        h.OnMouseDown = [this](VC_Control*, int, int x, int y) { GetScrollCtrl().OnPointerDown(x, y); };
        h.OnMouseMove = [this](VC_Control*, int x, int y) { GetScrollCtrl().OnPointerMove(x, y); };
        h.OnMouseUp = [this](VC_Control*, int, int x, int y) { OnNewsRowReleased(x, y); };
        h.OnDrawItem = [this](VC_Control* list, int cell, const Rect& rect) { DrawNewsCell(*static_cast<VC_Listbox*>(list), cell, rect); };
    });
    // The message box is created from this same context, so the anchor is set before the call.
    context.anchor = GetLayout().FindObject("BgPanel");
    CMessageBoxUI::CreateFor(*this, context);
    if (newsListBox)
        AddWheelScroll(newsListBox, &newsListBox->GetVScrollBar());
    if (itemListPanel && scrollBar)
        AddWheelScroll(itemListPanel, scrollBar);
}

void AnalyseCalendarUI::OnClose()
{
    items.clear();
    CustomUI::OnClose();
}

void AnalyseCalendarUI::ClearLatest()
{
    ClearHtmlViewer(latestLabel);
}

void AnalyseCalendarUI::OnShow(bool shown)
{
    CustomUI::OnShow(shown);
    if (!shown)
        return;
    // A hidden tab hears no stock change: what it showed may be another stock's, until it loads.
    items.clear();
    ClearLatest();
    ClearNews();
    loaded = false;
    // Update does nothing else while this countdown runs, so a reload left waiting from before
    // would only delay the load that the cleared flag already brings.
    reloadCountdown = 0;
}

void AnalyseCalendarUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    // While this runs the tab neither loads nor checks the day. Even the frame in which it runs
    // out returns, so the load starts one frame later.
    if (reloadCountdown > 0) {
        if (RunsOut(reloadCountdown, seconds)) {
            items.clear();
            ClearLatest();
            loaded = false;
        }
        return;
    }
    if (RunsOut(askAgainCountdown, seconds))
        loaded = false;
    // Kept open into the next day: the day before's events are past, and the headline is the next
    // event from today.
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    GameCenter* hub = CurrentHub();
    // BuildCalendar sets builtDay, so this branch runs once per day change. An empty timeline has
    // no rows to judge again and is left alone. Example: built on "20250305" and seen on
    // "20250306", the events of the 5th turn past.
    if (!items.empty() && TaiwanToday() != builtDay) {
        ClearLatest();
        if (hub && HoldsEventsOf(*hub, symbol)) {
            BuildCalendar();
        } else {
            items.clear();
            loaded = false;
        }
    }
    // Without a stock or a hub the loaded flag stays false, so the load is tried again every frame
    // until both are there.
    if (symbol.empty() || loaded || !hub)
        return;
    if (HoldsEventsOf(*hub, symbol))
        BuildCalendar();
    else
        hub->RequestStockCalendar10036(symbol, true, GetClassName());
    // Both conditions are needed: newsHeld says that a reply came, newsAskedFor says which stock
    // it was for. After a change of stock the second fails and the news are asked for anew.
    if (newsHeld && newsAskedFor == symbol)
        BuildNewsList();
    else
        RequestNews();
    // Set once the requests are out, not when the replies arrive; otherwise every frame until then
    // would send them again.
    loaded = true;
}

void AnalyseCalendarUI::RequestNews()
{
    GameCenter* hub = CurrentHub();
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    if (!hub || symbol.empty())
        return;
    // The stock is noted before the request goes out, so that OnEvent can compare it with the
    // current one when the reply comes.
    newsAskedFor = symbol;
    newsHeld = false;
    hub->RequestNews(symbol, kNewsCount, true, GetClassName());
}

void AnalyseCalendarUI::BuildCalendar()
{
    items.clear();
    GameCenter* hub = CurrentHub();
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    const std::string today = TaiwanToday();
    // The day is read once, so every row's past flag and builtDay agree even if midnight passes
    // during the build.
    builtDay = today;
    for (int i = 0; hub && i < hub->calendarList.Count(); ++i) {
        RefPtr<GameCenter::CalendarData> record = hub->calendarList.At(static_cast<std::size_t>(i));
        // The hub's calendar may still hold another stock's (or the market's) events.
        if (!record || record->text1 != symbol)
            continue;
        CalendarItem& item = items.emplace_back();
        item.date = record->text3;
        item.text = record->text4;
        // A plain string comparison: an event dated today is not past, since "20250305" is not
        // less than itself. An empty date sorts before any day and so counts as past.
        item.past = item.date < today;
    }
    LayoutItems();
    // The walk starts at the last row and stops at the first upcoming event whose text holds one
    // of the keywords. The keywords count alike; among several matching events the one lowest in
    // the list becomes the headline.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->past)
            continue;
        const bool named = std::any_of(std::begin(kKeywordTexts), std::end(kKeywordTexts),
            [&](int id) { return it->text.find(GetString(id)) != std::string::npos; });
        if (!named)
            continue;
        if (latestLabel) {
            // "YYYYMMDD" reads as "YYYY/MM/DD"; another form stands as it came.
            const bool digits = it->date.size() == 8 && it->date.find_first_not_of("0123456789") == std::string::npos;
            const std::string date = digits ? it->date.substr(0, 4) + "/" + it->date.substr(4, 2) + "/" + it->date.substr(6) : it->date;
            // The event's text and date are the service's: shown as written, not read as markup.
            latestLabel->documentText.assign({ "<b><p align=\"right\">" + HtmlEscaped(it->text) + " <font color=\"#ffff00\">"
                + HtmlEscaped(date) + "</font></p></b>" });
            latestLabel->ApplyDocument(false, 0);
        }
        break;
    }
    ShowControl(noneLabel, items.empty());
    std::printf("%s: %s with %zu events\n", GetClassName().c_str(), symbol.c_str(), items.size());
    std::fflush(stdout);
}

void AnalyseCalendarUI::LayoutItems()
{
    const int rowHeight = ControlHeight(timeLabel);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Tops are measured from the start of the content, not of the panel; DrawItems takes the
        // scroll position off them.
        items[i].top = static_cast<int>(i) * rowHeight;
        items[i].height = rowHeight;
    }
    if (!scrollBar)
        return;
    const int total = static_cast<int>(items.size()) * rowHeight;
    const int shown = ControlHeight(itemListPanel);
    // The largest position is the one that puts the last row at the panel's bottom. With 20 rows
    // of 30 in a panel of 400 it is 600 - 400 = 200; with 5 rows the content is shorter than the
    // panel and it is 0.
    scrollBar->SetMax(std::max(total, shown) - shown);
    scrollBar->SetPageSize(std::max(1, shown));
    // Comes after the new range is set: with fewer rows or a taller panel the old position may lie
    // beyond the end.
    scrollBar->ClampPosition();
}

void AnalyseCalendarUI::ClearNews()
{
    // Links go together with the rows, so that a tap cannot open an article whose row is gone.
    newsLinks.clear();
    if (newsListBox)
        newsListBox->SetItems({});
}

void AnalyseCalendarUI::BuildNewsList()
{
    newsLinks.clear();
    GameCenter* hub = CurrentHub();
    if (!newsListBox || !hub)
        return;
    const std::vector<NewsItem> news = hub->NewsOf(pageFrame->GetCurrentSymbol());
    std::vector<std::string> cells;
    // Two cells make one row: row r has its date in cell 2r, its title in cell 2r + 1 and its
    // address in newsLinks[r]. An item without an address still adds an entry, or every later row
    // would open the wrong article.
    cells.reserve(news.size() * 2);
    for (const NewsItem& item : news) {
        cells.push_back(NewsDateCell(item.publishTime));
        cells.push_back(item.title);
        newsLinks.push_back(item.url);
    }
    newsListBox->SetItems(std::move(cells));
    GetScrollCtrl().Attach(&newsListBox->GetVScrollBar(), false);
    std::printf("%s: %zu news rows\n", GetClassName().c_str(), newsLinks.size());
    std::fflush(stdout);
}

void AnalyseCalendarUI::DrawItems(VC_Control& panel)
{
    ChartPainter& painter = Painter();
    const int height = panel.GetHeight();
    const int position = scrollBar ? scrollBar->GetPosition() : 0;
    // The three labels serve as a palette: 0 for past rows, 1 for the text and 2 for the dot and
    // line of upcoming ones. A label missing from the layout gives white.
    const auto colourOf = [this](std::size_t k) { return downLabels[k] ? downLabels[k]->GetFont().textColor : ColorF { 1, 1, 1, 1 }; };
    painter.ClipTo(panel.GetLeft(), panel.GetTop(), panel.GetWidth(), panel.GetHeight());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const CalendarItem& item = items[i];
        const int d = item.top - position;
        // Rows wholly outside the panel are skipped, partly visible ones are drawn and clipped.
        // With rows of 30, a height of 100 and a position of 45, row 0 ends at -15 and is skipped,
        // row 1 spans -15 to 15 and is drawn, and row 5 starts at 105 and is skipped.
        if (d >= height || d + item.height <= 0)
            continue;
        const ColorF text = item.past ? colourOf(0) : colourOf(1);
        const ColorF mark = item.past ? colourOf(0) : colourOf(2);
        // The line leads to the next row, so the last row has none.
        if (linePanel && i + 1 < items.size()) {
            painter.SetColor(mark);
            painter.FillRect(static_cast<float>(linePanel->GetLeft()), static_cast<float>(linePanel->GetTop() + d),
                static_cast<float>(linePanel->GetWidth()), static_cast<float>(linePanel->GetHeight()));
        }
        if (dotPanel)
            StampTinted(painter, *dotPanel, dotPanel->GetLeft(), dotPanel->GetTop() + d, mark);
        // The date without its year; a date too short for one shows whole.
        const std::string date = item.date.size() > 4 ? item.date.substr(4, 2) + "/" + item.date.substr(6) : item.date;
        if (timeLabel)
            painter.Stamp(*timeLabel, timeLabel->GetLeft(), timeLabel->GetTop() + d, &date, &text);
        if (eventLabel)
            painter.Stamp(*eventLabel, eventLabel->GetLeft(), eventLabel->GetTop() + d, &item.text, &text);
    }
    painter.ClipTo(0, 0, 0, 0);
    if (noneLabel && items.empty())
        painter.Stamp(*noneLabel, noneLabel->GetLeft(), noneLabel->GetTop(), nullptr, nullptr);
}

void AnalyseCalendarUI::OnNewsRowReleased(int x, int y)
{
    UI_ScrollCtrl& scroller = GetScrollCtrl();
    // The controller is told of the release before anything else, so that a drag is ended even
    // when no article opens.
    scroller.OnPointerUp(x, y);
    if (scroller.GetMoved() > DragThresholdY || !newsListBox)
        return;
    const int row = newsListBox->GetRowIndex();
    // The row index comes from the list and the addresses from newsLinks, so it is checked against
    // the latter; a negative index opens nothing.
    if (row >= 0 && row < static_cast<int>(newsLinks.size()))
        OpenLinkOutside(newsLinks[static_cast<std::size_t>(row)]);
}

void AnalyseCalendarUI::DrawNewsCell(VC_Listbox& list, int cell, const Rect& rect)
{
    const auto& cells = list.GetItems();
    if (cell < 0 || cell >= static_cast<int>(cells.size()))
        return;
    Canvas& canvas = list.GetCanvas();
    canvas.TextOut(cells[static_cast<std::size_t>(cell)]);
    canvas.penColor = kCellRule;
    canvas.MoveTo(rect.left, rect.bottom);
    canvas.LineTo(rect.right, rect.bottom);
    // The pen belongs to the list's canvas, so the grey of the rule would carry over into whatever
    // is drawn next with it.
    canvas.penColor = kBlack;
}

void AnalyseCalendarUI::OnEvent(const UiMessage& message, bool& handled)
{
    // Messages that come while the tab is hidden are lost to it, which is why OnShow starts again
    // from nothing.
    if (!IsVisible())
        return;
    const int error = static_cast<int>(message.param1);
    // A refused reply loads the tab again: with the new token after a 401, at the pace of every
    // refusal after another, whose first of a run is told.
    const auto failed = [&] {
        askRetry.Took(CurrentHub(), static_cast<int>(message.id), error, askAgainCountdown);
        if (askRetry.Tell())
            ShowErrorCode(error);
    };
    // Sees every message, before the switch picks out the ones the tab acts on itself.
    askRetry.TokenCame(message);
    switch (message.id) {
    case EventDailyReset:
        reloadCountdown = kNextFrame;
        // Without this the reload would rebuild the rows from the list already held instead of
        // asking for fresh news.
        newsHeld = false;
        break;
    case EventStockOpened:
        items.clear();
        ClearLatest();
        // The headlines of the stock before are not the new stock's, while its news are on their
        // way or refused.
        ClearNews();
        // newsHeld can stay as it is, because Update also compares newsAskedFor with the new
        // stock.
        loaded = false;
        break;
    case EventCalendarReady:
        handled = true;
        if (error == 0) {
            askRetry.Took(CurrentHub(), EventCalendarReady, 0, askAgainCountdown);
            // The reply's stock is not checked here; BuildCalendar takes only the current stock's
            // events from the hub.
            BuildCalendar();
        } else {
            failed();
        }
        break;
    case EventNewsReady:
        handled = true;
        if (error != 0) {
            failed();
            break;
        }
        askRetry.Took(CurrentHub(), EventNewsReady, 0, askAgainCountdown);
        // If the stock has changed and Update has not yet asked for the new one's news, the two
        // symbols differ and the reply is passed over.
        if (!newsAskedFor.empty() && newsAskedFor == pageFrame->GetCurrentSymbol()) {
            newsHeld = true;
            BuildNewsList();
        }
        break;
    case EventAuthTokenReady:
        if (error == 0)
            loaded = false;
        break;
    default:
        break;
    }
    // The daily reset, the opened stock and the token are not marked as handled, so the base class
    // gets them as well.
    if (!handled)
        CustomUI::OnEvent(message, handled);
}

void AnalyseCalendarUI::OnResize(int width, int height)
{
    if (!RelayoutTab(*this, bgPanel, width, height)) {
        CustomUI::OnResize(width, height);
        return;
    }
    // Each control keeps its top and is stretched to the background's bottom: a bottom of 700 and
    // a top of 120 give 580. A control that starts below the bottom gets 0, not a negative height.
    const int bottom = ControlBottom(bgPanel);
    for (VC_Control* control : { newsBasePanel, calendarBasePanel, itemListPanel, static_cast<VC_Control*>(scrollBar),
             static_cast<VC_Control*>(newsListBox) }) {
        if (control)
            control->SetHeight(std::max(0, bottom - control->GetTop()));
    }
    // The title column takes what the date column leaves, less 14: a list of 600 with a date
    // column of 120 gives 466.
    if (newsListBox)
        newsListBox->SetColumnWidth(1, std::max(0, newsListBox->GetWidth() - newsListBox->GetColumnWidth(0) - 14));
    // Has to follow the height changes, since the scroll range depends on the item panel's new
    // height.
    LayoutItems();
}
