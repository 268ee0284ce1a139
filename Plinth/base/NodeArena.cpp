/*
 * Hands out memory by moving a pointer through a chain of heap blocks, which are freed together
 * when the last reference goes. Single allocations are never returned. Scopes nest through a
 * per-thread current arena.
 */
#include "Plinth/base/NodeArena.h"

#include <algorithm>
#include <cstdint>
#include <new>

namespace {

// Blocks double from the first up to the largest; a larger request gets a block of its own size.
constexpr std::size_t kFirstBlock = 2048;
constexpr std::size_t kLargestBlock = 1 << 20;
constexpr std::size_t kAlignment = alignof(std::max_align_t);

thread_local NodeArena* t_current = nullptr;

} // namespace

struct NodeArena::Block {
    Block* next;
    std::size_t size;
    // The block's memory follows, aligned as the header is.
    char* Memory() { return reinterpret_cast<char*>(this) + Header(); }
    static constexpr std::size_t Header() { return (sizeof(Block) + kAlignment - 1) / kAlignment * kAlignment; }
};

NodeArena* NodeArena::Create()
{
    return new NodeArena();
}

NodeArena::~NodeArena()
{
    while (m_blocks) {
        Block* next = m_blocks->next;
        ::operator delete(m_blocks);
        m_blocks = next;
    }
}

void NodeArena::Release() noexcept
{
    // Acquire-release ordering makes what other threads did before dropping their references
    // visible to the one that deletes.
    if (m_refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

NodeArena::Scope::Scope(NodeArena* arena)
    : m_previous(t_current)
{
    t_current = arena;
}

NodeArena::Scope::~Scope()
{
    t_current = m_previous;
}

NodeArena* NodeArena::Current() noexcept
{
    return t_current;
}

void* NodeArena::Allocate(std::size_t bytes)
{
    bytes = (bytes + kAlignment - 1) / kAlignment * kAlignment;
    // The null check covers a zero-byte request on a new arena, where 0 < 0 would not fetch a
    // block. The rest of the old block is given up.
    if (static_cast<std::size_t>(m_end - m_next) < bytes || !m_next) {
        m_blockSize = m_blockSize == 0 ? kFirstBlock : std::min(m_blockSize * 2, kLargestBlock);
        // A first request of 5000 bytes, rounded to 5008, gets a block that size, while
        // m_blockSize stays 2048 and the next block is 4096.
        const std::size_t size = std::max(m_blockSize, bytes);
        auto* block = static_cast<Block*>(::operator new(Block::Header() + size));
        block->next = m_blocks;
        block->size = size;
        m_blocks = block;
        m_next = block->Memory();
        m_end = m_next + size;
    }
    void* start = m_next;
    m_next += bytes;
    return start;
}

std::size_t NodeArena::BlockBytes() const
{
    std::size_t bytes = 0;
    for (const Block* block = m_blocks; block; block = block->next)
        bytes += block->size;
    return bytes;
}

