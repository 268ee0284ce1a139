// Entry point of the client: the whole run goes under the crash guard, which writes a report to
// the temporary folder's "quorvex" folder when the program fails.
#include "linux/ApplicationLifeCycleImp.h"
#include "linux/CrashReport.h"
#include "linux/HeapTrim.h"
#include "linux/StartupRoutine.h"

#ifdef QUORVEX_TEST_HOOKS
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

} // namespace
#endif

int main()
{
    HeapTrim::ShareOneHeap();
    InstallCrashHandler();
#ifdef QUORVEX_TEST_HOOKS
    CrashIfAsked();
#endif
    ApplicationLifeCycleImp lifeCycle;
    SetApplicationLifeCycle(&lifeCycle);
    const int result = StartupRoutine();
    SetApplicationLifeCycle(nullptr);
    return result;
}
