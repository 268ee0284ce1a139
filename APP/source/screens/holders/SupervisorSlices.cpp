#include "screens/holders/SupervisorSlices.h"

#include "shell/ColorText.h"
#include "shell/TextRoutines.h"
#include "shell/TextSplitter.h"
#include "ui/ChartGeometry.h"

#include <algorithm>

namespace {

constexpr const char* kColours[5] = { "#5858a3", "#ffa03d", "#6171c7", "#c2e597", "#91d8a0" };

} // namespace

std::vector<SupervisorSlice> BuildSupervisorSlices(const std::array<int, 5>& columns,
    const std::array<std::string, 5>& labels)
{
    std::vector<SupervisorSlice> slices;
    const int total = columns[4];
    if (total < 1)
        return slices;
    // Summed in 64 bits: three large columns must not wrap.
    const long long listed = static_cast<long long>(columns[1]) + columns[2] + columns[3];
    const int values[5] = { columns[0], columns[1], columns[2], columns[3],
        static_cast<int>(std::max(0LL, static_cast<long long>(total) - listed)) };
    float start = 0;
    for (size_t i = 0; i < 5; ++i) {
        SupervisorSlice& slice = slices.emplace_back();
        slice.label = labels[i];
        slice.value = values[i];
        slice.percent = static_cast<float>(values[i]) * 100.0f / static_cast<float>(total);
        slice.colour = ParseColorText(kColours[i]);
        if (i == 0)
            continue;
        // Groups 2 to 4 above the total would wind past the full turn: the pie stops there.
        const float end = std::min(start + slice.percent * 360.0f / 100.0f, 360.0f);
        // A group of no shares has no sector (a fan from one angle to itself would be a whole turn).
        if (end > start)
            BuildRadialWipeFan(start, end, slice.fan);
        start = end;
    }
    return slices;
}

std::string RelatedStockLinks(const std::string& codes, const std::function<std::string(const std::string&)>& nameOf)
{
    std::string value;
    const TextSplitter pieces(codes, ',');
    for (const std::string& code : pieces.Pieces()) {
        if (!value.empty())
            value += " , ";
        const std::string name = nameOf(code);
        if (name.empty())
            continue;
        const std::string escaped = HtmlEscaped(code);
        value += "<a href=\"" + escaped + "\">" + escaped + " " + HtmlEscaped(name) + "</a>";
    }
    return value.empty() ? " " : value;
}
