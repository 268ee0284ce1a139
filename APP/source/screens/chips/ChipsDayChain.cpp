/*
 * Runs two requests in sequence and then the rebuild, passing control through countdowns that
 * Update spends and OnEvent arms again. A good candle reply arms the data set's countdown, and a
 * good data set reply rebuilds at once. After a reset, m_reloadDue makes both stages ask even for
 * sets the hub holds, and it is cleared only just before a rebuild.
 */
#include "screens/chips/ChipsDayChain.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/KLineRecords.h"
#include "Plinth/ui/UiMessage.h"
#include "screens/chips/ChipsTabSupport.h"
#include "shell/Countdown.h"
#include "shell/ShellEvents.h"
#include "ui/CustomUI.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"

#include <utility>

namespace {

constexpr float kNextFrame = 0.001f;
constexpr int kRequestCount = 999;
constexpr int kFewestDays = 31;

} // namespace

ChipsDayChain::ChipsDayChain(CustomUI& tab, DataSet data, std::function<void()> rebuild)
    : m_tab(tab)
    , m_data(std::move(data))
    , m_rebuild(std::move(rebuild))
{
}

void ChipsDayChain::Restart()
{
    m_resetDelay = 0;
    m_dayCountdown = kNextFrame;
    m_dataCountdown = 0;
}

void ChipsDayChain::Show()
{
    // Hidden through a reset, the tab heard none of it: what the hub holds may be of the day before.
    if (m_heldAtHide.ResetSince())
        m_reloadDue = true;
    // The mark covers one hide only; the reload itself is now remembered in m_reloadDue.
    m_heldAtHide.Forget();
    Restart();
}

void ChipsDayChain::Update(float seconds, const std::string& symbol)
{
    // While a reset is pending neither stage runs; Restart then begins with the candles.
    if (m_resetDelay > 0) {
        if (RunsOut(m_resetDelay, seconds))
            Restart();
        return;
    }
    GameCenter* hub = CurrentHub();
    if (!hub)
        return;
    if (RunsOut(m_dayCountdown, seconds)) {
        if (!symbol.empty() && (m_reloadDue || !HeldFor(hub->dayKLineList, symbol, kFewestDays)))
            hub->RequestDayKLine(symbol, kRequestCount, true, false, m_tab.GetClassName());
        else
            ArmWithin(m_dataCountdown, seconds);
    }
    if (RunsOut(m_dataCountdown, seconds)) {
        if (!symbol.empty() && (m_reloadDue || !m_data.held(*hub, symbol))) {
            m_data.request(*hub, symbol);
        } else {
            m_reloadDue = false;
            m_rebuild();
        }
    }
}

bool ChipsDayChain::OnEvent(const UiMessage& message, bool& handled)
{
    const int error = static_cast<int>(message.param1);
    // The reset and the token leave handled untouched; only the two data replies set it.
    if (message.id == EventDailyReset) {
        m_resetDelay = kNextFrame;
        m_reloadDue = true;
    } else if (message.id == EventKLineReady) {
        handled = true;
        if (Took(error, EventKLineReady, m_dayCountdown))
            m_dataCountdown = kNextFrame;
    } else if (message.id == m_data.readyEvent) {
        handled = true;
        if (Took(error, m_data.readyEvent, m_dataCountdown)) {
            m_reloadDue = false;
            m_rebuild();
        }
    } else if (message.id == EventAuthTokenReady) {
        // The chain starts over with every new token, whatever it waited for.
        m_retry.TokenCame(message);
        // A failed token is passed to m_retry but does not restart the chain.
        if (error == 0)
            Restart();
    } else {
        return false;
    }
    return true;
}

bool ChipsDayChain::Took(int error, int stage, float& countdown)
{
    // The countdown passed in belongs to the refused stage, so a retry repeats that stage and not
    // the whole chain.
    if (m_retry.Took(CurrentHub(), stage, error, countdown))
        return true;
    if (m_retry.Tell())
        m_tab.ShowErrorCode(error);
    return false;
}
