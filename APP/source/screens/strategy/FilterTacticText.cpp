/*
 * Turns the editor's rows into the summary markup and the JSON condition text in one pass, so both
 * list the checked rows in the same order.
 */
#include "screens/strategy/FilterTacticText.h"

#include "Plinth/base/TreeNode.h"
#include "screens/strategy/FilterConditionItem.h"
#include "shell/JsonText.h"
#include "shell/StringPreset.h"

namespace {

constexpr int kCheckedMark = 10117;
constexpr const char* kChangedColour = "<font color=\"#00ddff\">";
constexpr const char* kDroppedColour = "<font color=\"#a2a2a2\">";

} // namespace

std::string TacticConditionEntry(const std::string& id, const std::string& value)
{
    return "{ \"id\":" + JsonQuoted(id) + ",\"val\":" + JsonQuoted(value) + "}";
}

FilterTacticTexts ComposeFilterTactic(const std::vector<const FilterConditionItem*>& rows)
{
    FilterTacticTexts texts;
    texts.condition = "[";
    int n = 0;
    for (const FilterConditionItem* row : rows) {
        // Escaped because the line goes into markup, where a "<" in a title would otherwise start
        // a tag.
        const std::string line = XmlEscape(row->Title() + row->valueText);
        if (row->checked) {
            if (n > 0) {
                texts.body += "<br>";
                texts.condition += ",";
            }
            const bool changed = row->Changed();
            if (changed)
                texts.body += kChangedColour;
            texts.body += GetString(kCheckedMark) + line;
            texts.condition += TacticConditionEntry(row->Id(), row->value);
            if (changed)
                texts.body += "</font>";
            ++n;
        } else if (row->inSavedTactic) {
            // n counts checked rows only, so a dropped row ahead of the first checked one puts its
            // break behind itself. Dropped A, checked B, dropped C give "A<br>", "B", "<br>C": one
            // break between neighbours.
            if (n > 0)
                texts.body += "<br>";
            texts.body += kDroppedColour + line + "</font>";
            if (n == 0)
                texts.body += "<br>";
        }
    }
    texts.condition += "]";
    texts.checked = n;
    return texts;
}
