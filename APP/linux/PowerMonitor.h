#pragma once
// Watches logind's "PrepareForSleep" signal on the system bus and turns it into the suspend and
// resume messages of every window. Where there is no system bus or no logind (containers, some
// desktops), it does nothing.
#include <atomic>
#include <thread>

class PowerMonitor {
public:
    PowerMonitor() = default;
    ~PowerMonitor();
    PowerMonitor(const PowerMonitor&) = delete;
    PowerMonitor& operator=(const PowerMonitor&) = delete;

    // False when the bus cannot be reached; the program then runs without suspend notices.
    bool Start();
    void Stop();

private:
    void Run();

    void* m_bus { nullptr };
    void* m_match { nullptr };
    std::thread m_thread;
    std::atomic<bool> m_stop { false };
};
