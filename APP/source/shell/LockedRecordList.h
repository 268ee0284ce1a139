#pragma once
// An ordered list of shared records with a key text and a lock of its own, through which the worker
// fills records that the screens read. A record enters with two counts: its entry's, and the
// filler's construction reference, which the list adopts; Clear releases both.

#include "Plinth/base/cslock.h"
#include "Plinth/base/RefCountable.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

template <typename T>
class LockedRecordList {
public:
    LockedRecordList() = default;
    ~LockedRecordList() { Clear(); }
    LockedRecordList(const LockedRecordList&) = delete;
    LockedRecordList& operator=(const LockedRecordList&) = delete;

    void Clear()
    {
        CS_AutoLock guard(lock);
        for (RefPtr<T>& record : records) {
            if (record)
                record->Release(); // the adopted construction reference
        }
        records.clear();
        key.clear();
    }

    // Adds an entry's reference; the caller's own reference becomes the adopted one. A missing
    // record, or one already on its way out, still takes a place: an empty entry that readers skip.
    void PushBack(T* record)
    {
        CS_AutoLock guard(lock);
        records.emplace_back(record);
    }

    // The same at index 0, ahead of the entries already there.
    void PushFront(T* record)
    {
        CS_AutoLock guard(lock);
        records.emplace(records.begin(), record);
    }

    // Empty past the end (a negative index converted to unsigned is past the end).
    RefPtr<T> At(size_t index)
    {
        CS_AutoLock guard(lock);
        return index < records.size() ? records[index] : RefPtr<T>();
    }

    // The first record whose key text (KeyText of the record) is exactly the given text.
    RefPtr<T> FindByKey(std::string_view text)
    {
        CS_AutoLock guard(lock);
        for (const RefPtr<T>& record : records) {
            if (record && record->KeyText() == text)
                return record;
        }
        return {};
    }

    // A snapshot; the list may change right after.
    int Count()
    {
        CS_AutoLock guard(lock);
        return static_cast<int>(records.size());
    }

    std::string key;
    std::vector<RefPtr<T>> records;
    CS_Lock lock;
};
