#pragma once
// Gives freed heap memory back to the system. The C library returns a heap's free pages to the
// system only from its top, so after a burst of work (a page's replies parsed, pictures decoded,
// the software renderer's shaders compiled) the freed middle of the heap stays resident for the
// rest of the run. Every few seconds the loop asks how much lies free, and when it is much, the
// free pages go back.
//
// Giving them back walks the heap under its lock and changes the page tables (every thread's view
// of them), which takes milliseconds: it happens only at a quiet moment, when the loop has handled
// no input, no data and drawn no changed frame for a while, never in a frame with any of them. A
// loop that is never quiet keeps the pages until it is.
//
// Only what stays free goes back. The heap counts pages it gave back as free still, and the frames
// take their own working memory from the free heap and return it each time: given back, it would
// be faulted in again page by page at once. So after a release only what was freed since, beyond
// the least the heap held free at any look meanwhile, counts: the frames' share never goes back
// twice, memory freed by a burst of work does.
#include <chrono>
#include <cstddef>
#include <functional>

class HeapTrim {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kInterval = std::chrono::seconds(5);
    static constexpr Clock::duration kQuiet = std::chrono::milliseconds(200);
    static constexpr std::size_t kLeastFree = 4u << 20;

    // How to read the free bytes and how to give them back; the C library's by default.
    struct Heap {
        std::function<std::size_t()> freeBytes;
        std::function<void()> release;
    };
    static Heap SystemHeap();
    // Makes every thread allocate from the one heap. By default each thread that allocates while
    // another does gets a heap of its own (up to eight a core): the renderer's rasteriser threads
    // and the network threads each keep megabytes there that are seldom given back. Those threads
    // allocate little, so sharing costs no measurable waiting. Call before any thread starts.
    static void ShareOneHeap();

    explicit HeapTrim(Heap heap = SystemHeap());

    // Input, data or a changed frame: the heap is left alone until kQuiet has passed after it.
    void NoteActivity(Clock::time_point now);
    // At a quiet moment, looks at the heap when kInterval passed since the last look, and gives its
    // free pages back when at least kLeastFree bytes lie free beyond what was free at the last
    // release (or at the least since then); true when it did.
    bool Check(Clock::time_point now);

private:
    Heap m_heap;
    bool m_looked { false };
    Clock::time_point m_lastLook;
    bool m_active { false };
    Clock::time_point m_lastActivity;
    // The least free bytes seen since the last release, counting it (none before the first).
    std::size_t m_freeFloor { 0 };
};
