#pragma once

#include <cstdint>

// The calling thread's system-wide id (the kernel's thread id). Lock owners and lock traces
// name threads by it.
uint32_t CurrentThreadId();
