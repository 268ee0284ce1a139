#pragma once
// The calendar and news tab of the stock page frame: the frame's stock's corporate events as a
// timeline (a dot, a line to the next row, the date without the year and the event; past events in
// grey) under a line naming the next meeting, ex-dividend or ex-rights day, and beside it the stock's
// news (date and headline); a tap on a news row opens the article in the user's browser through the
// shell-open policy.
//
// The tab loads once a show or stock: the events from the data hub's calendar when it holds the
// stock's, else asked for; the news always asked for the stock and taken only from the reply to
// that request (the hub keeps one news list for every screen).
//
// Main thread only. Drawing goes through a ChartPainter (tests put a recording one in place).
#include "data/AskRetry.h"
#include "ui/CustomUI.h"

#include <array>
#include <string>
#include <vector>

class ChartPainter;
class StockPageHost;
class VC_HTMLViewer;
class VC_Label;
class VC_Listbox;
class VC_Scrollbar;
struct Rect;

// One row of the timeline.
struct CalendarItem {
    int top { 0 };
    int height { 0 };
    std::string date; // "YYYYMMDD"
    std::string text;
    bool past { false };
};

class AnalyseCalendarUI : public CustomUI {
public:
    explicit AnalyseCalendarUI(StockPageHost& frame);
    ~AnalyseCalendarUI() override;

    std::string GetClassName() const override { return "AnalyseCalendarUI"; }
    UI* CreateInstance() const override { return new AnalyseCalendarUI(*pageFrame); }
    std::string GetLayoutFileName() const override { return "ui/analysecalendarui.xml"; }
    void RefreshTitle() override { }

    void BuildCalendar();
    void LayoutItems();
    void BuildNewsList();
    void DrawItems(VC_Control& panel);
    void OnNewsRowReleased(int x, int y);
    void DrawNewsCell(VC_Listbox& list, int cell, const Rect& rect);

    void SetPainter(ChartPainter* painter) { m_painter = painter; }
    VC_HTMLViewer* Latest() const { return latestLabel; }
    VC_Listbox* NewsList() const { return newsListBox; }
    VC_Control* NoneLabel() const { return noneLabel; }

    StockPageHost* pageFrame;
    bool loaded { false };
    float reloadCountdown { 0 };
    // The calendar or the news refused: the tab loads again when this runs out (at the pace of
    // every refusal), or with the new token after a 401.
    float askAgainCountdown { 0 };
    AskRetry askRetry;
    std::vector<std::string> newsLinks;
    std::vector<CalendarItem> items;
    // The stock whose news the tab asked for last, and whether the hub's list is that reply.
    std::string newsAskedFor;
    bool newsHeld { false };
    // The Taiwan day ("YYYYMMDD") the timeline's past events were told from.
    std::string builtDay;

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

private:
    ChartPainter& Painter() const;
    void ClearLatest();
    void ClearNews();
    void RequestNews();

    VC_Control* bgPanel { nullptr };
    VC_Control* newsBasePanel { nullptr };
    VC_Control* calendarBasePanel { nullptr };
    VC_Control* itemListPanel { nullptr };
    VC_Control* dotPanel { nullptr };
    VC_Control* linePanel { nullptr };
    VC_Control* noneLabel { nullptr };
    VC_HTMLViewer* latestLabel { nullptr };
    VC_Label* timeLabel { nullptr };
    VC_Label* eventLabel { nullptr };
    std::array<VC_Label*, 3> downLabels {};
    VC_Scrollbar* scrollBar { nullptr };
    VC_Listbox* newsListBox { nullptr };
    ChartPainter* m_painter { nullptr };
};
