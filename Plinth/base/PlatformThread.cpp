/*
 * Asks the kernel once per thread, then answers from a thread-local copy.
 */
#include "Plinth/base/PlatformThread.h"

#include <sys/syscall.h>
#include <unistd.h>

uint32_t CurrentThreadId()
{
    thread_local const uint32_t id = static_cast<uint32_t>(::syscall(SYS_gettid));
    return id;
}
