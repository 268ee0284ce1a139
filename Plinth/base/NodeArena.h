#pragma once
// The memory of one document's child lists (TreeNode::children): a reader takes its lists from here
// block by block while it reads (a Scope makes the arena the thread's current one), and the whole of
// it goes at once. An arena is counted: every list that holds memory from it holds a reference, and
// the last one frees it, so a subtree moved out of its document keeps the arena alive while it
// lives. Only the reading thread takes memory from an arena, during its Scope; lists grown later take
// theirs from the heap, and may be freed on any thread.
#include <atomic>
#include <cstddef>

class NodeArena {
public:
    // A new arena with one reference, the caller's.
    static NodeArena* Create();
    void Retain() noexcept { m_refs.fetch_add(1, std::memory_order_relaxed); }
    // Drops a reference; the last frees the arena and its memory.
    void Release() noexcept;

    // Makes an arena the thread's current one for its lifetime (the one before comes back after).
    class Scope {
    public:
        explicit Scope(NodeArena* arena);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        NodeArena* m_previous;
    };
    // The thread's current arena; none outside a reader's Scope.
    static NodeArena* Current() noexcept;

    // Memory for a list, aligned for any node (the reading thread only).
    void* Allocate(std::size_t bytes);

    // The memory the arena took from the heap.
    std::size_t BlockBytes() const;

    NodeArena(const NodeArena&) = delete;
    NodeArena& operator=(const NodeArena&) = delete;

private:
    struct Block;
    NodeArena() = default;
    ~NodeArena();

    std::atomic<long> m_refs { 1 };
    Block* m_blocks { nullptr };
    char* m_next { nullptr };
    char* m_end { nullptr };
    std::size_t m_blockSize { 0 };
};
