// Entry point of the client: the whole run goes under the crash guard, which writes a report to
// the temporary folder's "quorvex" folder when the program fails.
#include "linux/ApplicationLifeCycleImp.h"
#include "linux/CrashReport.h"
#include "linux/HeapTrim.h"
#include "linux/StartupRoutine.h"

#ifdef QUORVEX_TEST_HOOKS
#include "Plinth/base/TaiwanClock.h"
#include "stream/StreamText.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <sys/mman.h>

namespace {

// Test builds only: QUORVEX_TEST_CRASH=segv|abort|throw makes the program fail on purpose, so the
// tests can see the crash guard at work.
[[gnu::noinline]] void CrashIfAsked()
{
    const char* kind = std::getenv("QUORVEX_TEST_CRASH");
    if (!kind)
        return;
    if (std::strcmp(kind, "segv") == 0) {
        // A page with no access: a real fault that the sanitizers of the test build let through.
        void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        *static_cast<volatile int*>(page) = 1;
    } else if (std::strcmp(kind, "abort") == 0) {
        std::abort();
    } else if (std::strcmp(kind, "throw") == 0) {
        throw std::runtime_error("test crash");
    }
}

// Test builds only: QUORVEX_TEST_CLOCK="YYYY-MM-DD hh:mm[:ss]" runs the Taiwan clock on from that
// moment, so that a run against a simulator pinned to a trading day sees the same day.
void StartClockIfAsked()
{
    const char* moment = std::getenv("QUORVEX_TEST_CLOCK");
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (moment && std::sscanf(moment, "%d-%d-%d %d:%d:%d", &year, &month, &day, &hour, &minute, &second) >= 5)
        TaiwanClock::StartAt(TaiwanCalendarSeconds(year, month, day, hour, minute, second));
}

} // namespace
#endif

int main()
{
    HeapTrim::ShareOneHeap();
    InstallCrashHandler();
#ifdef QUORVEX_TEST_HOOKS
    CrashIfAsked();
    StartClockIfAsked();
#endif
    ApplicationLifeCycleImp lifeCycle;
    SetApplicationLifeCycle(&lifeCycle);
    const int result = StartupRoutine();
    SetApplicationLifeCycle(nullptr);
    return result;
}
