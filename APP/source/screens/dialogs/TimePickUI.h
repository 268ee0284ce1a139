#pragma once
// The date-range picker: a start day and an end day picked on two month calendars side by side;
// only days for which the caller has a bar can be picked. A chart screen keeps one, hands it the
// bars it shows and reads the range after OK:
//
//     picker->SetDates(bars);              // a new pick, both calendars on the last bar's month
//     picker->DoModal(true);
//     ... OnChildClosed(child == picker, result 1):
//         picker->GetStartDate(), picker->GetEndDate()   // "YYYYMMDD", start <= end
//
// A bar's day is its date key's first eight characters; the month shown comes from the last bar's
// display date ("YYYY/MM/DD"). With no bars, or a display date too short to read, the calendars
// show today's month (Taiwan time) and no day can be picked. OK does nothing until both days are
// picked and swaps a start after the end; Cancel, Enter and Escape close with result 2.
#include "screens/dialogs/TimePickCell.h"
#include "shell/KBarRecord.h"
#include "ui/CustomUI.h"

#include <array>
#include <set>
#include <string>
#include <vector>

class VC_Button;
class VC_Label;
class VC_Listbox;

class TimePickUI : public CustomUI {
public:
    enum : int { StartCalendar = 0, EndCalendar = 1 };

    std::string GetClassName() const override { return "TimePickUI"; }
    UI* CreateInstance() const override { return new TimePickUI(); }
    std::string GetLayoutFileName() const override { return "ui/timepickui.xml"; }

    void SetDates(const std::vector<KBarRecord>& bars);
    // Empty until a day is picked in that calendar.
    const std::string& GetStartDate() const { return m_dateText[StartCalendar]; }
    const std::string& GetEndDate() const { return m_dateText[EndCalendar]; }

    // Whether some bar's date key starts with the eight-character day ("YYYYMMDD").
    bool HasRecordForDate(const std::string& day) const;
    // One month back (-1) or on (+1), across the year's end.
    void StepMonth(int calendar, int step);
    // A press at a window point on the calendar's panel; false when no enabled day is there.
    bool PickAt(int calendar, int x, int y);
    void OnOk();
    void OnCancel();

    int GetYear(int calendar) const { return m_year[static_cast<std::size_t>(calendar)]; }
    int GetMonth(int calendar) const { return m_month[static_cast<std::size_t>(calendar)]; }
    const std::vector<TimePickCell>& GetCells(int calendar) const { return m_cells[static_cast<std::size_t>(calendar)]; }
    VC_Control* GetPanel(int calendar) const { return m_panels[static_cast<std::size_t>(calendar)]; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void OnActivate(bool active) override;
    void OnShow(bool shown) override;
    void OnMessageBoxResult(const MessageBoxRequest& request, int result) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

private:
    void BuildCalendar(int calendar);
    void PaintCalendar(int calendar);

    VC_Control* m_bgPanel { nullptr };
    VC_Control* m_cancelButton { nullptr };
    VC_Control* m_okButton { nullptr };
    VC_Button* m_dateButton { nullptr };
    std::array<VC_Control*, 2> m_minusButtons {};
    std::array<VC_Control*, 2> m_plusButtons {};
    std::array<VC_Control*, 2> m_panels {};
    std::array<VC_Listbox*, 2> m_weekdayLists {};
    std::array<VC_Label*, 2> m_monthLabels {};
    std::array<VC_Label*, 2> m_pickedLabels {};
    std::array<std::vector<TimePickCell>, 2> m_cells;
    // The days that have a bar: the first eight characters of each bar's date key.
    std::set<std::string> m_days;
    std::array<int, 2> m_year {};
    std::array<int, 2> m_month {};
    std::array<std::string, 2> m_dateText;
};
