#pragma once
// The market calendar page of the main menu: a strip of dates, under it a strip of the event types
// of the chosen date, and the frame's stock list with the stocks of the chosen type; the analysis
// tabs show the picked stock as in every page frame. The calendar is asked for once and rebuilt
// from the data hub's records on every showing; today's date (else the last date before today) is
// chosen by itself. Both strips are drawn from hidden template buttons and scroll sideways by
// dragging. Main thread only.
#include "data/AskRetry.h"
#include "screens/industry/MarketCalendarRecord.h"
#include "screens/stock/ViewPageframeUI.h"

#include <memory>
#include <string>
#include <vector>

class ChartPainter;
class UI_ScrollCtrl;
class VC_Button;
class VC_Scrollbar;

class MarketCalendarUI : public ViewPageframeUI {
public:
    MarketCalendarUI();
    ~MarketCalendarUI() override;

    std::string GetClassName() const override { return "MarketCalendarUI"; }
    UI* CreateInstance() const override { return new MarketCalendarUI(); }
    std::string GetLayoutFileName() const override { return "ui/marketcalendarui.xml"; }

    void ReloadGroups() override { }
    void Refresh() override { }
    void OnEnter() override;
    void FitToMainFrame() override;

    void LayoutDates();
    void LayoutTypes();
    // Window coordinates; null when no date or type lies there.
    MarketCalendarRecord* HitTestDate(int x, int y);
    PageframeGroupItem* HitTestType(int x, int y);
    UI_ScrollCtrl& GetDateScrollCtrl();
    UI_ScrollCtrl& GetTypeScrollCtrl();

    void BuildRows();
    void SelectDate(MarketCalendarRecord row);
    void SelectTypeGroup(PageframeGroupItem* item);

    // Handlers of the two strips, coordinates relative to the strip.
    void OnDatesDown(int x, int y);
    void OnDatesMove(int x, int y);
    void OnDatesUp(int x, int y);
    void DrawDates();
    void OnTypesDown(int x, int y);
    void OnTypesMove(int x, int y);
    void OnTypesUp(int x, int y);
    void DrawTypes();

    void SetPainter(ChartPainter& painter) { m_painter = &painter; }
    const std::vector<MarketCalendarRecord>& GetRows() const { return m_rows; }
    bool IsRefreshWanted() const { return m_refreshWanted; }
    VC_Scrollbar* GetDateBar() const { return m_scrollBar3; }
    VC_Scrollbar* GetTypeBar() const { return m_scrollBar4; }

protected:
    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

private:
    // A strip's scroll range over its buttons: the overflow of their widths beyond the panel.
    static void FitStripBar(VC_Scrollbar* bar, int totalWidth, const VC_Control* panel);

    VC_Control* m_groupPanel { nullptr };
    VC_Button* m_groupButton { nullptr };
    VC_Control* m_epsLabel { nullptr };
    VC_Control* m_typePanel { nullptr };
    VC_Button* m_titleButton { nullptr };
    VC_Scrollbar* m_scrollBar3 { nullptr };
    VC_Scrollbar* m_scrollBar4 { nullptr };
    std::unique_ptr<UI_ScrollCtrl> m_dateScroll;
    std::unique_ptr<UI_ScrollCtrl> m_typeScroll;
    std::vector<MarketCalendarRecord> m_rows;
    // What the press hit, compared on release: a date by index, a type by its item.
    int m_pressedRow { -1 };
    PageframeGroupItem* m_pressedType { nullptr };
    bool m_refreshWanted { false };
    // The calendar refused: asked again when this runs out (at the pace of every refusal), or with
    // the new token after a 401.
    float m_calendarCountdown { 0 };
    AskRetry m_calendarRetry;
    ChartPainter* m_painter;
};
