#pragma once
// The allocator of TreeNode's child lists: within a reader's NodeArena::Scope from that arena, else
// from the heap. Each list's memory is marked with where it came from, so a list is freed right
// wherever it went; a list from an arena holds a reference on it. Copies made outside a reader take
// the heap, so they tie nothing to an arena.
#include "Plinth/base/NodeArena.h"

#include <cstddef>
#include <new>

// Takes memory for a list and gives it back; the arena, when any, of a list's memory.
void* AllocateNodeList(std::size_t bytes);
void FreeNodeList(void* memory) noexcept;
NodeArena* NodeListArena(const void* memory) noexcept;

template <typename T>
class NodeAllocator {
public:
    using value_type = T;

    NodeAllocator() noexcept = default;
    template <typename U>
    NodeAllocator(const NodeAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t count) { return static_cast<T*>(AllocateNodeList(count * sizeof(T))); }
    void deallocate(T* pointer, std::size_t) noexcept { FreeNodeList(pointer); }

    friend bool operator==(const NodeAllocator&, const NodeAllocator&) noexcept { return true; }
};
