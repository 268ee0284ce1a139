#pragma once
// The market-data paths of the stock minute bars, in each of their kinds. A drawn chart waits for
// them, so they take the HTTP connection's quick lane (the application gives the connection these
// paths); every kind of them stores the same bars, so they keep to that one lane together. The lane
// has two workers, so that a held reply for the stock just left does not hold up the next stock's
// bars; replies may then cross, and the data hub keeps only the newest request's reply of each list
// or stream (GameCenter::SendNewestBars).
#include <array>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kMinuteBarsPath = "api/stock/mk/";
inline constexpr std::string_view kMinuteBarHistoryPath = "api/stock/mkHistory/";
inline constexpr std::string_view kRecentMinuteBarsPath = "api/stock/mkRecently/";

// Workers of the quick lane.
inline constexpr int kQuickLaneWorkers = 2;

inline constexpr std::array<std::string_view, 3> kQuickLanePaths = { kMinuteBarsPath, kMinuteBarHistoryPath,
    kRecentMinuteBarsPath };

// The marks the connection looks for in a URL: each path from its leading slash on.
inline std::vector<std::string> QuickLanePathMarks()
{
    std::vector<std::string> marks;
    for (std::string_view path : kQuickLanePaths)
        marks.push_back("/" + std::string(path));
    return marks;
}
