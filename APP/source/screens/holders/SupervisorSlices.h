#pragma once
// The figures of the directors' and supervisors' tab without its controls: the five holder groups
// of a holdings record with their share of the total and the pie sectors of groups 2 to 5, and the
// related-stock links of a basic-data column. Main thread only.
#include "Plinth/display/ColorF.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

// One holder group: its name, shares, percent of the total, colour and pie sector (a triangle fan
// of unit-square points, the centre first; empty for a group the pie does not draw).
struct SupervisorSlice {
    std::string label;
    int value { 0 };
    float percent { 0 };
    ColorF colour { 0, 0, 0, 1 };
    std::vector<float> fan;
};

// The groups of a record's five share columns (the fifth the total), in list order: group 1 listed
// only, groups 2 to 4 as given and group 5 the rest of the total; groups 2 to 5 fill the pie
// clockwise from twelve o'clock. Empty for a total below 1. A rest below zero (groups 2 to 4 above
// the total) counts as 0.
std::vector<SupervisorSlice> BuildSupervisorSlices(const std::array<int, 5>& columns,
    const std::array<std::string, 5>& labels);

// The related stocks of a comma list of codes as HTML links "<a href=code>code name</a>" joined by
// " , ": empty pieces are skipped, a code the lookup gives no name for adds no link but keeps the
// separator before it. A blank " " when nothing was written.
std::string RelatedStockLinks(const std::string& codes, const std::function<std::string(const std::string&)>& nameOf);
