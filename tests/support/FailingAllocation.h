#pragma once
// One allocation made to fail, as a machine out of memory fails it: the n-th call of malloc (from 1)
// that the constructing thread makes while the object lives returns null. Other threads allocate as
// usual. The program that uses it links testsupport_allocation, whose malloc stands in front of the
// sanitizer's (or the C library's) and hands every other call on.
//
// Under the address sanitizer only the C libraries' allocations go through malloc (C++'s new has an
// allocator of its own there); in other builds a failing operator new throws std::bad_alloc.

class FailingAllocation {
public:
    explicit FailingAllocation(long failing);
    ~FailingAllocation();
    FailingAllocation(const FailingAllocation&) = delete;
    FailingAllocation& operator=(const FailingAllocation&) = delete;

    // Whether the allocation to fail was asked for (and refused).
    bool Failed() const;
};
