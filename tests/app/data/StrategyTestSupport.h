#pragma once
// What the strategy services' tests read: a record list's keys and the data events among the
// posted UI messages.
#include "data/DataHubEvents.h"
#include "tests/app/data/RecordListKeys.h"
#include "tests/app/data/UiMessageRecorder.h"

#include <vector>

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
