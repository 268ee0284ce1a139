#pragma once
// The stored form of a list of saved screening strategies: a JSON array of
// {"uid":"...","name":"...","tactics":"..."} items in display order, and the condition list of one
// strategy, its condition codes joined with ",".
#include "shell/LockedRecordList.h"
#include "shell/TacticsRecord.h"

#include <string>
#include <vector>

struct TacticsItem {
    std::string uid;
    std::string name;
    std::string tactics;
};

// "[" and the items separated by ",", then "]"; every value escaped as a JSON string.
std::string TacticsListText(const std::vector<TacticsItem>& items);
// Reads an array text wrapped as {"<member>":<text>} and adds one record per element, in order,
// each with the members present as its committed set. False, adding nothing, when the text does not
// parse.
bool ReadTacticsListText(const std::string& text, const std::string& member, LockedRecordList<TacticsRecord>& into);
// The condition codes of a condition list: empty pieces skipped, each piece read as a decimal
// number ("12,,34," gives 12 and 34).
std::vector<int> TacticsCodes(const std::string& tactics);
// The codes joined with ",".
std::string TacticsCodesText(const std::vector<int>& codes);
