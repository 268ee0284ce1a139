/*
 * Decides whether one dotted version is newer than another by folding each into a single number
 * over the same count of components.
 */
#include "shell/VersionCompare.h"

#include "shell/AppNotification.h"
#include "shell/IntSplitter.h"

#include <algorithm>

namespace {

// Long double keeps the value exact up to nine components and never overflows beyond.
long double VersionValue(const std::vector<int>& parts, size_t length)
{
    long double value = 0;
    for (size_t i = 0; i < length; ++i)
        value = value * 100 + (i < parts.size() ? parts[i] : 0);
    return value;
}

} // namespace

bool IsVersionNewer(std::string_view version, std::string_view running)
{
    const std::vector<int> mine = IntSplitter(running, '.').Values();
    const std::vector<int> theirs = IntSplitter(version, '.').Values();
    // With separate lengths, 6.30 would become 630 and lose to 6.29.1 at 62901; padded to three
    // components it is 63000 and wins.
    const size_t length = std::max(mine.size(), theirs.size());
    return VersionValue(mine, length) < VersionValue(theirs, length);
}

bool IsVersionNewer(std::string_view version)
{
    std::string running;
    GetAppNotification()->GetAppVersion(running);
    return IsVersionNewer(version, running);
}
