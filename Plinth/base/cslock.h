#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>

// The lock record behind a CS_Lock: the mutex and its owner bookkeeping. Its address names the
// lock in traces and dumps.
struct SharedSection;

// The engine's re-entrant lock. It normally waits without limit; with a timeout set, a lock that
// cannot be taken in time gives up, prints where it was asked for, and reports false.
class CS_Lock {
public:
    CS_Lock();
    ~CS_Lock();
    CS_Lock(const CS_Lock&) = delete;
    CS_Lock& operator=(const CS_Lock&) = delete;

    // Takes the lock (again, when the calling thread already holds it). False only when a timed
    // wait gave up; the lock is then not held and needs no Unlock.
    bool Lock(const char* file, int line);
    // Records the lock on the calling thread's trace (when tracing is on) and takes it, both with
    // the given location. A give-up removes the trace entry again.
    bool LockAt(const char* file, int line);
    // LockAt with the lock header's own location: the form that CS_AutoLock uses.
    bool LockWithTrace();
    // Leaves one level of the lock. A thread that does not hold it (its timed lock gave up)
    // leaves nothing.
    void Unlock();

    // 0 waits without limit.
    void SetTimeout(uint32_t ms) { m_timeout = ms; }
    uint32_t GetTimeout() const { return m_timeout; }
    const SharedSection* Section() const { return m_section.get(); }

    // Trace of the calling thread: push the section with where it is being locked, and remove the
    // latest entry of the section (entries above it keep their order). Both do nothing when the
    // thread has no trace slot.
    static void TraceEnter(const SharedSection* section, const char* file, int line);
    static bool TraceLeave(const SharedSection* section);

private:
    std::unique_ptr<SharedSection> m_section;
    uint32_t m_timeout { 0 };
};

// Holds a CS_Lock for its scope.
class CS_AutoLock {
public:
    explicit CS_AutoLock(CS_Lock& lock) : m_lock(lock), m_locked(lock.LockWithTrace()) { }
    ~CS_AutoLock()
    {
        if (m_locked)
            m_lock.Unlock();
    }
    CS_AutoLock(const CS_AutoLock&) = delete;
    CS_AutoLock& operator=(const CS_AutoLock&) = delete;

    // False only for a lock with a timeout that gave up: the guarded code must not run.
    bool IsLocked() const { return m_locked; }

private:
    CS_Lock& m_lock;
    bool m_locked;
};

// Lock tracing: every thread records the locks it holds or waits for, so that a dump can name
// the threads of a deadlock. Off unless a caller turns it on; off costs one flag test per lock.
void EnableLockTrace(bool on);
void DisableLockTrace();
bool IsLockTraceOn();
// Writes every thread's lock stack and the deadlock search's finding; false when the file
// cannot be created.
bool DumpLockTrace(const char* path);
// Appends "Deadlock found! ..." with the lock chain of the first cycle, or "Deadlock is not
// found.".
void FindDeadlock(std::ostream& out);
