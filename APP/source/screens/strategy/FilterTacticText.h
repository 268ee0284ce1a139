#pragma once
// The texts of a Kestrin screening tactic, built from the editor's rows in display order:
// - the condition text sent to the service: a JSON array with one entry { "id":...,"val":...} per
//   checked row (the row's value, never its unit), "[]" for none; ids and values are written as
//   JSON strings, so quotes and backslashes in them survive the trip;
// - the summary body: a line per checked row (text 10117, the title and the value text; cyan when
//   the row is new to the saved tactic or its value changed) and a grey line per row of the saved
//   tactic that is no longer checked, the lines broken by "<br>".
#include <string>
#include <vector>

class FilterConditionItem;

struct FilterTacticTexts {
    std::string body;
    std::string condition;
    int checked { 0 };
};

FilterTacticTexts ComposeFilterTactic(const std::vector<const FilterConditionItem*>& rows);
// One entry of the condition text.
std::string TacticConditionEntry(const std::string& id, const std::string& value);
