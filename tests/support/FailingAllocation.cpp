#include "tests/support/FailingAllocation.h"

#include <cstddef>
#include <pthread.h>

// The allocator the calls are handed to: the sanitizer's where it is loaded, else the C library's.
extern "C" void* __interceptor_malloc(std::size_t size) noexcept __attribute__((weak));
extern "C" void* __libc_malloc(std::size_t size) noexcept;

namespace {

// Plain variables read through the compiler's atomic built-ins: malloc runs before the sanitizer's
// shadow memory is mapped (the file is compiled without the sanitizers), so it may call no function
// of the program's own, instrumented ones included.
bool g_armed = false;
long g_countdown = 0;
bool g_failed = false;
pthread_t g_thread;

} // namespace

extern "C" void* malloc(std::size_t size) noexcept
{
    if (__atomic_load_n(&g_armed, __ATOMIC_ACQUIRE) && pthread_equal(pthread_self(), g_thread)
        && __atomic_fetch_sub(&g_countdown, 1, __ATOMIC_RELAXED) == 1) {
        __atomic_store_n(&g_failed, true, __ATOMIC_RELAXED);
        return nullptr;
    }
    return __interceptor_malloc ? __interceptor_malloc(size) : __libc_malloc(size);
}

FailingAllocation::FailingAllocation(long failing)
{
    g_thread = pthread_self();
    __atomic_store_n(&g_countdown, failing, __ATOMIC_RELAXED);
    __atomic_store_n(&g_failed, false, __ATOMIC_RELAXED);
    __atomic_store_n(&g_armed, true, __ATOMIC_RELEASE);
}

FailingAllocation::~FailingAllocation()
{
    __atomic_store_n(&g_armed, false, __ATOMIC_RELEASE);
}

bool FailingAllocation::Failed() const
{
    return __atomic_load_n(&g_failed, __ATOMIC_RELAXED);
}
