/*
 * Puts a mark naming the source arena, or null for the heap, before each list's memory, so that
 * freeing depends on the mark and not on the thread's current arena.
 */
#include "Plinth/base/NodeAllocator.h"

#include <cstddef>
#include <new>

namespace {

// What a list's memory is marked with, in front of it, keeping the alignment of any node.
struct ListMark {
    NodeArena* arena;
};
// The mark's size rounded up to the strictest alignment: 8 bytes with alignment 16 give 16.
constexpr std::size_t kMark = (sizeof(ListMark) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);

} // namespace

void* AllocateNodeList(std::size_t bytes)
{
    NodeArena* arena = NodeArena::Current();
    char* memory = nullptr;
    if (arena) {
        memory = static_cast<char*>(arena->Allocate(kMark + bytes));
        // Retained only after Allocate succeeded, so a throwing allocation leaves no stray
        // reference.
        arena->Retain();
    } else {
        memory = static_cast<char*>(::operator new(kMark + bytes));
    }
    reinterpret_cast<ListMark*>(memory)->arena = arena;
    return memory + kMark;
}

void FreeNodeList(void* memory) noexcept
{
    if (!memory)
        return;
    char* start = static_cast<char*>(memory) - kMark;
    if (NodeArena* arena = reinterpret_cast<ListMark*>(start)->arena)
        arena->Release();
    else
        ::operator delete(start);
}

NodeArena* NodeListArena(const void* memory) noexcept
{
    return memory ? reinterpret_cast<const ListMark*>(static_cast<const char*>(memory) - kMark)->arena : nullptr;
}
