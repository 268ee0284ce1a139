#pragma once
// The rows a futures stream message is for, as a list of rows asks it: a row whose own id the
// message carries is of it at once; another row is of it when its destination is one of the
// message's (DravelFutureStomp::IsMessageOf), those looked up in the pool once, at the first row
// that needs them, however many rows the list holds. Lives for one message. Frame thread.
#include <optional>
#include <string>
#include <vector>

class FutureMessageTarget {
public:
    explicit FutureMessageTarget(std::string messageId) : m_id(std::move(messageId)) { }

    const std::string& Id() const { return m_id; }
    // Whether the message is of the row holding the id and the destination.
    bool IsOf(const std::string& rowId, const std::string& destination);

private:
    std::string m_id;
    std::optional<std::vector<std::string>> m_destinations;
};
