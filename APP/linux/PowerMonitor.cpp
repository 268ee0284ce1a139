/*
 * Start opens the system bus, subscribes to the sleep signal and hands the bus to a worker thread.
 * Run dispatches messages there until Stop sets m_stop, joins the thread and releases the bus.
 * OnPrepareForSleep therefore runs on the worker and passes the news on through PushFormEvent.
 */
#include "linux/PowerMonitor.h"

#include "linux/FormEvents.h"

#include <systemd/sd-bus.h>

namespace {

constexpr uint64_t kPollMicroseconds = 250000;

int OnPrepareForSleep(sd_bus_message* message, void*, sd_bus_error*)
{
    int sleeping = 0;
    if (sd_bus_message_read(message, "b", &sleeping) < 0)
        return 0;
    PushFormEvent(sleeping ? FormEvent::Suspend : FormEvent::Resume, 0);
    return 0;
}

} // namespace

PowerMonitor::~PowerMonitor()
{
    Stop();
}

bool PowerMonitor::Start()
{
    if (m_bus)
        return true;
    sd_bus* bus = nullptr;
    if (sd_bus_open_system(&bus) < 0)
        return false;
    sd_bus_slot* match = nullptr;
    if (sd_bus_match_signal(bus, &match, "org.freedesktop.login1", "/org/freedesktop/login1",
            "org.freedesktop.login1.Manager", "PrepareForSleep", OnPrepareForSleep, nullptr) < 0) {
        sd_bus_unref(bus);
        return false;
    }
    m_bus = bus;
    m_match = match;
    m_stop = false;
    // Started last, because the thread reads m_bus and m_stop as soon as it runs.
    m_thread = std::thread([this] { Run(); });
    return true;
}

void PowerMonitor::Stop()
{
    if (!m_bus)
        return;
    // The join comes before the unrefs, as the worker still uses the bus; an idle wait ends within
    // 250 ms and then sees the flag.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    sd_bus_slot_unref(static_cast<sd_bus_slot*>(m_match));
    sd_bus_flush_close_unref(static_cast<sd_bus*>(m_bus));
    m_match = nullptr;
    m_bus = nullptr;
}

void PowerMonitor::Run()
{
    auto* bus = static_cast<sd_bus*>(m_bus);
    while (!m_stop) {
        const int processed = sd_bus_process(bus, nullptr);
        if (processed < 0)
            return;
        if (processed == 0)
            sd_bus_wait(bus, kPollMicroseconds);
    }
}
