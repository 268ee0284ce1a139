#pragma once
// What a test reads of a record list: the key texts of its records in order, its own key, and the
// symbols of its records, each followed by a comma.
#include "shell/LockedRecordList.h"

#include <string>
#include <vector>

template <typename T>
std::vector<std::string> Keys(LockedRecordList<T>& list)
{
    std::vector<std::string> keys;
    CS_AutoLock guard(list.lock);
    for (const RefPtr<T>& record : list.records)
        keys.emplace_back(record ? record->KeyText() : "");
    return keys;
}

template <typename T>
std::string KeyOf(LockedRecordList<T>& list)
{
    CS_AutoLock guard(list.lock);
    return list.key;
}

template <typename T>
std::string Symbols(LockedRecordList<T>& list)
{
    CS_AutoLock guard(list.lock);
    std::string out;
    for (const RefPtr<T>& record : list.records)
        out += record->symbol + ",";
    return out;
}
