#pragma once
// What every watch-list group dialog holds to: the limits on groups and stocks, the rule for a
// group's name, and the id a group made on this device gets.
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kMaxWatchListGroups = 20;
inline constexpr int kMaxGroupStocks = 50;

// Every one-byte character must be a letter A-Z, a-z or a digit; characters of two or more bytes
// (Chinese) are allowed. The empty name passes: callers refuse it themselves.
bool IsValidGroupName(std::string_view name);

// The Taiwan local time as "YYYYMMDDhhmmss"; when a group already holds that id the next free
// second is taken, so two groups made within one second still differ.
std::string NewGroupId(const std::vector<std::string>& taken);

// A stored name as the dialogs show and compare it: without line feeds.
std::string GroupNameWithoutLineFeeds(std::string name);
