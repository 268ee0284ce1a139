#pragma once
// Copies of a list of match replies (symbol and the reply's element written as XML), each record
// read under the list's lock, so that a screen works on them without holding it.
#include "data/GameCenter.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

// In list order.
std::vector<std::pair<std::string, std::string>> CopyMatches(LockedRecordList<GameCenter::Match>& list);
// By symbol; the first reply of a symbol wins.
std::map<std::string, std::string> MatchTexts(LockedRecordList<GameCenter::Match>& list);
