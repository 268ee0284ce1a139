/*
 * Takes the rule list's strings apart by fixed character positions, entries into number and label
 * and titles into tip ids and text, keeping nothing between calls.
 */
#include "screens/kestrin/DiagnosisItem.h"

#include <cctype>
#include <cstdlib>

int DiagnosisRuleNumber(const std::string& ruleCode)
{
    int number = 0;
    for (std::size_t i = 0; i < ruleCode.size() && i < 2 && std::isdigit(static_cast<unsigned char>(ruleCode[i])); ++i)
        number = number * 10 + (ruleCode[i] - '0');
    return number;
}

std::string DiagnosisRuleLabel(const std::string& ruleCode)
{
    return ruleCode.size() > 2 ? ruleCode.substr(2) : ruleCode;
}

void ReadDiagnosisTitle(const std::string& text, DiagnosisItem& item)
{
    item.title = text;
    if (text.empty())
        return;
    // The length is checked before cutting: "i0012Yield" gives tip 12 and the title "Yield".
    if (text[0] == 'i' && text.size() >= 5) {
        item.titleTipId = std::atoi(text.substr(1, 4).c_str());
        item.title = text.substr(5);
    } else if (text[0] == 's' && text.size() >= 6) {
        item.tipLine = std::atoi(text.substr(1, 1).c_str());
        item.lineTipId = std::atoi(text.substr(2, 4).c_str());
        item.title = text.substr(6);
    }
}
