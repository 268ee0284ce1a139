/*
 * Implements a re-entrant lock with an optional timeout, and a per-thread trace from which
 * deadlocks can be found. LockAt pushes the section on the calling thread's slot before it waits,
 * so a blocked thread shows the awaited lock as its newest entry; Unlock removes the entry. The
 * slots sit in one registry, and a dump or deadlock search holds the registry and every slot while
 * it reads. The registry mutex comes before slot mutexes, and a section's owner and counters are
 * atomics that dumps read without its mutex.
 */
#include "Plinth/base/cslock.h"

#include "Plinth/base/PlatformThread.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

struct SharedSection {
    std::recursive_timed_mutex mutex;
    // Written only by the holder; read by anyone for the owner test and for dumps.
    std::atomic<uint32_t> owner { 0 };
    // Nesting depth of the holder. The owner is set when this leaves 0 and cleared when it returns
    // there, so two Locks need two Unlocks before the owner becomes 0.
    std::atomic<int> recursion { 0 };
    // Threads now blocked inside Lock; dumps print it as LockCount.
    std::atomic<int> waiters { 0 };
};

namespace {

constexpr int kTraceDepth = 32;
// One slot per live thread; a thread past this many gets no trace.
constexpr size_t kMaxTraceSlots = 16383;

struct LockTraceEntry {
    const SharedSection* section { nullptr };
    const char* file { nullptr };
    int line { 0 };
};

// The slot's own mutex lets its thread push and remove while others dump. depth is the index of
// the newest entry, -1 when empty.
struct LockTraceSlot {
    std::mutex mutex;
    std::array<LockTraceEntry, kTraceDepth> entries {};
    int depth { -1 };
    uint32_t threadId { 0 }; // 0: free for the next thread that traces
};

struct LockTraceRegistry {
    std::mutex mutex;
    // Held by pointer, so a slot keeps its address when the vector grows; each thread's binding
    // stores that raw address.
    std::vector<std::unique_ptr<LockTraceSlot>> slots;
};

std::atomic<bool> g_traceOn { false };

LockTraceRegistry& Registry()
{
    static LockTraceRegistry registry;
    return registry;
}

// Gives the thread's slot back when the thread ends, so slots are reused rather than exhausted.
struct SlotBinding {
    LockTraceSlot* slot { nullptr };
    ~SlotBinding()
    {
        if (!slot)
            return;
        LockTraceRegistry& registry = Registry();
        std::lock_guard registryLock(registry.mutex);
        std::lock_guard slotLock(slot->mutex);
        slot->entries = {};
        slot->depth = -1;
        slot->threadId = 0;
    }
};

thread_local SlotBinding t_binding;

// Returns the thread's slot, binding a free or new one on first use, or null when all slots are
// taken. threadId changes only under the registry mutex, so the scan can read it without the slot
// mutexes.
LockTraceSlot* BindThreadSlot()
{
    if (t_binding.slot)
        return t_binding.slot;
    LockTraceRegistry& registry = Registry();
    std::lock_guard registryLock(registry.mutex);
    LockTraceSlot* free = nullptr;
    for (auto& slot : registry.slots) {
        if (slot->threadId == 0) {
            free = slot.get();
            break;
        }
    }
    if (!free) {
        if (registry.slots.size() >= kMaxTraceSlots)
            return nullptr;
        registry.slots.push_back(std::make_unique<LockTraceSlot>());
        free = registry.slots.back().get();
    }
    std::lock_guard slotLock(free->mutex);
    free->entries = {};
    free->depth = -1;
    free->threadId = CurrentThreadId();
    t_binding.slot = free;
    return free;
}

// Leaves threadId alone, so the slot stays bound to its thread.
void ClearSlot(LockTraceSlot& slot)
{
    std::lock_guard slotLock(slot.mutex);
    slot.entries = {};
    slot.depth = -1;
}

void AppendEntryLine(std::string& out, const LockTraceEntry& entry)
{
    const SharedSection* section = entry.section;
    char head[160];
    std::snprintf(head, sizeof head, "CRITICAL_SECTION 0x%08" PRIXPTR " (OwningThread=%u LockCount=%d RecursionCount=%d)",
        reinterpret_cast<uintptr_t>(section), section->owner.load(), section->waiters.load(),
        section->recursion.load());
    out += head;
    out += " call from ";
    out += entry.file ? entry.file : "";
    out += ", line ";
    out += std::to_string(entry.line);
    out += "\r\n";
}

// The registry and every slot are held by the caller.
bool SlotWaits(const LockTraceSlot& slot)
{
    // The newest entry belongs to someone else's section: thread 7 with section A on top waits
    // while A's owner is 9, and holds it once the owner is 7.
    return slot.depth >= 0 && slot.entries[slot.depth].section->owner.load() != slot.threadId;
}

const LockTraceSlot* SlotOfThread(const std::vector<std::unique_ptr<LockTraceSlot>>& slots, uint32_t threadId)
{
    // 0 means both an unowned section and a free slot; without this test an unowned lock would
    // match a free slot.
    if (threadId == 0)
        return nullptr;
    for (const auto& slot : slots) {
        if (slot->threadId == threadId)
            return slot.get();
    }
    return nullptr;
}

// Follows "waits for a lock whose owner waits for ..." from every waiting thread; the registry and
// every slot are held by the caller.
void FindDeadlockHeld(const std::vector<std::unique_ptr<LockTraceSlot>>& slots, std::string& out)
{
    for (const auto& start : slots) {
        if (!SlotWaits(*start))
            continue;
        std::vector<LockTraceEntry> chain { start->entries[start->depth] };
        for (;;) {
            const LockTraceSlot* owner = SlotOfThread(slots, chain.back().section->owner.load());
            if (!owner || !SlotWaits(*owner))
                break;
            const LockTraceEntry& awaited = owner->entries[owner->depth];
            // An owner does not wait for its own section, so this match means ownership moved
            // between the two reads and the chain no longer holds.
            if (awaited.section == chain.back().section)
                break;
            bool cycle = false;
            for (const auto& entry : chain)
                cycle = cycle || entry.section == awaited.section;
            // Pushed even when it closes the cycle, so the report shows the loop: if thread 1
            // holds A and wants B while thread 2 holds B and wants A, the chain reads B, A, B.
            chain.push_back(awaited);
            if (cycle) {
                out += "Deadlock found! Call path: \r\n";
                for (const auto& entry : chain)
                    AppendEntryLine(out, entry);
                return;
            }
        }
    }
    out += "Deadlock is not found.\r\n";
}

// Takes the registry and then every slot in index order, the order every walker of the
// registry keeps.
class AllSlotsLock {
public:
    AllSlotsLock() : m_registryLock(Registry().mutex)
    {
        for (auto& slot : Registry().slots)
            m_slotLocks.emplace_back(slot->mutex);
    }
    const std::vector<std::unique_ptr<LockTraceSlot>>& Slots() const { return Registry().slots; }

private:
    // Declared first, so it is released last. While it is held no slot can be added, bound or
    // freed.
    std::unique_lock<std::mutex> m_registryLock;
    std::vector<std::unique_lock<std::mutex>> m_slotLocks;
};

} // namespace

CS_Lock::CS_Lock() : m_section(std::make_unique<SharedSection>()) { }

CS_Lock::~CS_Lock()
{
    if (g_traceOn.load(std::memory_order_relaxed))
        TraceLeave(m_section.get());
}

bool CS_Lock::Lock(const char* file, int line)
{
    SharedSection& section = *m_section;
    // An uncontended or nested lock succeeds here and is never counted as a waiter.
    if (!section.mutex.try_lock()) {
        section.waiters.fetch_add(1, std::memory_order_relaxed);
        bool taken = true;
        if (m_timeout == 0)
            section.mutex.lock();
        else
            taken = section.mutex.try_lock_for(std::chrono::milliseconds(m_timeout));
        section.waiters.fetch_sub(1, std::memory_order_relaxed);
        if (!taken) {
            std::printf("CS_Lock::Lock() Try failed at file %s, line %d\r\n", file ? file : "", line);
            std::fflush(stdout);
            return false;
        }
    }
    // The mutex is held from here on, so no other thread changes these two fields.
    if (section.recursion.load(std::memory_order_relaxed) == 0)
        section.owner.store(CurrentThreadId(), std::memory_order_relaxed);
    section.recursion.fetch_add(1, std::memory_order_relaxed);
    return true;
}

bool CS_Lock::LockAt(const char* file, int line)
{
    // Read once, so that a push and its removal after a give-up match even if tracing is switched
    // in between.
    const bool tracing = g_traceOn.load(std::memory_order_relaxed);
    if (tracing)
        TraceEnter(m_section.get(), file, line);
    if (Lock(file, line))
        return true;
    if (tracing)
        TraceLeave(m_section.get());
    return false;
}

bool CS_Lock::LockWithTrace()
{
    return LockAt("Plinth/base/cslock", 66);
}

void CS_Lock::Unlock()
{
    SharedSection& section = *m_section;
    if (section.owner.load(std::memory_order_relaxed) == CurrentThreadId()) {
        // fetch_sub returns the old value, so 1 means the outermost level. The owner must be
        // cleared before the mutex is released, or the store could wipe out the next holder's id.
        if (section.recursion.fetch_sub(1, std::memory_order_relaxed) == 1)
            section.owner.store(0, std::memory_order_relaxed);
        section.mutex.unlock();
    }
    if (g_traceOn.load(std::memory_order_relaxed))
        TraceLeave(m_section.get());
}

void CS_Lock::TraceEnter(const SharedSection* section, const char* file, int line)
{
    LockTraceSlot* slot = BindThreadSlot();
    if (!slot)
        return;
    {
        std::lock_guard slotLock(slot->mutex);
        // Room for 32 entries, indexes 0 to 31. When full, the lock is still taken by LockAt but
        // goes unrecorded.
        if (slot->depth < kTraceDepth - 1) {
            ++slot->depth;
            slot->entries[slot->depth] = { section, file, line };
            return;
        }
    }
    std::fputs("Invalid CS_Lock::Lock(), the call stack is overflow!\r\n", stdout);
    std::fflush(stdout);
}

bool CS_Lock::TraceLeave(const SharedSection* section)
{
    // Uses the binding directly, so leaving a lock never claims a slot.
    LockTraceSlot* slot = t_binding.slot;
    if (!slot)
        return true;
    std::lock_guard slotLock(slot->mutex);
    // Searches from the newest entry, since locks may be released out of order: leaving B in A, B,
    // C gives A, C.
    for (int i = slot->depth; i >= 0; --i) {
        if (slot->entries[i].section != section)
            continue;
        for (int j = i; j < slot->depth; ++j)
            slot->entries[j] = slot->entries[j + 1];
        slot->entries[slot->depth] = {};
        --slot->depth;
        break;
    }
    return true;
}

void EnableLockTrace(bool on)
{
    // Both settings empty the stacks, whereas DisableLockTrace keeps them and FindDeadlock, which
    // does not test the flag, can still read them.
    g_traceOn.store(false);
    {
        LockTraceRegistry& registry = Registry();
        std::lock_guard registryLock(registry.mutex);
        for (auto& slot : registry.slots)
            ClearSlot(*slot);
    }
    g_traceOn.store(on);
}

void DisableLockTrace()
{
    g_traceOn.store(false);
}

bool IsLockTraceOn()
{
    return g_traceOn.load(std::memory_order_relaxed);
}

bool DumpLockTrace(const char* path)
{
    std::FILE* file = std::fopen(path, "wb");
    if (!file)
        return false;
    std::string text;
    if (!g_traceOn.load()) {
        text = "Call-stack tracing is disabled. No call stack info is dumped.\r\n";
    } else {
        // The locks cover only the building of the text; the file is written after they are
        // released.
        AllSlotsLock held;
        int number = 0;
        for (const auto& slot : held.Slots()) {
            if (slot->depth < 0)
                continue;
            text += "Call stack #" + std::to_string(++number) + " [Thread " + std::to_string(slot->threadId) + "]\r\n";
            for (int i = slot->depth; i >= 0; --i)
                AppendEntryLine(text, slot->entries[i]);
            text += "\r\n";
        }
        FindDeadlockHeld(held.Slots(), text);
    }
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // The file is closed whatever fwrite returned, and a failed close counts too, since buffered
    // data may be written only then.
    return std::fclose(file) == 0 && written;
}

void FindDeadlock(std::ostream& out)
{
    std::string text;
    {
        AllSlotsLock held;
        FindDeadlockHeld(held.Slots(), text);
    }
    // Printed after the locks are released, so a slow stream does not hold up threads that trace.
    out << text;
}
