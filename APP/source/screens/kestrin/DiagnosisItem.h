#pragma once
// One item of the KN diagnosis tab: a heading with its rule entries from the string table and, per
// entry, the texts the tab draws. A summary item (the state list) carries a number, a result and a
// level a line ("-": nothing drawn; " -": a dash for missing data; levels "1" to "3"); a detail
// item (the introduction's grid) a value and a mark a line ("1" rise, "2" fall). Every output list
// holds one element per rule entry once evaluated.
#include <string>
#include <vector>

struct DiagnosisItem {
    int y { 0 };
    int height { 0 };
    std::string title;
    int titleTipId { 0 };
    int lineTipId { 0 };
    int tipLine { 0 };
    std::vector<std::string> ruleCodes;
    std::vector<std::string> numberTexts;
    std::vector<std::string> resultTexts;
    std::vector<std::string> levelTexts;
    std::vector<std::string> markTexts;
};

// The rule number of an entry: its leading digits, at most two (0 when it starts with none).
int DiagnosisRuleNumber(const std::string& ruleCode);
// An entry's label: the entry without its first two characters (the whole entry when shorter).
std::string DiagnosisRuleLabel(const std::string& ruleCode);
// A title of the rule list: "i" + four digits of tip id + the text, "s" + the tip line + four
// digits of tip id + the text, or the text itself; a title too short for its prefix stays whole.
void ReadDiagnosisTitle(const std::string& text, DiagnosisItem& item);
