/*
 * Plays a two-step demo: Start reads the settings and requests day bars, then OnEvent turns the
 * matching reply into picker dates and opens the picker. m_waiting joins the two steps, so one
 * request consumes at most one reply. OnChildClosed prints the outcome.
 */
#include "screens/frame/DemoDialogLauncher.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/KLineRecords.h"
#include "Plinth/ui/UiMessage.h"
#include "screens/frame/TimePickUI.h"
#include "shell/Settings.h"
#include "shell/StringPreset.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* kTag = "DemoDialogLauncher";
constexpr int kBarCount = 120;
constexpr int kDayBars = 1;
constexpr int kDisplayDateText = 107;

} // namespace

DemoDialogLauncher::DemoDialogLauncher(UI& owner)
    : m_timePick(owner)
{
}

DemoDialogLauncher::~DemoDialogLauncher() = default;

std::string DemoDialogLauncher::Wanted()
{
    return Settings::Instance().Get("dev.demo_dialog");
}

bool DemoDialogLauncher::Start(GameCenter& hub)
{
    if (Wanted() != "TimePickUI")
        return false;
    m_symbol = Settings::Instance().Get("dev.demo_symbol");
    if (m_symbol.empty())
        m_symbol = "2330";
    m_waiting = hub.RequestDayKLine(m_symbol, kBarCount, true, false, kTag);
    return m_waiting;
}

bool DemoDialogLauncher::OnEvent(GameCenter& hub, const UiMessage& message)
{
    // Bars of another period, with param2 other than 1, leave the wait in place.
    if (!m_waiting || message.id != EventKLineReady || message.param2 != kDayBars)
        return false;
    m_waiting = false;
    // A non-zero param1 still uses up the message, but no picker opens.
    if (message.param1 != 0)
        return true;
    std::vector<KBarRecord> bars;
    for (int i = 0; i < hub.dayKLineList.Count(); ++i) {
        RefPtr<GameCenter::CandleChartData> row = hub.dayKLineList.At(i);
        // A shorter date could not be split into year, month and day below.
        if (!row || row->date.size() < 8)
            continue;
        KBarRecord bar;
        bar.date = row->date;
        const int day = std::atoi(row->date.c_str());
        // 20240315 splits into 20240315 / 10000 = 2024, 20240315 / 100 % 100 = 3 and 20240315 %
        // 100 = 15.
        bar.dateLabel2 = GetString(kDisplayDateText, day / 10000, day / 100 % 100, day % 100);
        bars.push_back(std::move(bar));
    }
    if (TimePickUI* picker = m_timePick.Get()) {
        picker->SetDates(bars);
        picker->DoModal(true);
        std::printf("demo: date picker opened with %zu bars of %s\n", bars.size(), m_symbol.c_str());
        // Flushed so that a test run reading a pipe gets the line at once.
        std::fflush(stdout);
    }
    return true;
}

void DemoDialogLauncher::OnChildClosed(const UI* child, int result)
{
    TimePickUI* picker = m_timePick.Peek();
    if (!picker || !m_timePick.Is(child))
        return;
    if (result == UI::ResultOk)
        std::printf("demo: date range %s to %s\n", picker->GetStartDate().c_str(), picker->GetEndDate().c_str());
    else
        std::printf("demo: date picker closed with %d\n", result);
    std::fflush(stdout);
}
