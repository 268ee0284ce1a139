#pragma once
// Small readers shared by the strategy services' tests: a record list's keys and the data events
// among the posted UI messages.
#include "DataHubEvents.h"
#include "LockedRecordList.h"
#include "UiMessageRecorder.h"

#include <string>
#include <vector>

// The key texts of the list's records, in order, read under the list's lock.
template <typename T>
std::vector<std::string> Keys(LockedRecordList<T>& list)
{
    std::vector<std::string> keys;
    CS_AutoLock guard(list.lock);
    for (const RefPtr<T>& record : list.records)
        keys.emplace_back(record->KeyText());
    return keys;
}

// The messages other than the busy notices.
inline std::vector<RecordedUiMessage> DataEvents(const std::vector<RecordedUiMessage>& messages)
{
    std::vector<RecordedUiMessage> events;
    for (const RecordedUiMessage& message : messages) {
        if (message.id != EventBusyIndicator)
            events.push_back(message);
    }
    return events;
}
