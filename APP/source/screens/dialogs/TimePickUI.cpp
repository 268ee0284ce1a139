#include "screens/dialogs/TimePickUI.h"

#include "Plinth/base/DateTime.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"

#include <cctype>
#include <ctime>

namespace {

constexpr int kDayText = 16;
constexpr int kMonthText = 102;
constexpr int kPickedDayText = 107;
constexpr int kDayKeyText = 108;
constexpr int kKeyEnter = 13;
constexpr int kKeyUp = 38;
constexpr int kKeyDown = 40;
constexpr std::size_t kDayKeyLength = 8;

// The number in text[from, from + count) when every character there is a digit.
bool ReadNumber(const std::string& text, std::size_t from, std::size_t count, int& value)
{
    if (text.size() < from + count)
        return false;
    value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

} // namespace

void TimePickUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bgPanel = BindControl(*this, "BgPanel");
    m_cancelButton = BindControl(*this, "CancelButton");
    OnControlClick(m_cancelButton, [this](VC_Control*) { OnCancel(); });
    m_okButton = BindControl(*this, "OkButton");
    OnControlClick(m_okButton, [this](VC_Control*) { OnOk(); });
    m_dateButton = BindControlAs<VC_Button>(*this, "DateButton");
    ShowControl(m_dateButton, false);
    static const char* const kPanels[] = { "StartPanel", "EndPanel" };
    static const char* const kLists[] = { "StartListBox", "EndListBox" };
    static const char* const kMonths[] = { "StartLabel", "EndLabel" };
    static const char* const kPicked[] = { "CurrStartLabel", "CurrEndLabel" };
    for (int c = StartCalendar; c <= EndCalendar; ++c) {
        const std::size_t i = static_cast<std::size_t>(c);
        m_minusButtons[i] = BindControl(*this, "MinusButton" + std::to_string(c));
        OnControlClick(m_minusButtons[i], [this, c](VC_Control*) { StepMonth(c, -1); });
        m_plusButtons[i] = BindControl(*this, "PlusButton" + std::to_string(c));
        OnControlClick(m_plusButtons[i], [this, c](VC_Control*) { StepMonth(c, 1); });
        m_panels[i] = BindControl(*this, kPanels[i]);
        if (m_panels[i]) {
            ControlHandlers handlers = m_panels[i]->GetHandlers();
            handlers.OnMouseDown = [this, c](VC_Control* sender, int, int x, int y) {
                PickAt(c, sender->GetLeft() + x, sender->GetTop() + y);
            };
            handlers.OnPaint = [this, c](VC_Control*) { PaintCalendar(c); };
            m_panels[i]->SetHandlers(handlers);
        }
        m_weekdayLists[i] = BindControlAs<VC_Listbox>(*this, kLists[i]);
        m_monthLabels[i] = BindControlAs<VC_Label>(*this, kMonths[i]);
        m_pickedLabels[i] = BindControlAs<VC_Label>(*this, kPicked[i]);
    }
    context.anchor = GetLayout().FindObject("BasePanel");
    CMessageBoxUI::CreateFor(*this, context);

    // Until the caller hands over its bars the calendars stand on today's month.
    std::tm today {};
    GetTaiwanLocalTime(today);
    m_year.fill(today.tm_year + 1900);
    m_month.fill(today.tm_mon + 1);
    BuildCalendar(StartCalendar);
    BuildCalendar(EndCalendar);
}

void TimePickUI::OnClose()
{
}

void TimePickUI::OnActivate(bool)
{
}

void TimePickUI::SetDates(const std::vector<KBarRecord>& bars)
{
    m_days.clear();
    for (const KBarRecord& bar : bars) {
        if (bar.date.size() >= kDayKeyLength)
            m_days.insert(bar.date.substr(0, kDayKeyLength));
    }
    for (int c = StartCalendar; c <= EndCalendar; ++c) {
        const std::size_t i = static_cast<std::size_t>(c);
        if (m_pickedLabels[i])
            m_pickedLabels[i]->SetCaption(m_pickedLabels[i]->GetHint());
        m_dateText[i].clear();
    }
    // The last bar's display date "YYYY/MM/DD" names the month; a text too short to read keeps
    // today's month.
    std::tm today {};
    GetTaiwanLocalTime(today);
    int year = today.tm_year + 1900;
    int month = today.tm_mon + 1;
    int readYear = 0, readMonth = 0;
    if (!bars.empty() && ReadNumber(bars.back().dateLabel2, 0, 4, readYear)
        && ReadNumber(bars.back().dateLabel2, 5, 2, readMonth) && readMonth >= 1 && readMonth <= 12) {
        year = readYear;
        month = readMonth;
    }
    m_year.fill(year);
    m_month.fill(month);
    BuildCalendar(StartCalendar);
    BuildCalendar(EndCalendar);
}

bool TimePickUI::HasRecordForDate(const std::string& day) const
{
    return m_days.count(day) != 0;
}

void TimePickUI::BuildCalendar(int calendar)
{
    const std::size_t i = static_cast<std::size_t>(calendar);
    const int year = m_year[i];
    const int month = m_month[i];
    if (m_monthLabels[i])
        m_monthLabels[i]->SetCaption(GetString(kMonthText, year, month));
    const int cellWidth = m_dateButton ? m_dateButton->GetWidth() : 0;
    const int cellHeight = m_dateButton ? m_dateButton->GetHeight() : 0;
    int weekday = FirstWeekdayOfMonth(year, month);
    const int days = DaysInMonth(year, month);
    std::vector<TimePickCell>& cells = m_cells[i];
    cells.clear();
    int y = 0;
    for (int day = 1; day <= days; ++day) {
        TimePickCell cell;
        cell.x = weekday * cellWidth;
        cell.width = cellWidth;
        cell.y = y;
        cell.height = cellHeight;
        cell.day = day;
        cell.text = GetString(kDayText, day);
        cell.enabled = HasRecordForDate(GetString(kDayKeyText, year, month, day));
        cells.push_back(std::move(cell));
        if (++weekday > 6) {
            weekday = 0;
            y += cellHeight;
        }
    }
}

void TimePickUI::StepMonth(int calendar, int step)
{
    if (calendar < StartCalendar || calendar > EndCalendar)
        return;
    const std::size_t i = static_cast<std::size_t>(calendar);
    m_month[i] += step;
    if (m_month[i] < 1) {
        m_month[i] = 12;
        --m_year[i];
    } else if (m_month[i] > 12) {
        m_month[i] = 1;
        ++m_year[i];
    }
    BuildCalendar(calendar);
}

bool TimePickUI::PickAt(int calendar, int x, int y)
{
    const std::size_t i = static_cast<std::size_t>(calendar);
    const VC_Control* panel = m_panels[i];
    if (!panel)
        return false;
    for (const TimePickCell& cell : m_cells[i]) {
        if (!cell.enabled)
            continue;
        const int left = panel->GetLeft() + cell.x;
        const int top = panel->GetTop() + cell.y;
        if (x > left && x < left + cell.width && y > top && y < top + cell.height) {
            if (m_pickedLabels[i])
                m_pickedLabels[i]->SetCaption(GetString(kPickedDayText, m_year[i], m_month[i], cell.day));
            m_dateText[i] = GetString(kDayKeyText, m_year[i], m_month[i], cell.day);
            return true;
        }
    }
    return false;
}

void TimePickUI::PaintCalendar(int calendar)
{
    if (!m_dateButton)
        return;
    const std::size_t i = static_cast<std::size_t>(calendar);
    int dx = 0;
    if (calendar == EndCalendar && m_panels[StartCalendar] && m_panels[EndCalendar])
        dx = m_panels[EndCalendar]->GetLeft() - m_panels[StartCalendar]->GetLeft();
    const int left = m_dateButton->GetLeft();
    const int top = m_dateButton->GetTop();
    const bool enabled = m_dateButton->IsEnabled();
    const std::string caption = m_dateButton->GetCaption();
    for (const TimePickCell& cell : m_cells[i]) {
        m_dateButton->SetLeft(left + dx + cell.x);
        m_dateButton->SetTop(top + cell.y);
        m_dateButton->SetEnabled(cell.enabled);
        m_dateButton->SetCaption(cell.text);
        // The picked day of this calendar is drawn pressed.
        m_dateButton->SetDown(!m_dateText[i].empty()
            && m_dateText[i] == GetString(kDayKeyText, m_year[i], m_month[i], cell.day));
        m_dateButton->Paint();
    }
    m_dateButton->SetLeft(left);
    m_dateButton->SetTop(top);
    m_dateButton->SetEnabled(enabled);
    m_dateButton->SetCaption(caption);
    m_dateButton->SetDown(false);
}

void TimePickUI::OnOk()
{
    std::string& start = m_dateText[StartCalendar];
    std::string& end = m_dateText[EndCalendar];
    if (start.empty() || end.empty())
        return;
    if (end < start)
        std::swap(start, end);
    SetModalResult(ResultOk);
    SetVisible(false);
}

void TimePickUI::OnCancel()
{
    SetModalResult(ResultCancel);
    SetVisible(false);
}

void TimePickUI::OnShow(bool shown)
{
    if (!shown)
        return;
    for (VC_Listbox* list : m_weekdayLists) {
        if (!list)
            continue;
        for (int column = 0; column < 7; ++column)
            list->SetColumnWidth(column, list->GetWidth() / 7);
    }
}

void TimePickUI::OnMessageBoxResult(const MessageBoxRequest&, int)
{
}

void TimePickUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    // Escape closes the picker as Cancel rather than reaching the chart below.
    if (message.id == EventGoBack) {
        OnCancel();
        handled = true;
        return;
    }
    if (message.id == EventKeyDown) {
        if (message.param1 == kKeyEnter) {
            OnCancel();
            handled = true;
            return;
        }
        if (message.param1 == kKeyUp || message.param1 == kKeyDown) {
            handled = true;
            return;
        }
    }
    CustomUI::OnEvent(message, handled);
}
