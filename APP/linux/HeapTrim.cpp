/*
 * Releases free heap memory at quiet moments, as judged by the times the caller passes to
 * NoteActivity and Check.
 */
#include "linux/HeapTrim.h"

#include <algorithm>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

HeapTrim::Heap HeapTrim::SystemHeap()
{
#if defined(__GLIBC__)
    return { [] { return static_cast<std::size_t>(mallinfo2().fordblks); }, [] { malloc_trim(0); } };
#else
    return { [] { return std::size_t { 0 }; }, [] {} };
#endif
}

void HeapTrim::ShareOneHeap()
{
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
#endif
}

HeapTrim::HeapTrim(Heap heap)
    : m_heap(std::move(heap))
{
}

void HeapTrim::NoteActivity(Clock::time_point now)
{
    m_active = true;
    m_lastActivity = now;
}

bool HeapTrim::Check(Clock::time_point now)
{
    // Tested before the look is recorded, so a busy moment does not use up the interval.
    if (m_active && now - m_lastActivity < kQuiet)
        return false;
    if (m_looked && now - m_lastLook < kInterval)
        return false;
    m_looked = true;
    m_lastLook = now;
    if (!m_heap.freeBytes || !m_heap.release)
        return false;
    const std::size_t free = m_heap.freeBytes();
    // Free heap that was used since the last release is resident again; the rest of it still lies
    // given back.
    m_freeFloor = std::min(m_freeFloor, free);
    // With 10 MiB free at the last release and 7 MiB at a later look, the floor is 7 MiB and the
    // next release needs 11 MiB.
    if (free < m_freeFloor + kLeastFree)
        return false;
    m_heap.release();
    m_freeFloor = free;
    return true;
}
