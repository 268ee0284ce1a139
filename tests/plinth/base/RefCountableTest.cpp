/*
 * Tests intrusive reference counting: a new object starts with a count of 1 that belongs to its
 * creator, and a RefPtr built from a raw pointer adds one of its own. The tests therefore give the
 * creator's reference back by hand once the holders are gone. Static destructor counters show when
 * the deletion happened; they outlive a test, so a test that reads them resets them first.
 */
#include "Plinth/base/RefCountable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

struct Base : RefCountable {
    ~Base() override { ++baseDestroyed; }
    static inline int baseDestroyed = 0;
};

struct Record : Base {
    ~Record() override { ++destroyed; }
    static inline int destroyed = 0;
};

} // namespace

TEST(RefCountable, TryAddRefTakesAReferenceOnlyWhileTheCountIsAboveZero)
{
    auto* record = new Record;
    EXPECT_EQ(record->GetRefCount(), 1);
    EXPECT_TRUE(record->TryAddRef());
    EXPECT_EQ(record->GetRefCount(), 2);
    record->Release();
    record->Release();

    // While the last release runs the destructor the count is 0: a holder that finds the
    // object then (a list walk on another thread) must not revive it.
    struct Dying : RefCountable {
        // Runs inside the last Release. If the holder took a reference here, giving it back at the
        // end of this body would start a second deletion.
        ~Dying() override
        {
            revived = TryAddRef();
            RefPtr<Dying> holder(this);
            heldWhileDying = static_cast<bool>(holder);
        }
        // These refer to locals of the test, because the object is gone when the results are
        // checked.
        bool& revived;
        bool& heldWhileDying;
        Dying(bool& r, bool& h) : revived(r), heldWhileDying(h) { }
    };
    // Both start as true, so the checks pass only if the destructor ran and wrote false.
    bool revived = true;
    bool heldWhileDying = true;
    (new Dying(revived, heldWhileDying))->Release();
    EXPECT_FALSE(revived);
    EXPECT_FALSE(heldWhileDying);
}

TEST(RefCountable, ReleasingTheLastReferenceDeletesThroughTheMostDerivedDestructor)
{
    Record::destroyed = 0;
    Base::baseDestroyed = 0;
    Base* object = new Record;
    object->TryAddRef();
    object->Release();
    EXPECT_EQ(Record::destroyed, 0);
    object->Release();
    EXPECT_EQ(Record::destroyed, 1);
    EXPECT_EQ(Base::baseDestroyed, 1);
}

TEST(RefPtr, HoldersCountTheirReferences)
{
    Record::destroyed = 0;
    auto* record = new Record;
    {
        RefPtr<Record> first(record);
        EXPECT_EQ(record->GetRefCount(), 2);
        RefPtr<Record> second = first;
        EXPECT_EQ(record->GetRefCount(), 3);
        second = first; // the same object again: nothing changes
        EXPECT_EQ(record->GetRefCount(), 3);
        // A move onto itself has to keep the reference; an emptied holder would show 2 here.
        second = std::move(second);
        EXPECT_EQ(record->GetRefCount(), 3);
        RefPtr<Record> moved = std::move(second);
        EXPECT_FALSE(second);
        EXPECT_EQ(record->GetRefCount(), 3);
        // The creator, first, moved and asBase make 4; second is empty by now.
        RefPtr<Base> asBase = moved;
        EXPECT_EQ(record->GetRefCount(), 4);
    }
    EXPECT_EQ(record->GetRefCount(), 1);
    record->Release();
    EXPECT_EQ(Record::destroyed, 1);

    // Adopt takes over the creator's reference instead of adding one.
    RefPtr<Record> adopted = RefPtr<Record>::Adopt(new Record);
    EXPECT_EQ(adopted->GetRefCount(), 1);
    adopted.Assign(new Record); // the old one goes, the new one is counted once more (creator + holder)
    EXPECT_EQ(Record::destroyed, 2);
    EXPECT_EQ(adopted->GetRefCount(), 2);
    // Gives back the creator's reference; the holder's own one goes at the end of the scope.
    adopted->Release();
}

TEST(RefPtr, ConcurrentHoldersLeaveOneReference)
{
    auto* record = new Record;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([record] {
            for (int i = 0; i < 10000; ++i) {
                RefPtr<Record> holder(record);
                RefPtr<Record> copy = holder;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    // The 40000 rounds each take and return two references; a lost update would leave another
    // count or delete the record early.
    EXPECT_EQ(record->GetRefCount(), 1);
    record->Release();
}
