#pragma once
// A view of a bar series whose elements are KBarRecord or a type derived from it (a screen's bar that
// carries members of its own after the record), so that one set of indicator routines serves every
// chart family. The view does not own the bars; it stays valid while the series is not resized.
#include "shell/KBarRecord.h"

#include <concepts>
#include <cstddef>
#include <new>
#include <span>
#include <vector>

class BarSpan {
public:
    BarSpan() = default;
    template <std::derived_from<KBarRecord> Bar>
    BarSpan(std::span<Bar> bars)
        : m_first(bars.empty() ? nullptr : reinterpret_cast<std::byte*>(static_cast<KBarRecord*>(bars.data())))
        , m_stride(sizeof(Bar))
        , m_count(bars.size())
    {
    }
    template <std::derived_from<KBarRecord> Bar>
    BarSpan(std::vector<Bar>& bars)
        : BarSpan(std::span<Bar>(bars))
    {
    }

    size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    // The record part of bar i: every element holds it at the same offset, one element size apart.
    KBarRecord& operator[](size_t i) const { return *std::launder(reinterpret_cast<KBarRecord*>(m_first + i * m_stride)); }
    KBarRecord& back() const { return (*this)[m_count - 1]; }

private:
    std::byte* m_first { nullptr };
    size_t m_stride { sizeof(KBarRecord) };
    size_t m_count { 0 };
};
