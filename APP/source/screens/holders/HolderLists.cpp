/*
 * Scans change records one at a time and then words the result as HTML. ChangeWalk keeps indices
 * rather than texts for the two extremes, so the caller looks up their names and changes once the
 * last record is noted and hands them to ChangeSummaryHtml.
 */
#include "screens/holders/HolderLists.h"

#include "Plinth/base/TextConvert.h"
#include "shell/StringPreset.h"
#include "shell/TextRoutines.h"

#include <algorithm>

namespace {

constexpr int kNameSeparator = 1807;

} // namespace

void ChangeWalk::Note(int index, const std::string& change, const std::string& name, int monthKey)
{
    latestMonth = std::max(latestMonth, monthKey);
    if (change == m_marker) {
        if (!names.empty())
            names += GetString(kNameSeparator);
        names += name;
        return;
    }
    int value = 0;
    ExtractInt(change, value);
    const float amount = static_cast<float>(value);
    // Strictly larger: the first of equal changes stays.
    if (value > 0 && amount > m_largest) {
        m_largest = amount;
        increase = index;
    }
    // A change of 0 passes neither test, so a walk of nothing but zeros keeps both indices at -1
    // and the summary uses the texts for no rise and no fall.
    if (value < 0 && amount < m_smallest) {
        m_smallest = amount;
        decrease = index;
    }
}

std::string ChangeSummaryHtml(const ChangeWalk& walk, const SummaryTexts& texts, const std::string& riseName,
    const std::string& riseChange, const std::string& fallName, const std::string& fallChange, const std::string& noNames)
{
    // The key ends in the month: 202403 gives 3.
    const int month = walk.latestMonth % 100;
    std::string html = walk.increase >= 0
        ? GetString(texts.rise, month, HtmlEscaped(riseName), HtmlEscaped(riseChange))
        : GetString(texts.noRise, month);
    html += "<br>";
    html += walk.decrease >= 0 ? GetString(texts.fall, month, HtmlEscaped(fallName), HtmlEscaped(fallChange))
                               : GetString(texts.noFall, month);
    html += "<br>";
    html += GetString(texts.names, month);
    html += walk.names.empty() ? noNames : HtmlEscaped(walk.names);
    return html;
}
